/*
 * Turns pointer positions into a stored two-axis value and moves the handle to match. Presses and
 * drags both go through DragStep, which updates the value before the event is raised, so listeners
 * read the new one.
 */
#include "engine/ui/Joystick.h"

namespace engine {

void Joystick::Reflect(Reflector& r) {
  r.Field("handleRange", handleRange);
  r.Field("deadZone", deadZone);
  r.Enum("axisOptions", axisOptions, kAxisOptionsNames);
  r.Field("background", background);
  r.Field("handle", handle);
}

RectNode* Joystick::Background() const {
  if (RectNode* b = background.Get()) return b;
  return object().GetComponent<RectNode>();
}

Vec2 Joystick::Radius() const {
  const RectNode* b = Background();
  return b ? b->rect().size() * 0.5f : Vec2(0, 0);
}

void Joystick::DragStep(const PointerData& d) {
  const RectNode* b = Background();
  const Vec2 radius = Radius();
  // With no size to divide by, the value and handle stay as they were, though the callers still
  // raise their events.
  if (!b || radius.x <= 0 || radius.y <= 0) return;
  const RectFrame f = b->frame();
  const Vec2 centre = f.toCanvas.Apply(f.rect.center());
  Vec2 v = (d.canvasPoint - centre) / radius;
  // The locked axis is dropped before the length is taken, so it counts neither for the dead zone
  // nor for the rim.
  if (axisOptions == AxisOptions::Horizontal) v.y = 0;
  if (axisOptions == AxisOptions::Vertical) v.x = 0;
  const float length = glm::length(v);
  if (length <= deadZone)
    v = {0, 0};
  else if (length > 1)
    v /= length;
  input_ = v;
  if (RectNode* h = handle.Get()) h->anchoredPosition = input_ * radius * handleRange;
}

void Joystick::OnPointerDown(const PointerData& d) {
  OnDrag(d);
  onTap.Raise();
}

void Joystick::OnDrag(const PointerData& d) {
  DragStep(d);
  onDrag.Raise();
}

void Joystick::OnPointerUp(const PointerData&, bool) {
  onRelease.Raise();
}

void Joystick::SetInput(float value) {
  input_.x = value;
  if (RectNode* h = handle.Get()) h->anchoredPosition.x = value * Radius().x * handleRange;
}

void Joystick::Reset() {
  input_ = {0, 0};
  if (RectNode* h = handle.Get()) h->anchoredPosition = {0, 0};
}

}  // namespace engine
