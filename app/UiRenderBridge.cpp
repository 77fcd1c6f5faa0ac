#include "app/UiRenderBridge.h"

#include "engine/render/Canvas2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiRenderBridge::UiRenderBridge() { list_.quads.reserve(2048); }
UiRenderBridge::~UiRenderBridge() = default;

void UiRenderBridge::Submit(UiSystem& ui, Renderer& renderer) {
  UiAtlas& atlas = UiAtlas::Shared();
  if (!atlas_ || atlas.version() != atlasVersion_) {
    // The atlas's first row is its top, and the UI's v = 0 names that row: upload as is.
    if (!atlas_) {
      Image img;
      img.width = atlas.width();
      img.height = atlas.height();
      img.pixels = atlas.pixels();
      atlas_ = std::make_shared<Texture>("UiAtlas", std::move(img));
      atlas_->repeat = false;
    } else {
      atlas_->image.pixels = atlas.pixels();
      atlas_->MarkChanged();
    }
    atlasVersion_ = atlas.version();
  }
  list_.Clear();
  ui.Layout();
  ui.BuildDrawList(list_);
  Canvas2D& canvas = renderer.canvas();
  const UiRect* clip = nullptr;
  for (const UiQuad& q : list_.quads) {
    if (!clip || !(q.clip == *clip)) {
      if (clip) canvas.PopClip();
      canvas.PushClip({q.clip.x, q.clip.y, q.clip.width, q.clip.height});
      clip = &q.clip;
    }
    canvas.DrawQuad(q.corners, q.uvs, q.color, q.texture == UiAtlas::kTextureId ? TexturePtr(atlas_) : TexturePtr());
  }
  if (clip) canvas.PopClip();
}

}  // namespace engine
