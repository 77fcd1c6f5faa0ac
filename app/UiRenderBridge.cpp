#include "app/UiRenderBridge.h"

#include <cmath>

#include "engine/render/Canvas2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiModelView.h"
#include "engine/ui/UiPictures.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiRenderBridge::UiRenderBridge() {
  list_.quads.reserve(2048);
}
UiRenderBridge::~UiRenderBridge() = default;

void UiRenderBridge::SyncAtlas() {
  UiAtlas& atlas = UiAtlas::Current();
  if (!atlas_ || atlas.version() != atlasVersion_) {
    // The atlas's first row is its top and the UI's v = 0 names that row; the renderer uploads
    // images top row last (GL's v = 0 is the bottom), so Submit turns the quads' v over.
    if (!atlas_) {
      Image img;
      img.width = atlas.width();
      img.height = atlas.height();
      img.pixels.assign(atlas.pixels().begin(), atlas.pixels().end());
      atlas_ = std::make_shared<Texture>("UiAtlas", std::move(img));
      atlas_->repeat = false;
      // The pictures' half (from kFieldRow down the atlas) is at the bottom of the uploaded image.
      atlas_->fieldBelowV =
          1.0f - static_cast<float>(UiAtlas::kFieldRow) / static_cast<float>(atlas.height());
      atlas_->fieldSpread = kPictureFieldSpread;
    } else {
      atlas_->image.pixels.assign(atlas.pixels().begin(), atlas.pixels().end());
      atlas_->MarkChanged();
    }
    atlasVersion_ = atlas.version();
  }
}

void UiRenderBridge::Preload(UiSystem& ui, Renderer& renderer) {
  // Laying out and listing the interface paints what it shows into the atlas; nothing is queued.
  list_.Clear();
  ui.Layout();
  ui.BuildDrawList(list_);
  list_.Clear();
  SyncAtlas();
  renderer.Preload(*atlas_);
}

void UiRenderBridge::Submit(UiSystem& ui, Renderer& renderer) {
  // The draw list first: texts add the glyphs they need to the atlas while it is built.
  list_.Clear();
  ui.Layout();
  ui.BuildDrawList(list_);
  SyncAtlas();
  Canvas2D& canvas = renderer.canvas();
  canvas.SetHidesScene(list_.hidesScene);
  CollectViews(renderer);
  size_t next = 0;
  for (const auto& [owner, end] : list_.canvasEnds) {
    const UiRect* clip = nullptr;
    for (; next < end && next < list_.quads.size(); ++next) {
      const UiQuad& q = list_.quads[next];
      if (!clip || !(q.clip == *clip)) {
        if (clip) canvas.PopClip();
        canvas.PushClip({q.clip.x, q.clip.y, q.clip.width, q.clip.height});
        clip = &q.clip;
      }
      const Vec2 uvs[4] = {{q.uvs[0].x, 1 - q.uvs[0].y},
                           {q.uvs[1].x, 1 - q.uvs[1].y},
                           {q.uvs[2].x, 1 - q.uvs[2].y},
                           {q.uvs[3].x, 1 - q.uvs[3].y}};
      canvas.DrawQuad(q.corners, uvs, q.color,
                      q.texture == UiAtlas::kTextureId ? TexturePtr(atlas_) : TexturePtr());
    }
    if (clip) canvas.PopClip();
    // The 3D objects of this canvas go over its quads and under the canvases above.
    bool marked = false;
    int mark = 0;
    for (PendingView& v : pending_) {
      if (v.canvas != owner) continue;
      if (!marked) mark = canvas.MarkScene();
      marked = true;
      v.view.mark = mark;
      renderer.uiSceneViews().push_back(std::move(v.view));
    }
  }
}

void UiRenderBridge::CollectViews(Renderer& renderer) {
  pending_.clear();
  uiDrawables_.clear();
  renderer.UiDrawables(uiDrawables_);
  if (uiDrawables_.empty()) return;
  const Vec2 target = renderer.targetSize();
  const Mat4 ortho = glm::ortho(0.0f, target.x, 0.0f, target.y, -1e5f, 1e5f);
  for (UiModelView* v : UiModelView::Live()) {
    const auto* rect = v->object().GetComponent<RectNode>();
    const Canvas* owner = v->object().GetComponentInParent<Canvas>();
    if (!rect || !owner || !owner->isOn()) continue;
    PendingView p;
    p.canvas = owner;
    for (Drawable* d : uiDrawables_) {
      const auto* c = dynamic_cast<const Component*>(d);
      if (!c || !c->isActiveAndEnabled()) continue;
      // The nearest view above the drawable draws it.
      if (c->object().GetComponentInParent<UiModelView>() != v) continue;
      p.view.drawables.push_back(d);
    }
    if (p.view.drawables.empty()) continue;
    const RectFrame f = rect->frame();
    const float k = owner->scaleFactor();
    const Vec2 origin = f.toCanvas.Apply({0, 0}) * k;
    const Vec2 xAxis = (f.toCanvas.Apply({1, 0}) - f.toCanvas.Apply({0, 0})) * k;
    const float scale = glm::length(xAxis) * v->unitsPerMetre;
    const float angle = std::atan2(xAxis.y, xAxis.x);
    // Node space of the view -> screen pixels; +z goes into the screen, as for a camera.
    const Mat4 toScreen = glm::translate(Mat4{1.0f}, Vec3{origin, 0}) *
                          glm::rotate(Mat4{1.0f}, angle, Vec3{0, 0, 1}) *
                          glm::scale(Mat4{1.0f}, Vec3{scale, scale, -scale});
    const Mat4 world = v->object().node().LocalToWorld();
    p.view.viewProj = ortho * toScreen * v->object().node().WorldToLocal();
    p.view.right = SafeNormalize(Vec3(world * Vec4{1, 0, 0, 0}));
    p.view.up = SafeNormalize(Vec3(world * Vec4{0, 1, 0, 0}));
    if (v->clip) {
      UiRect r = rect->ScreenRect();
      // A scroll view above clips its pages: objects of pages out of view are not drawn.
      for (const Node* n = v->object().node().parent(); n; n = n->parent()) {
        const auto* scroll = n->object().GetComponent<PagedScrollView>();
        const auto* sr = n->object().GetComponent<RectNode>();
        if (scroll && sr && scroll->clipContent) r = r.Intersect(sr->ScreenRect());
      }
      if (r.width <= 0 || r.height <= 0) continue;
      p.view.scissor = {r.x, r.y, r.width, r.height};
    }
    pending_.push_back(std::move(p));
  }
}

}  // namespace engine
