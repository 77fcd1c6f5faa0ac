#pragma once
// The size of the screen in pixels (the GL drawable; the --size of a headless run). Cameras convert
// screen points with it. The app sets it at start and on resize. Main thread only.
#include "engine/core/Math.h"

namespace engine {

struct DisplaySize {
  static inline Vec2 size{540, 1170};
  static float width() { return size.x; }
  static float height() { return size.y; }
};

}  // namespace engine
