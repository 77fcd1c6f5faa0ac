#pragma once
// A one-line text field. A tap gives it the keyboard focus; typed text and backspace edit it while
// focused; return, or a press anywhere else, ends the edit (onEndEdit) and takes the focus away.
#include <string>

#include "engine/ui/LayoutEvent.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

namespace engine {

class TextInput : public Component, public PointerHandler {
 public:
  std::string text;
  /// Maximum length in characters (0: none).
  int32_t characterLimit = 0;
  bool interactable = true;
  /// Shows the text (and is written on every change).
  Ref<Text> textComponent;
  /// Shown while the text is empty.
  Ref<Text> placeholder;
  LayoutEvent<std::string> onValueChanged;
  LayoutEvent<std::string> onEndEdit;
  LayoutEvent<> onFocusGained;
  LayoutEvent<> onFocusLost;

  void Reflect(Reflector& r) override;
  void Awake() override { Refresh(); }
  void OnDisable() override;

  /// The text input that has the keyboard focus (the run's, UiContext), or nullptr.
  static TextInput* Focused();
  bool focused() const { return Focused() == this; }
  void Focus();
  /// Ends the edit (onEndEdit with the text) and drops the focus; nothing when not focused.
  void Blur();
  /// Sets the text (cut to the limit) and raises onValueChanged when it changed.
  void SetText(std::string value);
  void SetTextWithoutNotify(std::string value);
  /// Keyboard input; ignored unless focused.
  void Type(std::string_view utf8);
  void Backspace();
  void Submit() { Blur(); }

  bool acceptsPointer() const override { return interactable; }
  void OnPointerUp(const PointerData&, bool inside) override {
    if (inside) Focus();
  }

 private:
  void Refresh();
};

}  // namespace engine
