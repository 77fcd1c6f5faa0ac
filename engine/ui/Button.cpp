/*
 * Turns pointer events into clicks and keeps the target graphic's tint in step with the state.
 * Pointer handlers, enabling and SetInteractable change the state and then call ApplyTint; a
 * direct write to a public field shows only at the next such call.
 */
#include "engine/ui/Button.h"

#include "engine/ui/UiSystem.h"

namespace engine {

void Button::Reflect(Reflector& r) {
  r.Field("interactable", interactable);
  r.Field("targetGraphic", targetGraphic);
  r.Field("normalColor", normalColor);
  r.Field("pressedColor", pressedColor);
  r.Field("disabledColor", disabledColor);
  ReflectEvent(r, "onClick", onClick);
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = object().GetComponent<Graphic>();
  ApplyTint();
}

void Button::OnDisable() {
  pressed_ = false;
  ApplyTint();
}

Graphic* Button::Target() const {
  return targetGraphic.Get();
}

void Button::ApplyTint() {
  if (Graphic* g = Target()) g->tint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::SetInteractable(bool value) {
  interactable = value;
  if (!value) pressed_ = false;
  ApplyTint();
}

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  if (UiSystem* ui = UiSystem::CurrentOrNull()) ui->onButtonClick.Raise();
  onClick.Invoke(&object());
}

void Button::OnPointerDown(const PointerData&) {
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(const PointerData&, bool inside) {
  // The press is cleared before Click, so click handlers already see the button released. A press
  // dropped meanwhile by disabling or cancelling leaves `was` false and no click.
  const bool was = pressed_;
  pressed_ = false;
  ApplyTint();
  if (was && inside) Click();
}

void Button::OnPointerCancel() {
  pressed_ = false;
  ApplyTint();
}

}  // namespace engine
