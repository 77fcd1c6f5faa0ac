#pragma once
// Internal to engine/ui: what a graphic needs to append its quads.
#include "engine/ui/RectNode.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class UiDrawContext {
 public:
  UiDrawContext(UiDrawList& out, UiAtlas& atlas, float scale, const UiRect& clip)
      : out_(out), atlas_(atlas), scale_(scale), clip_(clip), screen_(clip) {}
  UiAtlas& atlas() { return atlas_; }
  /// Screen pixels per canvas unit.
  float scale() const { return scale_; }
  void SetClip(const UiRect& clip) { clip_ = clip; }
  const UiRect& clip() const { return clip_; }
  /// Appends a quad given by corners in the frame's local units and their atlas coordinates.
  void Quad(const RectFrame& frame, const Vec2 (&local)[4], const Vec2 (&uv)[4], const Color& color) {
    UiQuad q;
    for (int i = 0; i < 4; ++i) {
      q.corners[i] = frame.toCanvas.Apply(local[i]) * scale_;
      q.uvs[i] = uv[i];
    }
    q.color = color;
    q.texture = UiAtlas::kTextureId;
    q.clip = clip_;
    out_.quads.push_back(q);
  }
  /// An opaque local rect of `frame` is drawn: when it is upright, unclipped and covers the whole
  /// screen, nothing behind the interface can be seen this frame.
  void Opaque(const RectFrame& frame, const UiRect& r) {
    const Vec2 lo = frame.toCanvas.Apply(r.min()) * scale_, hi = frame.toCanvas.Apply(r.max()) * scale_;
    const Vec2 across = frame.toCanvas.Apply({r.x + r.width, r.y}) * scale_;
    const bool upright = across.y == lo.y && across.x == hi.x;
    const auto covers = [&](const UiRect& c) {
      return c.x <= screen_.x && c.y <= screen_.y && c.x + c.width >= screen_.x + screen_.width &&
             c.y + c.height >= screen_.y + screen_.height;
    };
    if (upright && covers({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}) && covers(clip_)) out_.hidesScene = true;
  }
  /// An axis-aligned local rect showing the part `t0..t1` (0..1 from the lower-left) of `region`.
  void Rect(const RectFrame& frame, const UiRect& r, const AtlasRegion& region, Vec2 t0, Vec2 t1,
            const Color& c) {
    const Vec2 local[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    const Vec2 uv[4] = {atlas_.Uv(region, t0), atlas_.Uv(region, {t1.x, t0.y}), atlas_.Uv(region, t1),
                        atlas_.Uv(region, {t0.x, t1.y})};
    Quad(frame, local, uv, c);
  }

 private:
  UiDrawList& out_;
  UiAtlas& atlas_;
  float scale_;
  UiRect clip_;
  UiRect screen_;  // the whole screen, in pixels
};

}  // namespace engine
