#include "app/TextTrace.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

using namespace engine;

namespace app {
namespace {

struct Drawn {
  const Graphic* graphic;
  float alpha;  ///< with its fade groups
  UiRect rect;  ///< on screen
};

/// Every graphic the canvases that are on draw, in the order they draw them (canvas by canvas, each
/// tree depth first), as the interface's draw list is made.
void Collect(const SceneObject& pObject, float pAlpha, std::vector<Drawn>& pOut) {
  if (!pObject.activeInHierarchy()) return;
  if (const auto* g = pObject.GetComponent<FadeGroup>(); g && g->isActiveAndEnabled()) {
    pAlpha = g->ignoreParentGroups ? Clamp01(g->alpha) : pAlpha * Clamp01(g->alpha);
  }
  if (pAlpha <= 0) return;
  if (const auto* rect = pObject.GetComponent<RectNode>()) {
    for (const auto& c : pObject.components()) {
      const auto* g = dynamic_cast<const Graphic*>(c.get());
      if (g && g->isActiveAndEnabled())
        pOut.push_back({g, pAlpha * g->color.a * g->tint.a, rect->ScreenRect()});
    }
  }
  for (const Node* child : pObject.node().children()) Collect(child->object(), pAlpha, pOut);
}

std::string Numbers(std::initializer_list<float> pValues) {
  std::string out = "[";
  for (float v : pValues) out += (out.size() > 1 ? "," : "") + std::to_string(v);
  return out + "]";
}

}  // namespace

void TraceTexts() {
  if (!Trace::enabled()) return;
  std::vector<Canvas*> canvases;
  Canvas::SortedLive(canvases);
  std::vector<Drawn> drawn;
  for (const Canvas* c : canvases) Collect(c->object(), 1.0f, drawn);
  for (size_t i = 0; i < drawn.size(); ++i) {
    const auto* t = dynamic_cast<const Text*>(drawn[i].graphic);
    const auto* rect = t ? t->object().GetComponent<RectNode>() : nullptr;
    if (!t || t->text.empty() || drawn[i].alpha < 0.05f || !rect) continue;
    const UiRect r = drawn[i].rect;
    // Where its letters are: one line of its preferred width, placed in the rect by its alignment.
    const float k = rect->rect().width > 0 ? r.width / rect->rect().width : 1.0f;
    const float inkW = std::min(t->PreferredWidth() * k, r.width), inkH = std::min(t->fontSize * k, r.height);
    const int column = static_cast<int>(t->alignment) % 3, row = static_cast<int>(t->alignment) / 3;
    const UiRect ink{r.x + (r.width - inkW) * (column * 0.5f), r.y + (r.height - inkH) * (1.0f - row * 0.5f),
                     inkW, inkH};
    // Panels drawn after it over the whole of its letters: an opaque plain one hides it, a see-through
    // one (a shade over a button not available now) tints what its letters look like.
    Color colour = t->color * t->tint;
    bool hidden = false;
    for (size_t j = i + 1; j < drawn.size() && !hidden; ++j) {
      const auto* image = dynamic_cast<const UiImage*>(drawn[j].graphic);
      if (!image || !drawn[j].rect.Contains(ink.min()) || !drawn[j].rect.Contains(ink.max())) continue;
      const float a = drawn[j].alpha;
      if (a >= 0.99f) {
        hidden = image->picture.empty();
      } else if (a >= 0.05f) {
        const Color over = image->color * image->tint;
        colour = {colour.r + (over.r - colour.r) * a, colour.g + (over.g - colour.g) * a,
                  colour.b + (over.b - colour.b) * a, colour.a};
      }
    }
    if (hidden) continue;
    Trace::Line("text")
        .Str("text", t->text)
        .Raw("rect", Numbers({r.x, r.y, r.width, r.height}))
        .Raw("ink", Numbers({ink.x, ink.y, ink.width, ink.height}))
        .Raw("color", Numbers({colour.r, colour.g, colour.b}))
        .Num("alpha", drawn[i].alpha)
        .Raw("outline", t->outlineColor.a > 0 && t->outlineWidth > 0
                            ? Numbers({t->outlineColor.r, t->outlineColor.g, t->outlineColor.b})
                            : std::string("null"))
        .Num("fontSize", t->fontSize)
        .Emit();
  }
}

}  // namespace app
