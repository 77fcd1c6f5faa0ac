/*
 * Queues 2D quads as vertices and indices, and cuts the indices into runs of one texture and one
 * clip. DrawQuad extends the run that RunFor picks from the texture and the top of the clip stack.
 */
#include "engine/render/Canvas2D.h"

#include <algorithm>
#include <cassert>

namespace engine {

Canvas2D::Run& Canvas2D::RunFor(const TexturePtr& texture) {
  const PixelRect clip = clips_.empty() ? PixelRect{0, 0, -1, -1} : clips_.back();
  if (runs_.empty() || breakRun_ || runs_.back().texture != texture.get() || !(runs_.back().clip == clip)) {
    breakRun_ = false;
    runs_.push_back({texture.get(), clip, static_cast<uint32_t>(indices_.size()), 0});
    // Runs hold raw pointers, so each texture is also kept here once as a shared owner.
    if (texture && std::find(textures_.begin(), textures_.end(), texture) == textures_.end())
      textures_.push_back(texture);
  }
  return runs_.back();
}

void Canvas2D::DrawQuad(const PixelRect& r, const Color& color, const TexturePtr& texture, const Vec4& uv) {
  const Vec2 corners[4] = {
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  DrawQuad(corners, uvs, color, texture);
}

void Canvas2D::DrawQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Color& color,
                        const TexturePtr& texture) {
  // Leaving before RunFor keeps an invisible quad from splitting a run.
  if (color.a <= 0) return;
  Run& run = RunFor(texture);
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({corners[i], uvs[i], color});
  indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  run.indexCount += 6;
}

int Canvas2D::MarkScene() {
  marks_.push_back(static_cast<uint32_t>(indices_.size()));
  // Without a forced break, the next quad could join a run that spans the mark, and no scene view
  // could be drawn between them.
  breakRun_ = true;
  return static_cast<int>(marks_.size()) - 1;
}

void Canvas2D::PushClip(const PixelRect& r) {
  PixelRect c = r;
  if (!clips_.empty()) {
    const PixelRect& p = clips_.back();
    const float x0 = std::max(p.x, r.x), y0 = std::max(p.y, r.y);
    const float x1 = std::min(p.x + p.width, r.x + r.width), y1 = std::min(p.y + p.height, r.y + r.height);
    // Rectangles that do not overlap must give size 0, since a negative width means no clipping. A
    // parent over x 0 to 100 and a child from 150 to 200 give 100 - 150 = -50, stored as 0.
    c = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(c);
}

void Canvas2D::PopClip() {
  assert(!clips_.empty() && "PopClip without PushClip");
  clips_.pop_back();
}

void Canvas2D::Clear() {
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  clips_.clear();
  textures_.clear();
  marks_.clear();
  breakRun_ = false;
  hidesScene_ = false;
}

}  // namespace engine
