/*
 * Turns script text into the list of steps a run plays, with a recorded session's header beside
 * it. Text passes through one JSON parse. The header check then reads the document, and step
 * parsing takes the array out of it, so that order is fixed. Steps stamped with a frame go to a
 * parser of their own; the rest name a single action as their key. The first fault in the steps or
 * in the header ends that part with one line in `error`, so callers judge by the return value.
 * Nothing is kept between calls.
 */
#include "app/Script.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/ui/Strings.h"

using nlohmann::json;

namespace {

// Both edges of the window count as inside: [0.5, 1] passes and [0.5, 1.2] does not. `out` is
// already overwritten when the range check fails, so use it only after true.
bool Point(const json& j, engine::Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return out.x >= 0 && out.x <= 1 && out.y >= 0 && out.y <= 1;
}

/// A recorded viewport point: a drag may leave the window, so a little past its edges is allowed.
bool RecordedPoint(const json& j, double& x, double& y) {
  // The type checks must precede the conversions, because nlohmann's get throws on a value that is
  // not a number. The range lets a drag go one whole window past each edge.
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  x = j[0].get<double>();
  y = j[1].get<double>();
  return x >= -1 && x <= 2 && y >= -1 && y <= 2;
}

/// A frame-stamped step: {"frame": N, ACTION: VALUE} with one action of down, move, up (a viewport
/// point; "id" names a touch, the mouse without it), key, type or focus. Frames never go back.
bool ParseFrameStep(const json& s, const std::string& where, int64_t& lastFrame, ScriptStep& st,
                    std::string& error) {
  // The caller has already found "frame" in the object; reading a missing key of a const json is
  // undefined.
  const json& f = s["frame"];
  // The upper limit is 2^53, up to which a double holds every whole number exactly. A value above
  // INT64_MAX turns negative in the conversion and fails the lower limit. 5.0 is refused too,
  // being a float in JSON.
  if (!f.is_number_integer() || f.get<int64_t>() < 1 || f.get<int64_t>() > (int64_t(1) << 53)) {
    error = where + " (frame): expected the frame number, a whole number from 1";
    return false;
  }
  st.frame = f.get<int64_t>();
  // Equal frames are allowed, so one frame can take several inputs: 5, 5, 9 passes, and an 8 after
  // them is a fault. `lastFrame` lives in the caller and spans the whole script; steps without a
  // frame leave it alone.
  if (st.frame < lastFrame) {
    error = where + " (frame): frame " + std::to_string(st.frame) + " comes after frame " +
            std::to_string(lastFrame);
    return false;
  }
  lastFrame = st.frame;
  static const char* const kActions[] = {"down", "move", "up", "key", "type", "focus", "size"};
  std::string action;
  // Finds the one key that names the action. "id" is passed over here because whether it may
  // appear depends on the action, known only after the loop.
  for (auto it = s.begin(); it != s.end(); ++it) {
    if (it.key() == "frame" || it.key() == "id") continue;
    if (std::find(std::begin(kActions), std::end(kActions), it.key()) == std::end(kActions)) {
      error = where + " (frame " + std::to_string(st.frame) + "): unknown key '" + it.key() + "'";
      return false;
    }
    if (!action.empty()) {
      error = where + " (frame " + std::to_string(st.frame) +
              "): one of down, move, up, key, type, focus, size per step";
      return false;
    }
    action = it.key();
  }
  const std::string at =
      where + " (frame " + std::to_string(st.frame) + ", " + (action.empty() ? "?" : action) + "): ";
  if (action.empty()) {
    error = at + "expected one of down, move, up, key, type, focus, size";
    return false;
  }
  const json& v = s[action];
  const bool pointer = action == "down" || action == "move" || action == "up";
  // Without an "id" the step keeps the default pointerId, the mouse. On a key, type, focus or size
  // step an id is a fault instead of being ignored.
  if (s.contains("id") && (!pointer || !s["id"].is_number_integer())) {
    error = at + (pointer ? "id must be a whole number (a touch)" : "only pointer steps have an id");
    return false;
  }
  if (pointer) {
    if (!RecordedPoint(v, st.x, st.y)) {
      error = at + "expected [x, y] in viewport units (0..1, a little past the edges for a drag)";
      return false;
    }
    st.kind = ScriptStep::Kind::Pointer;
    // Only three actions reach this branch, so whatever is neither down nor up is a move.
    st.pointer = action == "down" ? engine::PointerEventType::Down
                 : action == "up" ? engine::PointerEventType::Up
                                  : engine::PointerEventType::Move;
    if (s.contains("id")) st.pointerId = s["id"].get<int64_t>();
  } else if (action == "key") {
    if (!v.is_string() || !engine::KeyFromName(v.get<std::string>(), st.key)) {
      error = at + "expected one of \"backspace\", \"return\", \"back\"";
      return false;
    }
    st.kind = ScriptStep::Kind::Key;
  } else if (action == "type") {
    if (!v.is_string() || v.get<std::string>().empty()) {
      error = at + "expected the text typed";
      return false;
    }
    st.kind = ScriptStep::Kind::Type;
    st.name = v.get<std::string>();
  } else if (action == "size") {
    // The pixel size shares x and y with the viewport points. Its limits are wider than those of
    // the header's "size", which takes 64 to 8192.
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer() ||
        v[0].get<int64_t>() < 1 || v[0].get<int64_t>() > 16384 || v[1].get<int64_t>() < 1 ||
        v[1].get<int64_t>() > 16384) {
      error = at + "expected [width, height] in pixels (1 to 16384)";
      return false;
    }
    st.kind = ScriptStep::Kind::Size;
    st.x = double(v[0].get<int64_t>());
    st.y = double(v[1].get<int64_t>());
  } else {
    // Only "focus" is left here. A new entry in kActions needs its own branch above, or it would
    // be read as a focus step.
    if (!v.is_boolean()) {
      error = at + "expected true (the window got the focus) or false (it lost it)";
      return false;
    }
    st.kind = ScriptStep::Kind::Focus;
    st.focused = v.get<bool>();
  }
  return true;
}

}  // namespace

