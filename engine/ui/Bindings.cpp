/*
 * Keeps named operations in a sorted map and runs them with JSON arguments. CallText turns text
 * into JSON and passes it to Call, which brings the arguments into array form, checks their number
 * and invokes the function. ParseBindingEntry splits a layout entry into operation, arguments and
 * target without running it; it looks the name up in the current registry, so operations must be
 * registered before entries are parsed.
 */
#include "engine/ui/Bindings.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"
#include "engine/ui/BindingArgs.h"

namespace engine {

using json = nlohmann::json;

namespace {
bool IsIdentifier(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    // The cast matters: the character functions are undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  }
  return !std::isdigit(static_cast<unsigned char>(s[0]));
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}
}  // namespace

void Bindings::Register(std::string_view name, Fn fn, size_t maxArgs) {
  entries_[std::string(name)] = Entry{std::make_shared<const Fn>(std::move(fn)), maxArgs};
}

// The map's std::less<> comparator lets find take the view directly, without building a
// std::string.
bool Bindings::Has(std::string_view name) const {
  return entries_.find(name) != entries_.end();
}

std::vector<std::string> Bindings::Names() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : entries_) out.push_back(k);
  return out;
}

bool Bindings::Call(std::string_view name, const json& args, SceneObject* target, std::string* error) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    if (error) *error = "unknown operation '" + std::string(name) + "'";
    return false;
  }
  // Held: the operation may register or replace bindings while it runs.
  const std::shared_ptr<const Fn> held = it->second.fn;
  const Fn& fn = *held;
  // Counts what the operation will see: null is no argument, a lone value is one.
  const size_t given = args.is_array() ? args.size() : args.is_null() ? 0 : 1;
  if (it->second.maxArgs != kAnyArgs && given > it->second.maxArgs) {
    // The check's refusal says why, once.
    const BindingArgs refused(name, args.is_array() ? args : json::array({args}), it->second.maxArgs);
    return true;
  }
  if (args.is_array()) {
    fn(BindingCall{args, target});
  } else if (args.is_null()) {
    static const json empty = json::array();
    fn(BindingCall{empty, target});
  } else {
    // BindingCall holds a reference to this local array, so an operation that needs its arguments
    // after returning must copy them.
    const json wrapped = json::array({args});
    fn(BindingCall{wrapped, target});
  }
  return true;
}

bool Bindings::CallText(std::string_view name, std::string_view argsJson, SceneObject* target,
                        std::string* error) {
  argsJson = Trim(argsJson);
  if (argsJson.empty()) return Call(name, json::array(), target, error);
  json args;
  if (!ParseJson(argsJson, args)) {
    if (error)
      *error = "arguments of '" + std::string(name) + "' are not valid JSON: " + std::string(argsJson);
    return false;
  }
  return Call(name, args, target, error);
}

// Works from the end inwards: target, then brackets, then name. `Shop.Open(2, "a@b") @Root/Shop`
// gives the target Root/Shop, the arguments [2,"a@b"] and the operation Shop.Open. On failure
// `out` may be partly filled.
bool ParseBindingEntry(std::string_view text, BindingEntry& out, std::string* error) {
  out = {};
  std::string_view s = Trim(text);
  // The target comes last, after an '@' outside the argument brackets.
  const size_t close = s.rfind(')');
  // Starting at the last ')' skips an '@' inside a quoted argument; without brackets the search
  // starts at the beginning.
  const size_t at = s.find('@', close == std::string_view::npos ? 0 : close);
  if (at != std::string_view::npos) {
    out.targetPath = std::string(Trim(s.substr(at + 1)));
    s = Trim(s.substr(0, at));
    if (out.targetPath.empty()) {
      if (error) *error = "'" + std::string(text) + "': empty target after '@'";
      return false;
    }
  }
  if (const size_t open = s.find('('); open != std::string_view::npos) {
    if (s.back() != ')') {
      if (error) *error = "'" + std::string(text) + "': arguments must end with ')'";
      return false;
    }
    // The length cannot underflow, as '(' and the final ')' are both present: "A.B(1)" has size 6
    // and `open` 3, leaving 1 character.
    out.argsText = std::string(Trim(s.substr(open + 1, s.size() - open - 2)));
    s = Trim(s.substr(0, open));
    if (!out.argsText.empty()) {
      // Several arguments are written as in a call: "Op(1, true)" is the array [1, true].
      json args;
      if (!ParseJson("[" + out.argsText + "]", args)) {
        if (error) *error = "'" + std::string(text) + "': arguments are not valid JSON";
        return false;
      }
      out.argsText = args.dump();
    }
  }
  const size_t dot = s.find('.');
  // Splitting at the first dot is enough: in "A.B.C" the rest, "B.C", is no identifier, so the
  // entry is refused.
  if (dot == std::string_view::npos || !IsIdentifier(s.substr(0, dot)) || !IsIdentifier(s.substr(dot + 1))) {
    if (error) *error = "'" + std::string(text) + "': expected \"Type.Operation\"";
    return false;
  }
  out.operation = std::string(s);
  if (!Bindings::Current().Has(out.operation)) {
    if (error) *error = "unknown operation '" + out.operation + "'";
    return false;
  }
  return true;
}

}  // namespace engine
