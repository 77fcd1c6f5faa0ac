#include "app/Script.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"

using nlohmann::json;

namespace {

bool Point(const json& j, engine::Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return out.x >= 0 && out.x <= 1 && out.y >= 0 && out.y <= 1;
}

}  // namespace

std::optional<std::vector<ScriptStep>> ParseScript(const std::string& text, std::string& error) {
  json doc;
  std::string parseError;
  if (!engine::ParseJson(text, doc, &parseError)) {
    error = "script: " + parseError;
    return std::nullopt;
  }
  if (!doc.is_array()) {
    error = "script: expected a JSON array of steps";
    return std::nullopt;
  }
  std::vector<ScriptStep> steps;
  for (size_t i = 0; i < doc.size(); ++i) {
    const json& s = doc[i];
    const std::string where = "script step " + std::to_string(i + 1);
    if (!s.is_object() || s.size() != 1) {
      error = where + ": expected an object with exactly one of wait, tap, drag, tapObject, press, call, type, key";
      // "call" comes with "args": allow that one pair.
      if (!(s.is_object() && s.size() == 2 && s.contains("call") && s.contains("args"))) return std::nullopt;
      error.clear();
    }
    ScriptStep st;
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
      if (!Point(v["from"], st.from) || !Point(v["to"], st.to)) return fail("from and to must be [x, y] in 0..1");
      if (!v["seconds"].is_number() || v["seconds"].get<double>() < 0) return fail("seconds must be 0 or more");
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (it.key() != "from" && it.key() != "to" && it.key() != "seconds") return fail("unknown key '" + it.key() + "'");
      }
      st.kind = ScriptStep::Kind::Drag;
      st.seconds = v["seconds"].get<float>();
    } else if (key == "tapObject" || key == "press") {
      if (!v.is_string() || v.get<std::string>().empty()) return fail("expected a name");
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
      if (!v.is_string() || v.get<std::string>().find('.') == std::string::npos) {
        return fail("expected \"Type.Operation\"");
      }
      st.kind = ScriptStep::Kind::Call;
      st.name = v.get<std::string>();
      if (s.contains("args")) {
        if (!s["args"].is_array()) return fail("args must be a list");
        st.argsJson = s["args"].dump();
      }
    } else {
      error = where + ": unknown step '" + key + "'";
      return std::nullopt;
    }
    steps.push_back(std::move(st));
  }
  return steps;
}

std::optional<std::vector<ScriptStep>> LoadScript(const std::string& file, std::string& error) {
  std::string text, why;
  if (!engine::ReadFileText(file, engine::kMaxScriptFileBytes, text, &why)) {
    error = "flag --script: '" + file + "' " + why;
    return std::nullopt;
  }
  return ParseScript(text, error);
}
