#pragma once
// What a control implements to receive touches from the UI's routing. A component that also
// derives from PointerHandler receives the presses that land on its object or its descendants.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Canvas;

/// One pointer event as a control sees it.
struct PointerData {
  int64_t id = 0;
  Vec2 screen{0, 0};       ///< screen pixels, bottom-left origin
  Vec2 pressScreen{0, 0};  ///< where the press began
  Vec2 delta{0, 0};        ///< screen pixels moved since the previous event of this pointer
  Vec2 canvasPoint{0, 0};  ///< `screen` in the canvas's units
  const Canvas* canvas = nullptr;
  float scaleFactor = 1;  ///< screen pixels per canvas unit
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  /// False makes presses on it be swallowed without effect (a disabled button).
  virtual bool acceptsPointer() const { return true; }
  /// True for controls that follow the finger (joystick, slider, play area, scroll view). A press on
  /// a control that does not is handed to the nearest ancestor that does once the finger moves past
  /// the drag threshold (a swipe that starts on a shop cell scrolls the shop).
  virtual bool takesDrag() const { return false; }
  virtual void OnPointerDown(const PointerData&) {}
  /// The first movement of a drag this control receives (also when it was handed over).
  virtual void OnBeginDrag(const PointerData&) {}
  virtual void OnDrag(const PointerData&) {}
  /// `inside`: the pointer is over this control's rect when it lifts.
  virtual void OnPointerUp(const PointerData&, bool inside) { (void)inside; }
  /// The press was handed to a scrolling ancestor: forget it without acting.
  virtual void OnPointerCancel() {}
};

}  // namespace engine
