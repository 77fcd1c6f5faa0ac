#pragma once
// The UI fonts: DejaVu Sans for Latin text and Droid Sans Fallback for what it lacks (CJK), found
// in the system's font folders and rasterised with FreeType into the UI atlas on demand, at a few
// fixed pixel sizes. A missing font is an error naming the Debian package that provides it; texts
// then draw what the other font covers, or nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Installed.h"
#include "engine/ui/UiAtlas.h"

namespace engine {

/// A glyph at one raster size: its atlas region and metrics in raster pixels.
struct Glyph {
  bool drawable = false;  ///< has a bitmap in the atlas (false for spaces and missing glyphs)
  bool found = false;     ///< some font has the character
  AtlasRegion region;
  float bearingX = 0, bearingY = 0, advance = 0;
};

/// The fonts in force are `FontLibrary::Current()`, owned by the run's UiContext over its atlas.
class FontLibrary : public Installed<FontLibrary> {
 public:
  /// Fonts whose glyphs go into `atlas` (which must outlive them). The font files are read on the
  /// first text that needs them. Main thread.
  explicit FontLibrary(UiAtlas& atlas);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// Folders searched for the font files, in order (the standard Debian ones by default).
  static std::vector<std::string> DefaultSearchDirs();
  /// Replaces the folders and forgets loaded fonts (tests; unusual installs).
  void SetSearchDirs(std::vector<std::string> dirs);
  /// Loads the fonts if not yet tried; true when at least the first font loaded. Errors are logged
  /// once per attempt.
  bool Load();
  /// Number of fonts loaded (0..2).
  int loadedCount();
  /// The raster size used for text drawn `pixels` tall on screen.
  static int RasterSize(float pixels);
  /// The glyph of `codePoint` at raster size `size`, rasterised on first use. Never null.
  const Glyph& GetGlyph(char32_t codePoint, int size);
  /// Line metrics of the first font, in raster pixels at `size`.
  float Ascender(int size);
  float LineHeight(int size);

 private:
  struct Impl;
  UiAtlas& atlas_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
