#pragma once
// A value between min and max shown by a fill rect (and an optional handle), set by code or by
// pressing and dragging along it.
#include <string_view>

#include "engine/ui/LayoutEvent.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectNode.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
inline constexpr std::string_view kSliderDirectionNames[] = {"LeftToRight", "RightToLeft", "BottomToTop",
                                                             "TopToBottom"};

class Slider : public Component, public PointerHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  SliderDirection direction = SliderDirection::LeftToRight;
  /// Stretched from the start edge to the value (its anchors are set).
  Ref<RectNode> fillRect;
  /// Placed at the value (its anchors are set).
  Ref<RectNode> handleRect;
  LayoutEvent<float> onValueChanged;

  void Reflect(Reflector& r) override;
  void Awake() override { UpdateVisuals(); }

  float GetValue() const { return value_; }
  /// Clamps (and rounds with wholeNumbers), moves the fill and raises onValueChanged when it changed.
  void SetValue(float v);
  /// The same without raising the event.
  void SetValueWithoutNotify(float v);
  /// The value as 0..1 of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(LerpUnclamped(minValue, maxValue, Clamp01(t))); }

  bool acceptsPointer() const override { return interactable; }
  bool takesDrag() const override { return true; }
  void OnPointerDown(const PointerData& d) override { FollowPointer(d); }
  void OnDrag(const PointerData& d) override { FollowPointer(d); }

 private:
  float Clamped(float v) const;
  void UpdateVisuals();
  void FollowPointer(const PointerData& d);
  float value_ = 0;
};

}  // namespace engine