namespace {
/// The header of a parsed script (see ReadScriptHeader).
bool HeaderOf(const json& doc, ScriptHeader& header, std::string& error) {
  // The reset drops values from an earlier read. A plain array then succeeds with `recorded`
  // false, while an object counts as recorded even before its keys are checked.
  header = {};
  if (!doc.is_object()) return true;
  header.recorded = true;
  // Reads `doc[key]` without looking for it first, so call it only for a key the document has, as
  // the loop below does. The minimums passed are 0 or 1, so a number too big for int64_t, which
  // converts to a negative one, is refused.
  auto whole = [&](const char* key, int64_t min, int64_t max, int64_t& out) {
    const json& v = doc[key];
    if (!v.is_number_integer() || v.get<int64_t>() < min || v.get<int64_t>() > max) {
      error = std::string("script: ") + key + ": expected a whole number from " + std::to_string(min) +
              " to " + std::to_string(max);
      return false;
    }
    out = v.get<int64_t>();
    return true;
  };
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& key = it.key();
    int64_t n = 0;
    if (key == "steps") {
      continue;  // ParseScript's
    } else if (key == "recorded") {
      // The text is checked for its type but not kept; only `header.recorded`, set above, tells
      // that this is a session.
      if (!it.value().is_string()) {
        error = "script: recorded: expected the text of the version that recorded it";
        return false;
      }
    } else if (key == "seed") {
      if (!whole("seed", 0, INT64_MAX, n)) return false;
      header.seed = static_cast<uint64_t>(n);
    } else if (key == "frames") {
      if (!whole("frames", 1, int64_t(1) << 53, n)) return false;
      header.frames = n;
    } else if (key == "size") {
      const json& v = it.value();
      // Width and height are set together or not at all. ApplyScriptHeader relies on this: it
      // tests only the width before it reads both.
      if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer() ||
          v[0].get<int64_t>() < 64 || v[0].get<int64_t>() > 8192 || v[1].get<int64_t>() < 64 ||
          v[1].get<int64_t>() > 8192) {
        error = "script: size: expected [width, height] in pixels (64 to 8192)";
        return false;
      }
      header.width = v[0].get<int>();
      header.height = v[1].get<int>();
    } else if (key == "debug") {
      if (!it.value().is_boolean()) {
        error = "script: debug: expected true or false";
        return false;
      }
      header.debug = it.value().get<bool>();
    } else if (key == "lang") {
      if (!it.value().is_string() || !engine::Strings::IsLanguageCode(it.value().get<std::string>())) {
        error = "script: lang: expected a language code (2 to 8 letters)";
        return false;
      }
      header.language = it.value().get<std::string>();
    } else {
      // Refusing unknown keys makes a misspelt one, such as "frame" for "frames", a fault instead
      // of a setting silently lost.
      error = "script: unknown key '" + key +
              "' (a recorded session has seed, size, frames, lang, debug and steps)";
      return false;
    }
  }
  return true;
}

