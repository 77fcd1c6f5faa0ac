#pragma once
// A string drawn with the UI fonts (DejaVu Sans, then Droid Sans Fallback for what it lacks, so
// Latin and CJK labels both render), aligned in its rect and optionally wrapped at its width.
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
inline constexpr std::string_view kTextAlignmentNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                           "LowerLeft",  "LowerCenter",  "LowerRight"};

namespace detail {
struct PlacedGlyph {
  char32_t cp;
  float x;
};
struct TextLine {
  std::vector<PlacedGlyph> glyphs;
  float width = 0;
};
/// The lines of one layout: the first `count` of `lines`. The lines and their glyph lists are kept
/// from one layout to the next, so a text laid out again (a clock, a counter) allocates nothing once
/// they have grown.
struct TextLayout {
  std::vector<TextLine> lines;
  size_t count = 0;
  /// A new empty line after the others.
  TextLine& Add();
};
}  // namespace detail

class Text : public Graphic {
 public:
  std::string text;
  /// A key of the string tables (`strings/<language>.json`): when given, loading the text sets `text`
  /// to that key's text in the language shown.
  std::string key;
  /// Line height basis in canvas units.
  float fontSize = 48;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  /// Breaks lines at the rect's width (between words, or between any two CJK characters).
  bool wrap = true;
  float lineSpacing = 1;
  /// A ring of this colour round every glyph, `outlineWidth` canvas units wide (alpha 0: none): the
  /// text reads over whatever is behind it.
  Color outlineColor = Color::Clear();
  float outlineWidth = 0;
  /// A copy of the text in this colour `shadowOffset` canvas units away, under it (alpha 0: none).
  Color shadowColor = Color::Clear();
  Vec2 shadowOffset{0, 0};

  Text() { raycastTarget = false; }
  void Reflect(Reflector& r) override;
  const std::string& GetText() const { return text; }
  void SetText(std::string value) { text = std::move(value); }
  /// Width of the longest line without wrapping, in canvas units.
  float PreferredWidth() const;
  void Emit(UiDrawContext& ctx, const RectFrame& frame, const Color& color) override;

 private:
  // The last layout, kept until the text, its raster size or its width change: a label drawn frame
  // after frame is laid out once, and a changed text is laid out again into the same lists.
  detail::TextLayout layout_;
  std::vector<char32_t> codepoints_;
  std::string laidText_;
  int laidRaster_ = -1;
  float laidFontSize_ = -1;
  float laidWidth_ = -1;
  bool laidWrap_ = false;
};

}  // namespace engine
