#pragma once
// The on-screen joystick. A press is handled as a drag step and then raises tap; each movement is a
// drag step; a release raises release and leaves the value and handle where they are (no
// spring-back). The value is the pointer's offset from the background's centre divided by the
// background's radius (half its size, canvas units): inside the dead zone it reads 0, beyond the
// rim it is scaled back to length 1. The handle sits at value x radius x handle range.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectNode.h"

namespace engine {

enum class AxisOptions { Both, Horizontal, Vertical };
inline constexpr std::string_view kAxisOptionsNames[] = {"Both", "Horizontal", "Vertical"};

class Joystick : public Component, public PointerHandler {
 public:
  float handleRange = 1;
  float deadZone = 0;
  AxisOptions axisOptions = AxisOptions::Both;
  /// The circle the value is measured against (this object's own rect when not set).
  Ref<RectNode> background;
  Ref<RectNode> handle;

  GameEvent onDrag;
  GameEvent onTap;
  GameEvent onRelease;

  void Reflect(Reflector& r) override;

  float Horizontal() const { return input_.x; }
  float Vertical() const { return input_.y; }
  Vec2 Direction() const { return input_; }
  /// Sets the horizontal value and moves the handle to match (offset = value x half the background
  /// width x handle range); the vertical value is left alone. No event is raised.
  void SetInput(float value);
  /// Value (0, 0), handle centred.
  void Reset();

  bool takesDrag() const override { return true; }
  void OnPointerDown(const PointerData& d) override;
  void OnDrag(const PointerData& d) override;
  void OnPointerUp(const PointerData& d, bool inside) override;

 private:
  RectNode* Background() const;
  Vec2 Radius() const;
  void DragStep(const PointerData& d);
  Vec2 input_{0, 0};
};

}  // namespace engine