/// The steps of a parsed script (see ParseScript); takes them out of `doc`.
std::optional<std::vector<ScriptStep>> StepsOf(json& doc, std::string& error) {
  // A recorded session holds its steps beside its header.
  if (doc.is_object() && doc.contains("steps")) {
    // `list` holds the array while the object it came from is replaced. From here on `doc` is the
    // array itself, so both forms of script share the loop below and the header can no longer be
    // read. An object without "steps" fails the array check.
    json list = std::move(doc["steps"]);
    doc = std::move(list);
  }
  if (!doc.is_array()) {
    error = "script: expected a JSON array of steps";
    return std::nullopt;
  }
  std::vector<ScriptStep> steps;
  int64_t lastFrame = 0;
  for (size_t i = 0; i < doc.size(); ++i) {
    const json& s = doc[i];
    const std::string where = "script step " + std::to_string(i + 1);
    // "frame" alone decides the parser, so {"frame": 5, "tap": [0.5, 0.5]} fails there with an
    // unknown key. Frame 0 is refused there as well, which leaves 0 to mark the steps without a
    // frame.
    if (s.is_object() && s.contains("frame")) {
      ScriptStep st;
      if (!ParseFrameStep(s, where, lastFrame, st, error)) return std::nullopt;
      steps.push_back(std::move(st));
      continue;
    }
    if (!s.is_object() || s.size() != 1) {
      // The error is set before the exception is tested, and cleared again for a call with its
      // args. An empty object returns here, so begin() below has a key to read.
      error = where +
              ": expected an object with exactly one of wait, tap, drag, tapObject, press, call, type, key";
      // "call" comes with "args": allow that one pair.
      if (!(s.is_object() && s.size() == 2 && s.contains("call") && s.contains("args"))) return std::nullopt;
      error.clear();
    }
    ScriptStep st;
    // A call with args has two keys, and nlohmann's json sorts them, so begin() would give "args".
    const std::string key = s.contains("call") ? "call" : s.begin().key();
    const json& v = s[key];
    auto fail = [&](const std::string& what) {
      error = where + " (" + key + "): " + what;
      return std::nullopt;
    };
    if (key == "wait") {
      if (!v.is_number() || v.get<double>() < 0) return fail("expected seconds, a number of 0 or more");
      st.kind = ScriptStep::Kind::Wait;
      st.seconds = v.get<float>();
    } else if (key == "tap") {
      if (!Point(v, st.from)) return fail("expected [x, y] in viewport units (0..1)");
      st.kind = ScriptStep::Kind::Tap;
    } else if (key == "drag") {
      if (!v.is_object() || !v.contains("from") || !v.contains("to") || !v.contains("seconds")) {
        return fail("expected {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}");
      }
      if (!Point(v["from"], st.from) || !Point(v["to"], st.to))
        return fail("from and to must be [x, y] in 0..1");
      if (!v["seconds"].is_number() || v["seconds"].get<double>() < 0)
        return fail("seconds must be 0 or more");
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.key() != "from" && it.key() != "to" && it.key() != "seconds")
          return fail("unknown key '" + it.key() + "'");
      }
      st.kind = ScriptStep::Kind::Drag;
      st.seconds = v["seconds"].get<float>();
    } else if (key == "tapObject" || key == "press") {
      if (!v.is_string() || v.get<std::string>().empty()) return fail("expected a name");
      // The name is not looked up here. The runner resolves it when the step's turn comes, so the
      // object or control need not exist when the script loads.
      st.kind = key == "press" ? ScriptStep::Kind::Press : ScriptStep::Kind::TapObject;
      st.name = v.get<std::string>();
    } else if (key == "type") {
      if (!v.is_string() || v.get<std::string>().empty()) return fail("expected the text to type");
      st.kind = ScriptStep::Kind::Type;
      st.name = v.get<std::string>();
    } else if (key == "key") {
      if (!v.is_string() || !engine::KeyFromName(v.get<std::string>(), st.key)) {
        return fail("expected one of \"backspace\", \"return\", \"back\"");
      }
      st.kind = ScriptStep::Kind::Key;
    } else if (key == "call") {
      // Only the dot is checked; whether the operation exists shows when the runner calls it.
      if (!v.is_string() || v.get<std::string>().find('.') == std::string::npos) {
        return fail("expected \"Type.Operation\"");
      }
      st.kind = ScriptStep::Kind::Call;
      st.name = v.get<std::string>();
      // The arguments travel as JSON text. Without "args" the step keeps its default, "[]".
      if (s.contains("args")) {
        if (!s["args"].is_array()) return fail("args must be a list");
        st.argsJson = s["args"].dump();
      }
    } else {
      // An "args" without its "call" also ends here, as an unknown step.
      error = where + ": unknown step '" + key + "'";
      return std::nullopt;
    }
    steps.push_back(std::move(st));
  }
  return steps;
}

