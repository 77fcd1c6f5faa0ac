#pragma once
// The window as the UI sees it: its size in pixels and the safe area that notches and system bars
// leave free. The app sets the size on start and on every resize; tests and the command line set
// the simulation flags to check layouts against phone shapes on a desktop.
#include "engine/ui/Rect.h"

namespace engine {

class Screen {
 public:
  /// Top inset of a simulated notch and bottom inset of a simulated home bar, as fractions of the
  /// screen height (a tall phone's 132 px and 102 px of 2436 px).
  static constexpr float kNotchFraction = 132.0f / 2436.0f;
  static constexpr float kBottomBarFraction = 102.0f / 2436.0f;

  /// The drawable size in pixels. Main thread; O(1).
  static Vec2 size();
  static void SetSize(Vec2 pixels);
  static float width() { return size().x; }
  static float height() { return size().y; }

  /// The safe area in pixels, origin bottom-left: an explicit one when set, otherwise the whole
  /// screen minus the simulated notch (top) and bottom bar.
  static UiRect safeArea();
  /// Overrides the safe area (what a phone reports); cleared by ClearSafeArea.
  static void SetSafeArea(const UiRect& pixels);
  static void ClearSafeArea();
  static void SetSimulatedNotch(bool on);
  static void SetSimulatedBottomBar(bool on);
  static bool simulatedNotch();
  static bool simulatedBottomBar();
  /// Back to the defaults (1080 x 1920, no simulation, no override): tests.
  static void Reset();
  /// Grows whenever the size or the safe area changes, so layouts know when to recompute.
  static unsigned version();
};

}  // namespace engine
