#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyEvent.h"

/// One step of a headless input script.
struct ScriptStep {
  enum class Kind { Wait, Tap, Drag, TapObject, Press, Call, Type, Key };
  Kind kind = Kind::Wait;
  float seconds = 0;          ///< wait, drag
  engine::Vec2 from{0}, to{0};  ///< tap (from), drag
  std::string name;           ///< tapObject, press, call; type: the text
  engine::Key key = engine::Key::Back;  ///< key
  std::string argsJson = "[]";  ///< call: the arguments as JSON text
};

/// Parses a script: a JSON array of steps run in order. On a fault returns nullopt and sets
/// `error` to one line naming the step ("script step 3 (tap): ...").
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error);

/// Reads the script file `file` through the bounded reader (at most engine::kMaxScriptFileBytes) and
/// parses it. On a fault returns nullopt and sets `error` to one line: "flag --script: 'FILE' cannot be
/// read: ..." or the step at fault. Never throws.
std::optional<std::vector<ScriptStep>> LoadScript(const std::string& file, std::string& error);
