/*
 * Turns the live canvases into one list of quads. BuildDrawList runs the layout first, then
 * DrawTree walks each canvas depth first, handing frame and opacity down as arguments and the clip
 * rect through the shared context. A node's own graphics come before its children, which therefore
 * land on top.
 */
#include "engine/ui/UiDraw.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Takes the upright box round the four transformed corners: at scale 1, a 100 by 100 rect turned
// 45 degrees gives about 141 by 141.
UiRect ScreenBounds(const RectFrame& f, float scale) {
  Vec2 lo(1e30f), hi(-1e30f);
  for (Vec2 p : {f.rect.min(), Vec2(f.rect.x + f.rect.width, f.rect.y), f.rect.max(),
                 Vec2(f.rect.x, f.rect.y + f.rect.height)}) {
    const Vec2 q = f.toCanvas.Apply(p) * scale;
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void DrawTree(SceneObject& o, const RectFrame& parent, float alpha, UiDrawContext& ctx) {
  if (!o.activeInHierarchy()) return;
  if (const auto* g = o.GetComponent<FadeGroup>(); g && g->isActiveAndEnabled()) {
    // A group at 0.5 inside another at 0.5 draws at 0.25, or at 0.5 when it ignores its parents.
    alpha = g->ignoreParentGroups ? Clamp01(g->alpha) : alpha * Clamp01(g->alpha);
  }
  if (alpha <= 0) return;
  const auto* rn = o.GetComponent<RectNode>();
  const RectFrame frame = rn ? rn->FrameIn(parent) : parent;
  if (rn) {
    for (auto& c : o.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->isActiveAndEnabled()) continue;
      Color col = g->color * g->tint;
      col.a *= alpha;
      if (col.a > 0) g->Emit(ctx, frame, col);
    }
  }
  const UiRect saved = ctx.clip();
  if (const auto* sv = o.GetComponent<PagedScrollView>();
      sv && rn && sv->isActiveAndEnabled() && sv->clipContent) {
    // Set after the view's own graphics, so it clips its children alone; intersecting keeps a
    // nested view from widening the outer clip.
    ctx.SetClip(saved.Intersect(ScreenBounds(frame, ctx.scale())));
  }
  for (Node* child : o.node().children()) DrawTree(child->object(), frame, alpha, ctx);
  ctx.SetClip(saved);
}

}  // namespace

void UiSystem::BuildDrawList(UiDrawList& out) {
  Layout();
  const Vec2 size = Screen::Current().size();
  const UiRect screen{0, 0, size.x, size.y};
  Canvas::SortedLive(drawCanvases_);
  for (Canvas* c : drawCanvases_) {
    UiDrawContext ctx(out, UiAtlas::Current(), c->scaleFactor(), screen);
    DrawTree(c->object(), RectNode::RootFrame(c), GroupStateOf(c->object()).alpha, ctx);
    out.canvasEnds.emplace_back(c, out.quads.size());
  }
}

}  // namespace engine
