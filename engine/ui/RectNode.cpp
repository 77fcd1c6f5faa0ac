/*
 * Works out where a UI rect sits from its anchors, pivot, offsets, scale and rotation. No frame is
 * cached: frame() asks ParentFrameOf for the nearest placed ancestor, which calls that ancestor's
 * frame() in turn, and FrameIn adds one level on the way back. The size and bounds queries build
 * on these frames, so a changed field shows in the next call.
 */
#include "engine/ui/RectNode.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

namespace engine {

void RectNode::Reflect(Reflector& r) {
  r.Field("anchorMin", anchorMin);
  r.Field("anchorMax", anchorMax);
  r.Field("pivot", pivot);
  r.Field("anchoredPosition", anchoredPosition);
  r.Field("sizeDelta", sizeDelta);
}

// The size gives up d while the pivot moves by its share of d, which holds the opposite corner.
// With pivot 0.5, size delta 100 and position 0, moving the offset from -50 to -70 gives size
// delta 120 and position -10; offsetMax() stays 50.
void RectNode::SetOffsetMin(Vec2 value) {
  const Vec2 d = value - offsetMin();
  sizeDelta -= d;
  anchoredPosition += d * (Vec2(1) - pivot);
}

void RectNode::SetOffsetMax(Vec2 value) {
  const Vec2 d = value - offsetMax();
  sizeDelta += d;
  anchoredPosition += d * pivot;
}

void RectNode::SetSizeWithCurrentAnchors(int axis, float size) {
  const Vec2 p = parentSize();
  const int a = axis == 0 ? 0 : 1;
  // The anchors' span already supplies part of the size: with anchors 0 and 1 in a 300-unit
  // parent, a size of 200 is stored as -100.
  sizeDelta[a] = size - (anchorMax[a] - anchorMin[a]) * p[a];
}

void RectNode::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

RectFrame RectNode::RootFrame(const Canvas* canvas) {
  RectFrame f;
  f.canvas = canvas;
  f.rect = canvas ? canvas->rect() : UiRect{0, 0, Screen::Current().width(), Screen::Current().height()};
  return f;
}

RectFrame RectNode::ParentFrameOf(const SceneObject& object) {
  // Ancestors with neither component are skipped, so their scale and rotation do not reach the
  // result.
  for (const Node* n = object.node().parent(); n; n = n->parent()) {
    const SceneObject& o = n->object();
    if (const auto* r = o.GetComponent<RectNode>()) return r->frame();
    if (const auto* c = o.GetComponent<Canvas>()) return RootFrame(c);
  }
  return RootFrame(nullptr);
}

RectFrame RectNode::FrameIn(const RectFrame& parent) const {
  // A canvas's own rect node always covers the whole canvas.
  if (const auto* c = object().GetComponent<Canvas>()) {
    RectFrame f = RootFrame(c);
    const Vec2 s = f.rect.size();
    f.toCanvas = Affine2::Translate(s * pivot);
    f.rect = {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
    return f;
  }
  const UiRect& p = parent.rect;
  const Vec2 aMin = p.min() + anchorMin * p.size();
  const Vec2 aMax = p.min() + anchorMax * p.size();
  const Vec2 size = (aMax - aMin) + sizeDelta;
  // Measured from the parent's pivot, because p.min() is the parent's corner relative to it.
  const Vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
  const Vec3 scale = node().localScale();
  const float angle = node().localEulerAngles().z;
  RectFrame f;
  f.canvas = parent.canvas;
  f.toCanvas = parent.toCanvas * Affine2::Pose(pivotPos, angle, Vec2(scale.x, scale.y));
  // The size stays unscaled here; the scale lives in toCanvas alone.
  f.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return f;
}

RectFrame RectNode::frame() const {
  return FrameIn(ParentFrameOf(object()));
}

Vec2 RectNode::parentSize() const {
  if (object().GetComponent<Canvas>()) return frame().rect.size();
  return ParentFrameOf(object()).rect.size();
}

// The node's own scale and rotation are left out; only anchors, pivot, position and size count.
UiRect RectNode::RectInParent() const {
  const RectFrame parent = ParentFrameOf(object());
  const RectFrame own = FrameIn(parent);
  const Vec2 aMin = parent.rect.min() + anchorMin * parent.rect.size();
  const Vec2 aMax = parent.rect.min() + anchorMax * parent.rect.size();
  const Vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
  const Vec2 lowerLeft = pivotPos + own.rect.min() - parent.rect.min();
  return {lowerLeft.x, lowerLeft.y, own.rect.width, own.rect.height};
}

namespace {
UiRect Bounds(const RectFrame& f) {
  const Vec2 c[4] = {f.toCanvas.Apply(f.rect.min()), f.toCanvas.Apply({f.rect.x + f.rect.width, f.rect.y}),
                     f.toCanvas.Apply(f.rect.max()), f.toCanvas.Apply({f.rect.x, f.rect.y + f.rect.height})};
  // Rotation or negative scale can make any corner the lowest, so all four are compared.
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

UiRect RectNode::CanvasRect() const {
  return Bounds(frame());
}

UiRect RectNode::ScreenRect() const {
  const RectFrame f = frame();
  const UiRect r = Bounds(f);
  const float k = f.canvas ? f.canvas->scaleFactor() : 1.0f;
  return {r.x * k, r.y * k, r.width * k, r.height * k};
}

}  // namespace engine
