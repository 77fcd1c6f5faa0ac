#pragma once
// An animation state machine as data: assets/animators/NAME.json
//   {"parameters": {"Down": "trigger", "StopSitting": "bool", "RandomTauntIndex": "int",
//                   "Speed": {"type": "float", "default": 1}},
//    "entry": "Idle",
//    "states": [{"name": "Idle", "clip": "Characters/Idle", "speed": 1}, ...],
//    "transitions": [{"from": "Any", "to": "Fall", "when": [["Down"]], "duration": 0.1},
//                    {"from": "GetUp", "to": "Idle", "exitTime": 0.95, "duration": 0.25,
//                     "when": [["Freakout", false], ["RandomTauntIndex", "==", 1]]}]}
// A condition is [param] (trigger set / bool true), [param, false] (bool false), or
// [param, op, number] with op one of "==", "!=", ">", "<". "exitTime" is the state's normalized
// time (1 = the end of its clip's first play) from which the transition may fire. "duration" is
// the cross-fade in seconds. "from": "Any" transitions are checked first, from every state.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType : uint8_t { Trigger, Bool, Int, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0;  ///< bools and triggers: 0 or 1
};

enum class ConditionMode : uint8_t { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
  int32_t parameter = 0;  ///< index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int32_t from = -1;  ///< source state index; -1: any state
  int32_t to = 0;
  std::vector<AnimatorCondition> conditions;
  float duration = 0.1f;  ///< cross-fade seconds
  bool hasExitTime = false;
  float exitTime = 1.0f;             ///< normalized time of the source state
  bool canTransitionToSelf = false;  ///< any-state transitions only
};

struct AnimatorState {
  std::string name;
  std::string clipName;
  ClipPtr clip;  ///< null when the clip could not be loaded (the bones hold their rest pose)
  float speed = 1.0f;
  std::vector<int32_t> transitions;  ///< indices into the controller's transitions, in data order
};

/// An immutable state machine description, shared between animators.
class AnimatorController {
 public:
  std::string name;  ///< the last segment of the asset name ("Characters/Sitting" -> "Sitting")
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<int32_t> anyStateTransitions;
  int32_t entryState = 0;

  /// `assets/animators/NAME.json`, parsed once per scene context and cached there (its
  /// clips loaded with it); nullptr and one
  /// log line when missing or malformed. Main thread only.
  static std::shared_ptr<const AnimatorController> Load(std::string_view name);
  /// Parses controller JSON text; clips are loaded by name. nullptr and `error` set when invalid.
  static std::shared_ptr<AnimatorController> Parse(std::string_view name, std::string_view jsonText,
                                                   std::string* error = nullptr);

  /// Index of the parameter / state of that name, or -1. O(n).
  int32_t FindParameter(std::string_view pName) const;
  int32_t FindState(std::string_view pName) const;
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
