#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/Strings.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/Utf8.h"

namespace engine {

void Text::Reflect(Reflector& r) {
  Graphic::Reflect(r);
  r.Field("text", text);
  r.Field("key", key);
  if (r.loading() && !key.empty()) {
    // Without a string table (a loader checked on its own) the key stands in for its text.
    Strings* strings = Strings::CurrentOrNull();
    text = strings ? strings->Get(key) : key;
  }
  r.Field("fontSize", fontSize);
  r.Enum("alignment", alignment, kTextAlignmentNames);
  r.Field("wrap", wrap);
  r.Field("lineSpacing", lineSpacing);
  r.Field("outlineColor", outlineColor);
  r.Field("outlineWidth", outlineWidth);
  r.Field("shadowColor", shadowColor);
  r.Field("shadowOffset", shadowOffset);
}

namespace {

bool IsWide(char32_t c) {
  return c >= 0x2E80 && c < 0xFFEF;
}

using Placed = detail::PlacedGlyph;
using Line = detail::TextLine;

/// Breaks `cps` into lines no wider than `maxWidth` (when wrapping), in canvas units.
std::vector<Line> LayOut(const std::vector<char32_t>& cps, int raster, float k, bool wrap, float maxWidth) {
  FontLibrary& fonts = FontLibrary::Current();
  std::vector<Line> lines(1);
  size_t lastBreak = 0;  // index in the current line after which it may break (0: none)
  for (char32_t cp : cps) {
    if (cp == '\n') {
      lines.emplace_back();
      lastBreak = 0;
      continue;
    }
    Line* line = &lines.back();
    const float adv = fonts.GetGlyph(cp, raster).advance * k;
    if (wrap && !line->glyphs.empty() && line->width + adv > maxWidth && cp != ' ') {
      Line next;
      size_t cut = lastBreak > 0 ? lastBreak : line->glyphs.size();
      if (IsWide(cp)) cut = line->glyphs.size();
      const float shift = cut < line->glyphs.size() ? line->glyphs[cut].x : line->width;
      for (size_t i = cut; i < line->glyphs.size(); ++i)
        next.glyphs.push_back({line->glyphs[i].cp, line->glyphs[i].x - shift});
      next.width = line->width - shift;
      line->glyphs.resize(cut);
      while (!line->glyphs.empty() && line->glyphs.back().cp == ' ') line->glyphs.pop_back();
      line->width = line->glyphs.empty()
                        ? 0
                        : line->glyphs.back().x + fonts.GetGlyph(line->glyphs.back().cp, raster).advance * k;
      lines.push_back(std::move(next));
      line = &lines.back();
      lastBreak = 0;
    }
    if (IsWide(cp) && !line->glyphs.empty()) lastBreak = line->glyphs.size();
    line->glyphs.push_back({cp, line->width});
    line->width += adv;
    if (cp == ' ' || IsWide(cp)) lastBreak = line->glyphs.size();
  }
  return lines;
}

}  // namespace

float Text::PreferredWidth() const {
  const int raster = FontLibrary::RasterSize(fontSize);
  const float k = fontSize / static_cast<float>(raster);
  float w = 0;
  for (const Line& l : LayOut(Utf8Decode(text), raster, k, false, 0)) w = std::max(w, l.width);
  return w;
}

void Text::Emit(UiDrawContext& ctx, const RectFrame& f, const Color& pColor) {
  if (text.empty() || fontSize <= 0) return;
  FontLibrary& fonts = FontLibrary::Current();
  if (!fonts.Load()) return;
  const int raster = FontLibrary::RasterSize(fontSize * ctx.scale());
  const float k = fontSize / static_cast<float>(raster);
  if (raster != laidRaster_ || fontSize != laidFontSize_ || wrap != laidWrap_ || f.rect.width != laidWidth_ ||
      text != laidText_) {
    lines_ = LayOut(Utf8Decode(text), raster, k, wrap, f.rect.width);
    laidText_ = text;
    laidRaster_ = raster;
    laidFontSize_ = fontSize;
    laidWrap_ = wrap;
    laidWidth_ = f.rect.width;
  }
  const std::vector<Line>& lines = lines_;
  const float lineHeight = fonts.LineHeight(raster) * k * lineSpacing;
  const float ascender = fonts.Ascender(raster) * k;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  const int a = static_cast<int>(alignment);
  const int column = a % 3, row = a / 3;
  float top = f.rect.y + f.rect.height;
  if (row == 1) top -= (f.rect.height - blockHeight) * 0.5f;
  if (row == 2) top = f.rect.y + blockHeight;
  // Under the text: its shadow, then its outline (eight copies round it), each faded with the text.
  struct Pass {
    Vec2 offset;
    Color color;
  };
  // Two rings of eight copies (at the full width and half of it): a solid outline, gaps filled.
  Pass passes[18];
  int passCount = 0;
  if (shadowColor.a > 0)
    passes[passCount++] = {shadowOffset,
                           Color{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * pColor.a}};
  if (outlineColor.a > 0 && outlineWidth > 0) {
    const Color c{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * pColor.a};
    for (const float radius : {outlineWidth, outlineWidth * 0.5f}) {
      for (int d = 0; d < 8; ++d) {
        const float angle = (static_cast<float>(d) + (radius < outlineWidth ? 0.5f : 0.0f)) * kPi * 0.25f;
        passes[passCount++] = {Vec2(std::cos(angle), std::sin(angle)) * radius, c};
      }
    }
  }
  passes[passCount++] = {Vec2(0), pColor};
  for (int pass = 0; pass < passCount; ++pass) {
    const Pass& ps = passes[pass];
    for (size_t i = 0; i < lines.size(); ++i) {
      const Line& line = lines[i];
      float x0 = f.rect.x + ps.offset.x;
      if (column == 1) x0 += (f.rect.width - line.width) * 0.5f;
      if (column == 2) x0 += f.rect.width - line.width;
      const float baseline = top - ascender - lineHeight * static_cast<float>(i) + ps.offset.y;
      for (const Placed& p : line.glyphs) {
        const Glyph& g = fonts.GetGlyph(p.cp, raster);
        if (!g.drawable) continue;
        const UiRect quad{x0 + p.x + g.bearingX * k, baseline + (g.bearingY - g.region.height) * k,
                          g.region.width * k, g.region.height * k};
        ctx.Rect(f, quad, g.region, {0, 0}, {1, 1}, ps.color);
      }
    }
  }
}

}  // namespace engine
