/*
 * Breaks text into lines of placed glyphs and draws them as textured quads with an optional shadow
 * and outline. Emit decodes the text and calls LayOut only when an input of the layout has
 * changed; otherwise it reuses the stored lines. Glyphs are measured at a raster size and scaled
 * by k into canvas units, while alignment, line spacing and colors are applied at each draw.
 */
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
  // Runs after "text" is read, so on loading a key replaces any literal text.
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

namespace detail {
TextLine& TextLayout::Add() {
  // Lines past `count` are kept from earlier layouts so that their glyph storage is reused.
  // Growing the vector can invalidate references to its lines.
  if (count == lines.size()) lines.emplace_back();
  TextLine& line = lines[count++];
  line.glyphs.clear();
  line.width = 0;
  return line;
}
}  // namespace detail

namespace {

bool IsWide(char32_t c) {
  return c >= 0x2E80 && c < 0xFFEF;
}

using Placed = detail::PlacedGlyph;
using Line = detail::TextLine;

/// Breaks `cps` into the lines of `out` no wider than `maxWidth` (when wrapping), in canvas units.
void LayOut(const std::vector<char32_t>& cps, int raster, float k, bool wrap, float maxWidth,
            detail::TextLayout& out) {
  FontLibrary& fonts = FontLibrary::Current();
  out.count = 0;
  out.Add();
  size_t lastBreak = 0;  // index in the current line after which it may break (0: none)
  for (char32_t cp : cps) {
    if (cp == '\n') {
      out.Add();
      lastBreak = 0;
      continue;
    }
    Line* line = &out.lines[out.count - 1];
    const float adv = fonts.GetGlyph(cp, raster).advance * k;
    // A line's first glyph is placed even if it is too wide, so a narrow rect still gets one glyph
    // per line. A space never starts a new line; it may hang past the edge.
    if (wrap && !line->glyphs.empty() && line->width + adv > maxWidth && cp != ' ') {
      // Cuts at the last break, or before this character when a word fills the line. With advances
      // of 10 and a limit of 50, the "e" of "ab cdef" cuts at 3: "cd" moves down by shift 30 to x
      // = 0 and 10, and "e" follows at 20.
      size_t cut = lastBreak > 0 ? lastBreak : line->glyphs.size();
      // A wide character may start a line, so nothing before it has to move down.
      if (IsWide(cp)) cut = line->glyphs.size();
      const float shift = cut < line->glyphs.size() ? line->glyphs[cut].x : line->width;
      Line& next = out.Add();
      line = &out.lines[out.count - 2];  // adding may have moved the lines
      for (size_t i = cut; i < line->glyphs.size(); ++i)
        next.glyphs.push_back({line->glyphs[i].cp, line->glyphs[i].x - shift});
      next.width = line->width - shift;
      line->glyphs.resize(cut);
      while (!line->glyphs.empty() && line->glyphs.back().cp == ' ') line->glyphs.pop_back();
      // Measured again without the trailing spaces, which would otherwise push centered and
      // right-aligned lines off.
      line->width = line->glyphs.empty()
                        ? 0
                        : line->glyphs.back().x + fonts.GetGlyph(line->glyphs.back().cp, raster).advance * k;
      line = &next;
      lastBreak = 0;
    }
    // Wide text has no spaces to break at, so a break is allowed before and after each such
    // character.
    if (IsWide(cp) && !line->glyphs.empty()) lastBreak = line->glyphs.size();
    line->glyphs.push_back({cp, line->width});
    line->width += adv;
    if (cp == ' ' || IsWide(cp)) lastBreak = line->glyphs.size();
  }
}

}  // namespace

// Ignores wrapping and the context's scale, and leaves the stored layout alone; the widest line
// between newlines counts.
float Text::PreferredWidth() const {
  const int raster = FontLibrary::RasterSize(fontSize);
  const float k = fontSize / static_cast<float>(raster);
  detail::TextLayout layout;
  LayOut(Utf8Decode(text), raster, k, false, 0, layout);
  float w = 0;
  for (size_t i = 0; i < layout.count; ++i) w = std::max(w, layout.lines[i].width);
  return w;
}

void Text::Emit(UiDrawContext& ctx, const RectFrame& f, const Color& pColor) {
  if (text.empty() || fontSize <= 0) return;
  FontLibrary& fonts = FontLibrary::Current();
  if (!fonts.Load()) return;
  const int raster = FontLibrary::RasterSize(fontSize * ctx.scale());
  const float k = fontSize / static_cast<float>(raster);
  // These are the inputs of LayOut, with k following from two of them. A new input needs its own
  // stored copy here, or stale lines are drawn.
  if (raster != laidRaster_ || fontSize != laidFontSize_ || wrap != laidWrap_ || f.rect.width != laidWidth_ ||
      text != laidText_) {
    Utf8Decode(text, codepoints_);
    LayOut(codepoints_, raster, k, wrap, f.rect.width, layout_);
    laidText_ = text;
    laidRaster_ = raster;
    laidFontSize_ = fontSize;
    laidWrap_ = wrap;
    laidWidth_ = f.rect.width;
  }
  const size_t lineCount = layout_.count;
  const float lineHeight = fonts.LineHeight(raster) * k * lineSpacing;
  const float ascender = fonts.Ascender(raster) * k;
  const float blockHeight = lineHeight * static_cast<float>(lineCount);
  const int a = static_cast<int>(alignment);
  // The alignment is an index into a 3 by 3 grid: 5 gives column 2 and row 1, which is
  // right-aligned and vertically centered.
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
        // Copies stand 45 degrees apart; the inner ring is turned by half a step to sit between
        // the outer ones.
        const float angle = (static_cast<float>(d) + (radius < outlineWidth ? 0.5f : 0.0f)) * kPi * 0.25f;
        passes[passCount++] = {Vec2(std::cos(angle), std::sin(angle)) * radius, c};
      }
    }
  }
  passes[passCount++] = {Vec2(0), pColor};
  // Each pass draws the whole text before the next begins, so one glyph's outline cannot cover its
  // neighbor's face.
  for (int pass = 0; pass < passCount; ++pass) {
    const Pass& ps = passes[pass];
    for (size_t i = 0; i < lineCount; ++i) {
      const Line& line = layout_.lines[i];
      float x0 = f.rect.x + ps.offset.x;
      if (column == 1) x0 += (f.rect.width - line.width) * 0.5f;
      if (column == 2) x0 += f.rect.width - line.width;
      const float baseline = top - ascender - lineHeight * static_cast<float>(i) + ps.offset.y;
      for (const Placed& p : line.glyphs) {
        const Glyph& g = fonts.GetGlyph(p.cp, raster);
        // Skipping leaves the gap intact, since the layout has already counted the advance.
        if (!g.drawable) continue;
        // y points up, so the quad starts at the glyph's bottom: bearingY 30 and height 40 at k =
        // 0.5 put it 5 units below the baseline.
        const UiRect quad{x0 + p.x + g.bearingX * k, baseline + (g.bearingY - g.region.height) * k,
                          g.region.width * k, g.region.height * k};
        ctx.Rect(f, quad, g.region, {0, 0}, {1, 1}, ps.color);
      }
    }
  }
}

}  // namespace engine