/// The script's JSON, parsed once for its header and its steps.
bool ParseDocument(const std::string& text, json& doc, std::string& error) {
  std::string parseError;
  if (engine::ParseJson(text, doc, &parseError)) return true;
  error = "script: " + parseError;
  return false;
}
}  // namespace

// Writes straight into the caller's header: after a wrong value it may hold the keys read before
// it. LoadScript avoids this with a local copy.
bool ReadScriptHeader(const std::string& text, ScriptHeader& header, std::string& error) {
  json doc;
  if (!ParseDocument(text, doc, error)) return false;
  return HeaderOf(doc, header, error);
}

// Header keys are not checked here: an object with a wrong "seed" but good steps still parses.
std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error) {
  json doc;
  if (!ParseDocument(text, doc, error)) return std::nullopt;
  return StepsOf(doc, error);
}

std::optional<std::vector<ScriptStep>> LoadScript(const std::string& file, std::string& error,
                                                  ScriptHeader* header) {
  std::string text, why;
  if (!engine::ReadFileText(file, engine::kMaxScriptFileBytes, text, &why)) {
    error = "flag --script: '" + file + "' " + why;
    return std::nullopt;
  }
  json doc;
  if (!ParseDocument(text, doc, error)) return std::nullopt;
  // The header first (the steps are taken out of the document), its fault said after the steps'.
  ScriptHeader read;
  std::string headerError;
  // When no header is asked for, its faults go unnoticed. The separate `headerError` keeps a
  // header fault from mixing with the steps' own.
  const bool headerOk = !header || HeaderOf(doc, read, headerError);
  auto steps = StepsOf(doc, error);
  if (!steps) return std::nullopt;
  if (!headerOk) {
    error = headerError;
    return std::nullopt;
  }
  // Handed over only when everything has parsed, so a fault leaves the caller's header as it was.
  if (header) *header = std::move(read);
  return steps;
}
