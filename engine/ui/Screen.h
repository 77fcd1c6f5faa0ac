#pragma once
// The window as the UI sees it: its size in pixels and the safe area that notches and system bars
// leave free. The engine context owns the run's screen (UiContext) and sets its size on start and on
// every resize; tests and the command line set the simulation flags to check layouts against phone
// shapes on a desktop.
#include "engine/core/Installed.h"
#include "engine/ui/Rect.h"

namespace engine {

/// The screen in force is `Screen::Current()`, made by the run's UiContext (1080 x 1920, no
/// simulation, no override when it starts). Main thread; every call is O(1).
class Screen : public Installed<Screen> {
 public:
  /// Top inset of a simulated notch and bottom inset of a simulated home bar, as fractions of the
  /// screen height (a tall phone's 132 px and 102 px of 2436 px).
  static constexpr float kNotchFraction = 132.0f / 2436.0f;
  static constexpr float kBottomBarFraction = 102.0f / 2436.0f;

  /// The drawable size in pixels (at least 1 x 1). The engine context sets it (EngineContext::
  /// SetScreenSize), so input and cameras see the same size.
  Vec2 size() const { return size_; }
  void SetSize(Vec2 pixels);
  float width() const { return size_.x; }
  float height() const { return size_.y; }

  /// The safe area in pixels, origin bottom-left: an explicit one when set, otherwise the whole
  /// screen minus the simulated notch (top) and bottom bar.
  UiRect safeArea() const;
  /// Overrides the safe area (what a phone reports); cleared by ClearSafeArea.
  void SetSafeArea(const UiRect& pixels);
  void ClearSafeArea();
  void SetSimulatedNotch(bool on);
  void SetSimulatedBottomBar(bool on);
  bool simulatedNotch() const { return notch_; }
  bool simulatedBottomBar() const { return bottomBar_; }
  /// Grows whenever the size or the safe area changes, so layouts know when to recompute.
  unsigned version() const { return version_; }

 private:
  Vec2 size_{1080, 1920};
  bool hasOverride_ = false;
  UiRect overrideArea_;
  bool notch_ = false;
  bool bottomBar_ = false;
  unsigned version_ = 1;
};

}  // namespace engine
