/*
 * Finds the font files, opens them with FreeType and caches glyphs by character and raster size.
 * GetGlyph and the line metrics call Load, which does its work once until SetSearchDirs resets it.
 * A glyph's bitmap is copied into the atlas when first asked for, and later requests come from the
 * map.
 */
#include "engine/ui/Font.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/Log.h"

namespace engine {

namespace {
struct FontFile {
  const char* file;
  const char* package;
};
// The order is the priority: GetGlyph tries the loaded faces in this order, and the first one
// loaded supplies the line metrics.
constexpr FontFile kFonts[] = {{"DejaVuSans.ttf", "fonts-dejavu-core"},
                               {"DroidSansFallbackFull.ttf", "fonts-droid-fallback"}};
// Must stay ascending, since RasterSize takes the first size that fits.
constexpr int kRasterSizes[] = {12, 16, 20, 24, 32, 40, 48, 64, 80, 96, 128};
}  // namespace

struct FontLibrary::Impl {
  std::vector<std::string> dirs = DefaultSearchDirs();
  FT_Library ft = nullptr;
  std::vector<FT_Face> faces;
  bool tried = false;
  // A std::map keeps its elements in place as it grows, so references returned by GetGlyph last
  // until Unload.
  std::map<std::pair<char32_t, int>, Glyph> glyphs;

  void Unload() {
    for (FT_Face f : faces) FT_Done_Face(f);
    faces.clear();
    glyphs.clear();
    tried = false;
  }
  bool SetSize(FT_Face f, int size) { return FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(size)) == 0; }
};

std::vector<std::string> FontLibrary::DefaultSearchDirs() {
  std::vector<std::string> d = {"/usr/share/fonts/truetype/dejavu",
                                "/usr/share/fonts/truetype/droid",
                                "/usr/share/fonts/truetype",
                                "/usr/share/fonts/TTF",
                                "/usr/share/fonts/dejavu",
                                "/usr/share/fonts/google-droid",
                                "/usr/local/share/fonts"};
  if (const char* home = std::getenv("HOME")) d.push_back(std::string(home) + "/.local/share/fonts");
  return d;
}

FontLibrary::FontLibrary(UiAtlas& atlas) : atlas_(atlas), impl_(std::make_unique<Impl>()) {}
FontLibrary::~FontLibrary() {
  // Faces belong to the FreeType library, so they are released before it.
  impl_->Unload();
  if (impl_->ft) FT_Done_FreeType(impl_->ft);
}

void FontLibrary::SetSearchDirs(std::vector<std::string> dirs) {
  impl_->Unload();
  impl_->dirs = std::move(dirs);
}

bool FontLibrary::Load() {
  Impl& m = *impl_;
  if (m.tried) return !m.faces.empty();
  // Set before the work, so a failed attempt is not repeated, nor its errors logged again, for
  // each glyph.
  m.tried = true;
  if (!m.ft && FT_Init_FreeType(&m.ft) != 0) {
    Log::Error("cannot start FreeType: UI texts are not drawn");
    return false;
  }
  for (const FontFile& f : kFonts) {
    std::string found;
    for (const std::string& dir : m.dirs) {
      const std::string path = dir + "/" + f.file;
      std::error_code ec;
      // The error_code overload does not throw, so a folder that cannot be examined just counts as
      // a miss.
      if (std::filesystem::is_regular_file(path, ec)) {
        found = path;
        break;
      }
    }
    FT_Face face = nullptr;
    if (found.empty()) {
      std::string where;
      for (const std::string& dir : m.dirs) where += (where.empty() ? "" : ", ") + dir;
      Log::Error(std::string("UI font ") + f.file + " not found (searched " + where +
                 "): install the Debian package " + f.package);
    } else if (FT_New_Face(m.ft, found.c_str(), 0, &face) != 0) {
      Log::Error("UI font " + found + " cannot be read: reinstall the Debian package " + f.package);
      face = nullptr;
    }
    if (face) m.faces.push_back(face);
  }
  return !m.faces.empty();
}

int FontLibrary::loadedCount() {
  Load();
  return static_cast<int>(impl_->faces.size());
}

int FontLibrary::RasterSize(float pixels) {
  for (int s : kRasterSizes) {
    // Accepts enlarging a raster by up to 15%: 13 pixels uses 12 (limit 13.8), 14 uses 16. Above
    // 147.2 the largest size, 128, is stretched further.
    if (pixels <= static_cast<float>(s) * 1.15f) return s;
  }
  return kRasterSizes[std::size(kRasterSizes) - 1];
}

const Glyph& FontLibrary::GetGlyph(char32_t cp, int size) {
  Impl& m = *impl_;
  auto key = std::make_pair(cp, size);
  if (auto it = m.glyphs.find(key); it != m.glyphs.end()) return it->second;
  // Stored before the lookup, so a character no font has is remembered as an empty glyph and not
  // searched for again.
  Glyph& g = m.glyphs[key];
  if (!Load()) return g;
  for (FT_Face face : m.faces) {
    const FT_UInt index = FT_Get_Char_Index(face, cp);
    if (index == 0) continue;
    if (!m.SetSize(face, size) || FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    g.found = true;
    // FreeType gives the advance in 1/64 pixel: 640 is 10 pixels.
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    g.bearingX = static_cast<float>(slot->bitmap_left);
    g.bearingY = static_cast<float>(slot->bitmap_top);
    const FT_Bitmap& bm = slot->bitmap;
    // A space has no bitmap, so it stays found with its advance but not drawable.
    if (bm.width > 0 && bm.rows > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY &&
        atlas_.Allocate(static_cast<int>(bm.width), static_cast<int>(bm.rows), g.region)) {
      atlas_.BlitCoverage(g.region, bm.buffer, bm.pitch);
      g.drawable = true;
    }
    break;
  }
  return g;
}

float FontLibrary::Ascender(int size) {
  if (!Load()) return static_cast<float>(size) * 0.8f;
  FT_Face f = impl_->faces.front();
  // A face has one current size, which GetGlyph also changes, so it is set again before the
  // metrics are read.
  impl_->SetSize(f, size);
  return static_cast<float>(f->size->metrics.ascender) / 64.0f;
}

float FontLibrary::LineHeight(int size) {
  // Without a font the size itself serves as line height, so layout still gets a usable value: at
  // 20, height 20 and ascender 16.
  if (!Load()) return static_cast<float>(size);
  FT_Face f = impl_->faces.front();
  impl_->SetSize(f, size);
  return static_cast<float>(f->size->metrics.height) / 64.0f;
}

}  // namespace engine
