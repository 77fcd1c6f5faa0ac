/*
 * Keeps a field's string, its label and its placeholder in step, and records the focused field in
 * the UiContext. Type and Backspace build a whole new string for SetText, which applies the limit
 * and refreshes through SetTextWithoutNotify before it raises onValueChanged. Focus ends the
 * previous field's edit before taking over.
 */
#include "engine/ui/TextInput.h"

#include "engine/ui/UiContext.h"
#include "engine/ui/Utf8.h"

namespace engine {

void TextInput::Reflect(Reflector& r) {
  r.Field("text", text);
  r.Field("characterLimit", characterLimit);
  r.Field("interactable", interactable);
  r.Field("textComponent", textComponent);
  r.Field("placeholder", placeholder);
  ReflectEvent(r, "onValueChanged", onValueChanged);
  ReflectEvent(r, "onEndEdit", onEndEdit);
  ReflectEvent(r, "onFocusGained", onFocusGained);
  ReflectEvent(r, "onFocusLost", onFocusLost);
}

TextInput* TextInput::Focused() {
  // No interface (the end of a run): nothing has the focus.
  const UiContext* ui = UiContext::CurrentOrNull();
  TextInput* t = ui ? ui->textFocus().Get() : nullptr;
  return t && t->isActiveAndEnabled() ? t : nullptr;
}

void TextInput::OnDisable() {
  Blur();
}

void TextInput::Focus() {
  if (focused() || !interactable || !isActiveAndEnabled()) return;
  if (TextInput* other = Focused()) other->Blur();
  UiContext::Current().textFocus() = this;
  onFocusGained.Invoke(&object());
}

void TextInput::Blur() {
  UiContext* ui = UiContext::CurrentOrNull();
  // Compares the stored reference, not focused(), which is false for an input that is no longer
  // active and would skip the end of its edit.
  if (!ui || ui->textFocus().Get() != this) return;
  // Released before the events, so a handler that calls Blur again returns at once.
  ui->textFocus().Reset();
  onEndEdit.Invoke(&object(), text);
  onFocusLost.Invoke(&object());
}

void TextInput::SetTextWithoutNotify(std::string value) {
  if (characterLimit > 0) value = Utf8Prefix(value, static_cast<size_t>(characterLimit));
  text = std::move(value);
  Refresh();
}

void TextInput::SetText(std::string value) {
  // Compared after the cut: with a limit of 3, typing "d" after "abc" leaves "abc" and raises
  // nothing.
  const std::string before = text;
  SetTextWithoutNotify(std::move(value));
  if (text != before) onValueChanged.Invoke(&object(), text);
}

void TextInput::Type(std::string_view utf8) {
  if (!focused()) return;
  SetText(text + std::string(utf8));
}

void TextInput::Backspace() {
  if (!focused() || text.empty()) return;
  SetText(Utf8Prefix(text, Utf8Length(text) - 1));
}

void TextInput::Refresh() {
  if (Text* t = textComponent.Get()) t->text = text;
  if (Text* p = placeholder.Get()) p->object().SetActive(text.empty());
}

}  // namespace engine
