/*
 * Reads a state machine from JSON and resolves its names to indices. Parameters and states are
 * read before the entry and the transitions, because those look names up in them. The first error
 * abandons the whole controller, so the transitions and conditions of a returned one hold valid
 * indices. Animator follows these indices without checking their range.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetCache.h"

namespace engine {

namespace {

using nlohmann::json;

const AssetCache<AnimatorController> kCache("animator controller", "animators",
                                            [](std::string_view pName, const std::string& pText,
                                               std::string* pError) {
                                              return ControllerPtr(
                                                  AnimatorController::Parse(pName, pText, pError));
                                            });

bool ParseType(const std::string& pName, AnimatorParameterType& pOut) {
  if (pName == "trigger")
    pOut = AnimatorParameterType::Trigger;
  else if (pName == "bool")
    pOut = AnimatorParameterType::Bool;
  else if (pName == "int")
    pOut = AnimatorParameterType::Int;
  else if (pName == "float")
    pOut = AnimatorParameterType::Float;
  else
    return false;
  return true;
}

// Takes three forms: ["armed"] tests for non-zero, ["armed", false] fits bools only, and ["speed",
// ">", 0.5] fits ints and floats. Other shapes are errors, such as a comparison on a trigger.
bool ParseCondition(const AnimatorController& c, const json& j, AnimatorCondition& out, std::string& err) {
  if (!j.is_array() || j.empty() || !j[0].is_string()) {
    err = "a condition must be [parameter], [parameter, false] or [parameter, op, number]";
    return false;
  }
  const std::string param = j[0].get<std::string>();
  out.parameter = c.FindParameter(param);
  if (out.parameter < 0) {
    err = "condition on unknown parameter '" + param + "'";
    return false;
  }
  const AnimatorParameterType type = c.parameters[static_cast<size_t>(out.parameter)].type;
  const bool flag = type == AnimatorParameterType::Trigger || type == AnimatorParameterType::Bool;
  if (j.size() == 1) {
    out.mode = ConditionMode::If;
  } else if (j.size() == 2 && j[1].is_boolean() && type == AnimatorParameterType::Bool) {
    out.mode = j[1].get<bool>() ? ConditionMode::If : ConditionMode::IfNot;
  } else if (j.size() == 3 && j[1].is_string() && j[2].is_number() && !flag) {
    const std::string op = j[1].get<std::string>();
    if (op == "==")
      out.mode = ConditionMode::Equals;
    else if (op == "!=")
      out.mode = ConditionMode::NotEqual;
    else if (op == ">")
      out.mode = ConditionMode::Greater;
    else if (op == "<")
      out.mode = ConditionMode::Less;
    else {
      err = "unknown comparison '" + op + "' on '" + param + "'";
      return false;
    }
    out.threshold = j[2].get<float>();
  } else {
    err = "condition " + j.dump() + " does not fit the type of '" + param + "'";
    return false;
  }
  return true;
}

}  // namespace

// The index is also the parameter's position in Animator's value list; -1 means not found.
int32_t AnimatorController::FindParameter(std::string_view pName) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == pName) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t AnimatorController::FindState(std::string_view pName) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == pName) return static_cast<int32_t>(i);
  }
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view pName, std::string_view pText,
                                                              std::string* pError) {
  auto fail = [&](const std::string& what) -> std::shared_ptr<AnimatorController> {
    if (pError) *pError = what;
    return nullptr;
  };
  json doc;
  std::string parseError;
  if (!ParseJsonObject(pText, doc, &parseError, "not a JSON object")) return fail(parseError);
  auto c = std::make_shared<AnimatorController>();
  // Only the last part of a path is kept: "npc/guard" becomes "guard".
  const size_t slash = pName.find_last_of('/');
  c->name = std::string(slash == std::string_view::npos ? pName : pName.substr(slash + 1));

  if (doc.contains("parameters")) {
    if (!doc["parameters"].is_object()) return fail("'parameters' must be an object of name: type");
    // nlohmann::json keeps object members sorted by name, so parameter indices follow that order
    // and not the order in the file.
    for (const auto& [name, v] : doc["parameters"].items()) {
      AnimatorParameter p;
      p.name = name;
      // Accepts "float" or {"type": "float", "default": 1.5}. An object without a type gives null
      // here, which fails the string test below.
      const json& type = v.is_object() ? v.value("type", json()) : v;
      if (!type.is_string() || !ParseType(type.get<std::string>(), p.type)) {
        return fail("parameter '" + name + "' needs a type: trigger, bool, int or float");
      }
      if (v.is_object() && v.contains("default")) {
        const json& d = v["default"];
        if (d.is_boolean())
          p.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
        else if (d.is_number())
          p.defaultValue = d.get<float>();
        else
          return fail("parameter '" + name + "': 'default' must be a number or a bool");
        if (p.type == AnimatorParameterType::Int) {
          // The cast below is undefined outside the int range. The limit is 2 to the power 31,
          // which a float holds exactly, unlike the largest int. The negated test also rejects
          // NaN.
          if (!(std::fabs(p.defaultValue) < 2147483648.0f)) {
            return fail("parameter '" + name + "': 'default' is out of the range of an int");
          }
          // Drops the fraction, so 2.7 starts as 2 and -2.7 as -2, and conditions compare against
          // the same number that GetInteger returns.
          p.defaultValue = static_cast<float>(static_cast<int32_t>(p.defaultValue));
        }
      }
      // A trigger starts unset whatever default the file gives.
      if (p.type == AnimatorParameterType::Trigger) p.defaultValue = 0;
      c->parameters.push_back(std::move(p));
    }
  }

  // Animator enters a state as soon as it gets the controller, so there must be one to enter.
  if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty()) {
    return fail("expected \"states\": [...] with at least one state");
  }
  for (const json& s : doc["states"]) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
      return fail("a state needs a \"name\"");
    AnimatorState state;
    state.name = s["name"].get<std::string>();
    // FindState returns the first match, so a second state of the same name could not be reached
    // by name.
    if (c->FindState(state.name) >= 0) return fail("two states are named '" + state.name + "'");
    if (s.contains("clip")) {
      if (!s["clip"].is_string()) return fail("state '" + state.name + "': 'clip' must be a clip name");
      state.clipName = s["clip"].get<std::string>();
      state.clip =
          AnimationClip::Load(state.clipName);  // a missing clip logs once and leaves the bones at rest
    }
    // value() throws when the key exists with another type, so the type is tested first.
    if (s.contains("speed") && !s["speed"].is_number())
      return fail("state '" + state.name + "': 'speed' must be a number");
    state.speed = s.value("speed", 1.0f);
    c->states.push_back(std::move(state));
  }
  if (doc.contains("entry")) {
    // The index is stored and tested in one expression. An unknown name leaves -1 in a controller
    // that is then discarded.
    if (!doc["entry"].is_string() || (c->entryState = c->FindState(doc["entry"].get<std::string>())) < 0) {
      return fail("'entry' must name a state");
    }
  }

  if (doc.contains("transitions")) {
    if (!doc["transitions"].is_array()) return fail("'transitions' must be a list");
    for (const json& t : doc["transitions"]) {
      if (!t.is_object() || !t.contains("from") || !t["from"].is_string() || !t.contains("to") ||
          !t["to"].is_string()) {
        return fail("a transition needs \"from\" and \"to\" state names");
      }
      AnimatorTransition tr;
      const std::string from = t["from"].get<std::string>(), to = t["to"].get<std::string>();
      // "Any" is reserved as a source and stored as -1. An unknown name also gives -1, which is
      // why the test below compares the text as well.
      tr.from = from == "Any" ? -1 : c->FindState(from);
      tr.to = c->FindState(to);
      if ((tr.from < 0 && from != "Any") || tr.to < 0) {
        return fail("transition " + from + " -> " + to + " names an unknown state");
      }
      const std::string what = "transition " + from + " -> " + to + ": ";
      if (t.contains("duration") && !t["duration"].is_number())
        return fail(what + "'duration' must be a number");
      // In seconds, 0.1 when left out. A negative value becomes 0, which Enter treats as a cut
      // without a fade.
      tr.duration = std::max(0.0f, t.value("duration", 0.1f));
      if (t.contains("exitTime")) {
        if (!t["exitTime"].is_number()) return fail(what + "'exitTime' must be a number");
        tr.hasExitTime = true;
        tr.exitTime = t["exitTime"].get<float>();
      }
      if (t.contains("canTransitionToSelf") && !t["canTransitionToSelf"].is_boolean()) {
        return fail(what + "'canTransitionToSelf' must be true or false");
      }
      // Animator looks at this only for transitions from "Any".
      tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
      if (t.contains("when")) {
        if (!t["when"].is_array()) return fail(what + "'when' must be a list of conditions");
        for (const json& cj : t["when"]) {
          AnimatorCondition cond;
          std::string err;
          if (!ParseCondition(*c, cj, cond, err)) return fail(what + err);
          tr.conditions.push_back(cond);
        }
      }
      // With neither, the transition would qualify at every test and fire at the first chance.
      if (tr.conditions.empty() && !tr.hasExitTime) return fail(what + "needs a condition or an exit time");
      // Taken before the push, so it is the slot this transition is about to get. Indices stay
      // valid when the vector grows, which pointers would not. The lists keep the file's order, so
      // an earlier transition takes precedence over a later one in the same list.
      const int32_t index = static_cast<int32_t>(c->transitions.size());
      if (tr.from < 0)
        c->anyStateTransitions.push_back(index);
      else
        c->states[static_cast<size_t>(tr.from)].transitions.push_back(index);
      c->transitions.push_back(std::move(tr));
    }
  }
  return c;
}

ControllerPtr AnimatorController::Load(std::string_view pName) {
  return kCache.Get(pName);
}

}  // namespace engine
