#pragma once
// Base of what the UI draws on a rect node (images and texts): a colour, and whether it catches
// touches. Controls tint it (pressed, disabled) without touching the authored colour.
#include "engine/core/Color.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/RectNode.h"

namespace engine {

class UiDrawContext;

class Graphic : public Component {
 public:
  Color color = Color::White();
  /// Catches touches over its rect (an invisible full-screen image can be a touch area).
  bool raycastTarget = true;
  /// Multiplies `color` when drawn; set by a button's state, not saved.
  Color tint = Color::White();

  void Reflect(Reflector& r) override;
  /// Colour and its alpha as plain accessors (tweens bind to these).
  Color GetColor() const { return color; }
  void SetColor(const Color& c) { color = c; }
  float GetAlpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  /// Appends this graphic's quads; `color` already carries tint and group opacity.
  virtual void Emit(UiDrawContext& ctx, const RectFrame& frame, const Color& color) = 0;
};

}  // namespace engine
