/*
 * Packs pictures and glyph coverage into one pixel block, with a separate shelf for each half.
 * Allocate reserves a region, Paint or BlitCoverage fills it and raises the version, and Uv turns
 * points of it into texture coordinates. Picture runs the first two steps when a name is first
 * asked for and then answers from its map. Regions are never given back.
 */
#include "engine/ui/UiAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/core/Log.h"
#include "engine/ui/UiPictures.h"

namespace engine {

void UiAtlas::FreeBytes::operator()(uint8_t* p) const {
  std::free(p);
}

// calloc, not a vector: a block this large is fresh from the system, already zero, so nothing writes
// the 16 MB until a glyph or a picture lands in them.
UiAtlas::UiAtlas() : pixels_(static_cast<uint8_t*>(std::calloc(kBytes, 1))) {
  if (!pixels_) throw std::bad_alloc();
  Allocate(4, 4, white_);
  Paint(white_, [](Vec2) { return Color::White(); });
}

const std::vector<std::string_view>& UiAtlas::PictureNames() {
  return BuiltInPictureNames();
}

const AtlasRegion& UiAtlas::White() {
  return white_;
}

bool UiAtlas::Allocate(int width, int height, AtlasRegion& out, bool pPicture) {
  Shelf& s = pPicture ? pictureShelf_ : glyphs_;
  const int w = width + 2, h = height + 2;
  // A size that could not fit even an empty half is refused before the shelf changes, and without
  // a log line.
  if (w > kSize || h > s.end - (pPicture ? kFieldRow : 0)) return false;
  // The next row starts below the tallest region of this one.
  if (s.x + w > kSize) {
    s.y += s.height;
    s.x = 0;
    s.height = 0;
  }
  // `full` silences repeated errors but does not close the shelf: a smaller region may still fit
  // later.
  if (s.y + h > s.end) {
    if (!s.full)
      Log::Error(pPicture ? "UI atlas is full: further pictures are not drawn"
                          : "UI atlas is full: further glyphs are not drawn");
    s.full = true;
    return false;
  }
  // The first region, the 4 by 4 white patch, takes 6 by 6 pixels and lies at (1, 1); a neighbour
  // in its row starts at x = 7.
  out = {s.x + 1, s.y + 1, width, height, {0, 0, 0, 0}};
  s.x += w;
  s.height = std::max(s.height, h);
  return true;
}

void UiAtlas::Paint(const AtlasRegion& r, const std::function<Color(Vec2)>& shade) {
  for (int row = 0; row < r.height; ++row) {
    for (int col = 0; col < r.width; ++col) {
      // Rows run down while the shade's y runs up: in a region 4 high, row 0 is shaded at y = 3.5.
      const Color c = shade({col + 0.5f, r.height - row - 0.5f});
      uint8_t* p = &pixels_[(static_cast<size_t>(r.y + row) * kSize + r.x + col) * 4];
      p[0] = static_cast<uint8_t>(std::lround(Clamp01(c.r) * 255));
      p[1] = static_cast<uint8_t>(std::lround(Clamp01(c.g) * 255));
      p[2] = static_cast<uint8_t>(std::lround(Clamp01(c.b) * 255));
      p[3] = static_cast<uint8_t>(std::lround(Clamp01(c.a) * 255));
    }
  }
  ++version_;
}

void UiAtlas::BlitCoverage(const AtlasRegion& r, const uint8_t* coverage, int pitch) {
  for (int row = 0; row < r.height; ++row) {
    for (int col = 0; col < r.width; ++col) {
      uint8_t* p = &pixels_[(static_cast<size_t>(r.y + row) * kSize + r.x + col) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = coverage[row * pitch + col];
    }
  }
  ++version_;
}

// The white patch is recognised by its address, so pass the reference White() returns, not a copy.
Vec2 UiAtlas::Uv(const AtlasRegion& r, Vec2 t) const {
  // A plain colour reads the white square's middle only: its edge texels blend with the empty gap
  // around it, which would fade the outer eighth of every large plain rect.
  if (&r == &white_) t = {0.5f, 0.5f};
  return {(r.x + t.x * r.width) / static_cast<float>(kSize),
          (r.y + (1 - t.y) * r.height) / static_cast<float>(kSize)};
}

Color UiAtlas::PixelAt(int x, int y) const {
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * kSize + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

const AtlasRegion* UiAtlas::Picture(std::string_view name) {
  if (auto it = pictures_.find(name); it != pictures_.end()) return &it->second;
  const PictureDesc* desc = FindBuiltInPicture(name);
  if (!desc) {
    if (!missing_.count(name)) {
      missing_[std::string(name)] = true;
      Log::Error("UI picture '" + std::string(name) + "' does not exist (drawn as a plain colour)");
    }
    return nullptr;
  }
  AtlasRegion r;
  if (!Allocate(desc->width, desc->height, r, true)) return nullptr;
  r.border = desc->border;
  Paint(r, desc->shade);
  // Map entries stay where they are as others are added, so pointers handed out earlier remain
  // valid.
  return &(pictures_[std::string(name)] = r);
}

}  // namespace engine
