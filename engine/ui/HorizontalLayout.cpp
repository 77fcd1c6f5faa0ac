/*
 * Places children along x with a running cursor that starts at the left padding and grows by a
 * child's width plus the spacing. Apply writes the result into the children and may then resize
 * the node itself. SlotX moves the same cursor over the same filtered children without writing, so
 * the two must keep the same filter and step.
 */
#include "engine/ui/HorizontalLayout.h"

#include "engine/ui/RectNode.h"

namespace engine {

void HorizontalLayout::Reflect(Reflector& r) {
  r.Field("spacing", spacing);
  r.Field("paddingLeft", paddingLeft);
  r.Field("paddingRight", paddingRight);
  r.Field("paddingTop", paddingTop);
  r.Field("paddingBottom", paddingBottom);
  r.Enum("childAlignment", childAlignment, kVerticalAlignmentNames);
  r.Field("fitWidth", fitWidth);
}

namespace {
bool LaidOut(const SceneObject& child) {
  return child.activeSelf() && !child.isDestroying() && child.GetComponent<RectNode>();
}
}  // namespace

float HorizontalLayout::SlotX(int index) const {
  float x = paddingLeft;
  int i = 0;
  for (Node* n : node().children()) {
    if (!LaidOut(n->object())) continue;
    if (i == index) return x;
    x += n->object().GetComponent<RectNode>()->rect().width + spacing;
    ++i;
  }
  // An index past the last child gives the place where the next one would go.
  return x;
}

void HorizontalLayout::Apply() {
  auto* self = object().GetComponent<RectNode>();
  if (!self) return;
  const RectFrame own = self->frame();
  float x = paddingLeft;
  int count = 0;
  for (Node* n : node().children()) {
    if (!LaidOut(n->object())) continue;
    auto* c = n->object().GetComponent<RectNode>();
    // Measured before the anchors change: once they become a point, sizeDelta alone gives the
    // size.
    const UiRect r = c->FrameIn(own).rect;
    const float a = childAlignment == VerticalAlignment::Upper    ? 1.0f
                    : childAlignment == VerticalAlignment::Middle ? 0.5f
                                                                  : 0.0f;
    c->anchorMin = c->anchorMax = {0, a};
    c->sizeDelta = {r.width, r.height};
    float y = 0;
    switch (childAlignment) {
      case VerticalAlignment::Upper:
        // With padding 10, pivot 0.5 and height 40, y is -30, which puts the child's top edge at
        // -10.
        y = -paddingTop - (1 - c->pivot.y) * r.height;
        break;
      case VerticalAlignment::Middle:
        y = (c->pivot.y - 0.5f) * r.height + (paddingBottom - paddingTop) * 0.5f;
        break;
      case VerticalAlignment::Lower:
        y = paddingBottom + c->pivot.y * r.height;
        break;
    }
    c->anchoredPosition = {x + c->pivot.x * r.width, y};
    x += r.width + spacing;
    ++count;
  }
  if (fitWidth) {
    // The cursor holds one spacing too many: two children 100 wide, spacing 10 and paddings 5
    // leave x at 225 and the total at 220.
    const float total = count > 0 ? x - spacing + paddingRight : paddingLeft + paddingRight;
    self->SetSizeWithCurrentAnchors(0, total);
  }
}

}  // namespace engine
