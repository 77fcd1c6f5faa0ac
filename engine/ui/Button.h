#pragma once
// A pressable control: a press and release over it clicks, unless it is not interactable, the
// finger slid off, or the press was handed to a scrolling parent. While pressed or disabled it
// tints its target graphic.
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutEvent.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Button : public Component, public PointerHandler {
 public:
  bool interactable = true;
  /// The graphic tinted by the state (the image on the same object when not set).
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  LayoutEvent<> onClick;

  void Reflect(Reflector& r) override;
  void Awake() override;
  void OnEnable() override { ApplyTint(); }
  void OnDisable() override;

  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool value);
  bool pressed() const { return pressed_; }
  /// Clicks as if pressed and released by the player (scripts' press step goes through routing
  /// instead; this is for code). Does nothing when not interactable.
  void Click();

  bool acceptsPointer() const override { return interactable; }
  void OnPointerDown(const PointerData&) override;
  void OnPointerUp(const PointerData&, bool inside) override;
  void OnPointerCancel() override;

 private:
  void ApplyTint();
  Graphic* Target() const;
  bool pressed_ = false;
};

}  // namespace engine
