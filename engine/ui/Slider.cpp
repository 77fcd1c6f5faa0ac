/*
 * Keeps a clamped value and mirrors it in the anchors of a fill and a handle. A press or drag goes
 * through FollowPointer to SetNormalizedValue and SetValue, which redraws and raises the event.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Reflect(Reflector& r) {
  r.Field("minValue", minValue);
  r.Field("maxValue", maxValue);
  r.Field("wholeNumbers", wholeNumbers);
  r.Field("interactable", interactable);
  r.Enum("direction", direction, kSliderDirectionNames);
  r.Field("fillRect", fillRect);
  r.Field("handleRect", handleRect);
  r.Field("value", value_);
  ReflectEvent(r, "onValueChanged", onValueChanged);
}

float Slider::Clamped(float v) const {
  // Accepts a range given backwards, since std::clamp needs its low bound first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  return InverseLerp(minValue, maxValue, value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamped(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float next = Clamped(v);
  // Ends the loop when a listener sets the same value again.
  if (next == value_) return;
  value_ = next;
  UpdateVisuals();
  onValueChanged.Invoke(&object(), value_);
}

void Slider::UpdateVisuals() {
  const float t = normalizedValue();
  const int axis =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  const bool reversed =
      direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  if (RectNode* fill = fillRect.Get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    if (reversed)
      lo[axis] = 1 - t;
    else
      hi[axis] = t;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectNode* handle = handleRect.Get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    lo[axis] = hi[axis] = reversed ? 1 - t : t;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::FollowPointer(const PointerData& d) {
  auto* self = object().GetComponent<RectNode>();
  if (!self) return;
  const RectFrame f = self->frame();
  // Undoing the whole placement lets a rotated or scaled slider follow the finger along its own
  // axis.
  const Vec2 local = f.toCanvas.Inverse().Apply(d.canvasPoint);
  const int axis =
      direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  const float size = f.rect.size()[axis];
  if (size <= 0) return;
  // A local x of -50 in a rect from -100 with width 200 gives 0.25.
  float t = (local[axis] - f.rect.min()[axis]) / size;
  if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
  SetNormalizedValue(t);
}

}  // namespace engine
