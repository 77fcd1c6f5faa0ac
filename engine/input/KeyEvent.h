#pragma once
#include <string>
#include <string_view>

namespace engine {

/// The keys the game reacts to. Every other key is dropped by the translation.
enum class Key {
  Text,       ///< typed text (UTF-8 in `text`), as the platform's text input composes it
  Backspace,  ///< deletes the last character of the focused field
  Return,     ///< ends the edit of the focused field
  Back,       ///< the phone's back button (Escape on a desktop): closes the topmost popup or panel
};

/// Short name of a key ("text", "backspace", "return", "back"): scripts and traces use it.
const char* KeyName(Key key);
/// The key of a script name (as KeyName gives, case-insensitive, plus "escape" and "enter"); false when
/// the name is none of them or is "text" (typed text is a step of its own).
bool KeyFromName(std::string_view name, Key& out);

/// One keyboard event, as the device and injected input both deliver it.
struct KeyEvent {
  Key key = Key::Text;
  std::string text;  ///< Key::Text only

  bool operator==(const KeyEvent&) const = default;
};

}  // namespace engine
