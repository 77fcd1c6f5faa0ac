#include "app/UiRenderBridge.h"

#include "engine/render/Canvas2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiRenderBridge::UiRenderBridge() { list_.quads.reserve(2048); }
UiRenderBridge::~UiRenderBridge() = default;

void UiRenderBridge::Submit(UiSystem& ui, Renderer& renderer) {
  // The draw list first: texts add the glyphs they need to the atlas while it is built.
  list_.Clear();
  ui.Layout();
  ui.BuildDrawList(list_);
  UiAtlas& atlas = UiAtlas::Shared();
  if (!atlas_ || atlas.version() != atlasVersion_) {
    // The atlas's first row is its top and the UI's v = 0 names that row; the renderer uploads
    // images top row last (GL's v = 0 is the bottom), so the quads' v is turned over below.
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
  Canvas2D& canvas = renderer.canvas();
  const UiRect* clip = nullptr;
  for (const UiQuad& q : list_.quads) {
    if (!clip || !(q.clip == *clip)) {
      if (clip) canvas.PopClip();
      canvas.PushClip({q.clip.x, q.clip.y, q.clip.width, q.clip.height});
      clip = &q.clip;
    }
    const Vec2 uvs[4] = {{q.uvs[0].x, 1 - q.uvs[0].y}, {q.uvs[1].x, 1 - q.uvs[1].y}, {q.uvs[2].x, 1 - q.uvs[2].y},
                         {q.uvs[3].x, 1 - q.uvs[3].y}};
    canvas.DrawQuad(q.corners, uvs, q.color, q.texture == UiAtlas::kTextureId ? TexturePtr(atlas_) : TexturePtr());
  }
  if (clip) canvas.PopClip();
}

}  // namespace engine
