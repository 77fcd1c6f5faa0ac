#pragma once
// The UI's one texture: procedural pictures (generated on first use, so no image files are needed)
// and font glyphs (rasterised on demand), packed in rows. RGBA8, rows from the top. Glyphs (and the
// white patch) fill the upper half with their coverage; pictures fill the lower half from
// kFieldRow with distance fields (UiPictures.h), which the UI shader reads as such. The renderer
// uploads `pixels()` again whenever `version()` has grown.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Installed.h"
#include "engine/core/Math.h"

namespace engine {

/// A rectangle of the atlas in pixels (y from the top) and a picture's nine-slice border
/// (left, bottom, right, top, in pixels).
struct AtlasRegion {
  int x = 0, y = 0, width = 0, height = 0;
  Vec4 border{0, 0, 0, 0};
};

/// The atlas in force is `UiAtlas::Current()`, owned by the run's UiContext.
class UiAtlas : public Installed<UiAtlas> {
 public:
  static constexpr int kSize = 2048;
  static constexpr uint32_t kTextureId = 1;
  /// The first row of the pictures' half.
  static constexpr int kFieldRow = kSize / 2;
  static constexpr size_t kBytes = static_cast<size_t>(kSize) * kSize * 4;
  /// Names of the built-in pictures.
  static const std::vector<std::string_view>& PictureNames();

  /// An empty atlas with its white patch. Its 16 MB of pixels come zeroed from the system and cost
  /// memory only where they are painted (a run makes one, and so does every test of the interface).
  /// Main thread.
  UiAtlas();
  UiAtlas(const UiAtlas&) = delete;
  UiAtlas& operator=(const UiAtlas&) = delete;

  /// A built-in picture by name (generated into the atlas on first use), or nullptr for an unknown
  /// name (logged once per name).
  const AtlasRegion* Picture(std::string_view name);
  /// A small white patch for plain-colour quads.
  const AtlasRegion& White();
  /// Reserves a region (with a one-pixel gap around it) in the glyphs' half, or with `pPicture` in
  /// the pictures' half; false when that half is full (logged once).
  bool Allocate(int width, int height, AtlasRegion& out, bool pPicture = false);
  /// Writes a picture into `region` from a function of pixel centres in picture space (origin at
  /// the lower-left, y up) giving straight-alpha colour.
  void Paint(const AtlasRegion& region, const std::function<Color(Vec2)>& shade);
  /// Copies 8-bit coverage (rows from the top) into `region` as white with that alpha.
  void BlitCoverage(const AtlasRegion& region, const uint8_t* coverage, int pitch);
  /// Atlas coordinates of a point of the region given as 0..1 from its lower-left.
  Vec2 Uv(const AtlasRegion& region, Vec2 t) const;
  /// The colour at pixel (x, y) of the atlas (tests).
  Color PixelAt(int x, int y) const;

  /// RGBA8, rows from the top: width() * height() * 4 bytes.
  std::span<const uint8_t> pixels() const { return {pixels_.get(), kBytes}; }
  int width() const { return kSize; }
  int height() const { return kSize; }
  uint64_t version() const { return version_; }

 private:
  struct FreeBytes {
    void operator()(uint8_t* p) const;
  };
  std::unique_ptr<uint8_t[], FreeBytes> pixels_;
  std::map<std::string, AtlasRegion, std::less<>> pictures_;
  std::map<std::string, bool, std::less<>> missing_;
  AtlasRegion white_;
  struct Shelf {
    int x = 0, y = 0, height = 0, end = 0;
    bool full = false;
  };
  Shelf glyphs_{0, 0, 0, kFieldRow};
  Shelf pictureShelf_{0, kFieldRow, 0, kSize};
  uint64_t version_ = 1;
};

}  // namespace engine
