#pragma once
// The size of the screen in pixels (the GL drawable; the --size of a headless run). Cameras convert
// screen points with it. The engine context owns it and sets it at start and on resize, with the
// interface's Screen and the input's size. Main thread only.
#include "engine/core/Installed.h"
#include "engine/core/Math.h"

namespace engine {

/// The size in force is `DisplaySize::Current()`; a scene-only test that converts screen points
/// stands its own in (`DisplaySize::Scope`).
struct DisplaySize : Installed<DisplaySize> {
  Vec2 size{540, 1170};
  float width() const { return size.x; }
  float height() const { return size.y; }
};

}  // namespace engine
