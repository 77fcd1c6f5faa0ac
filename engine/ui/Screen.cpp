/*
 * Holds the screen size and derives the safe area on demand, raising a version number that layouts
 * compare to notice changes.
 */
#include "engine/ui/Screen.h"

#include <cmath>

namespace engine {

void Screen::SetSize(Vec2 pixels) {
  if (pixels.x < 1) pixels.x = 1;
  if (pixels.y < 1) pixels.y = 1;
  if (size_ == pixels) return;
  size_ = pixels;
  ++version_;
}

UiRect Screen::safeArea() const {
  // An explicit area wins over both simulated insets and is kept when the screen is resized.
  if (hasOverride_) return overrideArea_;
  const float top = notch_ ? std::round(size_.y * kNotchFraction) : 0.0f;
  const float bottom = bottomBar_ ? std::round(size_.y * kBottomBarFraction) : 0.0f;
  return {0, bottom, size_.x, size_.y - top - bottom};
}

void Screen::SetSafeArea(const UiRect& pixels) {
  hasOverride_ = true;
  overrideArea_ = pixels;
  ++version_;
}
void Screen::ClearSafeArea() {
  hasOverride_ = false;
  ++version_;
}
void Screen::SetSimulatedNotch(bool on) {
  notch_ = on;
  ++version_;
}
void Screen::SetSimulatedBottomBar(bool on) {
  bottomBar_ = on;
  ++version_;
}

}  // namespace engine
