#pragma once
// What the UI draws in one frame: textured, coloured quads in screen pixels (bottom-left origin),
// bottom layer first, for the renderer to draw over the 3D view. Every picture and glyph lives in
// one atlas texture, so consecutive quads share a draw call unless their clip rect changes.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Rect.h"

namespace engine {

struct UiQuad {
  /// Corners counter-clockwise from the lower-left of the unrotated quad; draw (0,1,2) and (0,2,3).
  Vec2 corners[4];
  /// Atlas coordinates of the corners (v = 0 at the atlas's first row, which is its top).
  Vec2 uvs[4];
  Color color;  ///< straight (not premultiplied) alpha
  uint32_t texture = 0;
  UiRect clip;  ///< scissor rect in screen pixels
};

class Canvas;

struct UiDrawList {
  std::vector<UiQuad> quads;
  /// Each live canvas drawn, bottom first, with the end of its quads in `quads`.
  std::vector<std::pair<const Canvas*, size_t>> canvasEnds;
  /// An opaque image covers the whole screen: the 3D view behind the interface cannot be seen (the
  /// renderer then draws none of it).
  bool hidesScene = false;
  /// Empties the list, keeping its capacity.
  void Clear() {
    quads.clear();
    canvasEnds.clear();
    hidesScene = false;
  }
  /// Draw calls the list needs: runs of quads with the same texture and clip rect. O(quads).
  size_t BatchCount() const {
    size_t n = 0;
    for (size_t i = 0; i < quads.size(); ++i) {
      if (i == 0 || quads[i].texture != quads[i - 1].texture || !(quads[i].clip == quads[i - 1].clip)) ++n;
    }
    return n;
  }
};

}  // namespace engine
