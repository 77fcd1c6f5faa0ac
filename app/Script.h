#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyEvent.h"
#include "engine/input/PointerEvent.h"

/// One step of a headless input script.
struct ScriptStep {
  enum class Kind { Wait, Tap, Drag, TapObject, Press, Call, Type, Key, Pointer, Focus, Size };
  Kind kind = Kind::Wait;
  float seconds = 0;                    ///< wait, drag
  engine::Vec2 from{0}, to{0};          ///< tap (from), drag
  std::string name;                     ///< tapObject, press, call; type: the text
  engine::Key key = engine::Key::Back;  ///< key
  std::string argsJson = "[]";          ///< call: the arguments as JSON text
  /// A recorded step (taps, drags, keys, text, focus): the frame, from 1, whose input it is; 0 for the
  /// steps that follow one another in time.
  int64_t frame = 0;
  engine::PointerEventType pointer = engine::PointerEventType::Down;  ///< pointer
  int64_t pointerId = engine::kMousePointerId;                        ///< pointer
  /// pointer: the viewport point, kept at double precision so that a recorded pixel comes back exact;
  /// size: the window's drawable size in pixels.
  double x = 0, y = 0;
  bool focused = true;  ///< focus
};

/// What a recorded session tells the run that replays it (each value only when the file gives it).
struct ScriptHeader {
  std::optional<uint64_t> seed;
  std::optional<int> width, height;  ///< the screen it was recorded on, in pixels
  std::optional<int64_t> frames;     ///< the frames it ran
  std::optional<std::string> language;
  std::optional<bool> debug;  ///< the debug panel was over the game
  bool recorded = false;      ///< the text is a recorded session (an object with its steps)
};

/// Parses a script: a JSON array of steps run in order, or an object whose "steps" holds that array
/// (a recorded session, with its header beside it). On a fault returns nullopt and sets
/// `error` to one line naming the step ("script step 3 (tap): ...").
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error);

/// Reads the header of a recorded session: {"seed": N, "size": [w, h], "frames": N, "lang": "en",
/// "debug": true, "steps": [...]} (every key but "steps" optional). A plain array of steps has none. False
/// (and `error` set) when a value is wrong; the steps are ParseScript's. Never throws.
bool ReadScriptHeader(const std::string& text, ScriptHeader& header, std::string& error);
/// Reads the script file `file` through the bounded reader (at most engine::kMaxScriptFileBytes) and
/// parses it. On a fault returns nullopt and sets `error` to one line: "flag --script: 'FILE' cannot be
/// read: ..." or the step at fault. With `header`, also reads a recorded session's header into it.
/// Never throws.
std::optional<std::vector<ScriptStep>> LoadScript(const std::string& file, std::string& error,
                                                  ScriptHeader* header = nullptr);
