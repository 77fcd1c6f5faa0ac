#include "engine/ui/Screen.h"

#include "engine/render/DisplaySize.h"

#include <cmath>

namespace engine {

namespace {
struct State {
  Vec2 size{1080, 1920};
  bool hasOverride = false;
  UiRect overrideArea;
  bool notch = false;
  bool bottomBar = false;
  unsigned version = 1;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

Vec2 Screen::size() {
  return S().size;
}

void Screen::SetSize(Vec2 pixels) {
  if (pixels.x < 1) pixels.x = 1;
  if (pixels.y < 1) pixels.y = 1;
  if (S().size == pixels) return;
  S().size = pixels;
  DisplaySize::size = pixels;  // cameras convert screen points with the same size
  ++S().version;
}

UiRect Screen::safeArea() {
  const State& s = S();
  if (s.hasOverride) return s.overrideArea;
  const float top = s.notch ? std::round(s.size.y * kNotchFraction) : 0.0f;
  const float bottom = s.bottomBar ? std::round(s.size.y * kBottomBarFraction) : 0.0f;
  return {0, bottom, s.size.x, s.size.y - top - bottom};
}

void Screen::SetSafeArea(const UiRect& pixels) {
  S().hasOverride = true;
  S().overrideArea = pixels;
  ++S().version;
}
void Screen::ClearSafeArea() {
  S().hasOverride = false;
  ++S().version;
}
void Screen::SetSimulatedNotch(bool on) {
  S().notch = on;
  ++S().version;
}
void Screen::SetSimulatedBottomBar(bool on) {
  S().bottomBar = on;
  ++S().version;
}
bool Screen::simulatedNotch() {
  return S().notch;
}
bool Screen::simulatedBottomBar() {
  return S().bottomBar;
}
void Screen::Reset() {
  const unsigned v = S().version;
  S() = State{};
  S().version = v + 1;
}
unsigned Screen::version() {
  return S().version;
}

}  // namespace engine
