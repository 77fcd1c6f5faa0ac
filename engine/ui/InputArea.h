#pragma once
// A touch surface (the play area under the screens): reports press, every drag movement and release
// of the pointer that pressed it. Give it an invisible full-screen image on the lowest layer so
// it only gets the presses nothing else took.
#include "engine/ui/LayoutEvent.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class InputArea : public Component, public PointerHandler {
 public:
  LayoutEvent<> onPress;
  LayoutEvent<> onDrag;
  LayoutEvent<> onRelease;

  void Reflect(Reflector& r) override {
    ReflectEvent(r, "onPress", onPress);
    ReflectEvent(r, "onDrag", onDrag);
    ReflectEvent(r, "onRelease", onRelease);
  }
  bool takesDrag() const override { return true; }
  void OnPointerDown(const PointerData&) override { onPress.Invoke(&object()); }
  void OnDrag(const PointerData& d) override {
    if (d.delta != Vec2(0, 0)) onDrag.Invoke(&object());
  }
  void OnPointerUp(const PointerData&, bool) override { onRelease.Invoke(&object()); }
};

}  // namespace engine
