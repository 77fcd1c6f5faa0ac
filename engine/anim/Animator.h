#pragma once
// Plays an AnimatorController on a skeleton: the bones are `root` (its own object when empty) and
// every node below it, in hierarchy order. Tracks find their bone by name (the first such node) or
// by index into that list. Each frame the current state's clip is sampled onto the bones' local
// positions and rotations, blended with the previous state's during a cross-fade; a bone that no
// playing clip animates keeps the pose it had when the animator bound the skeleton.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class SceneObject;

class Animator : public Component {
 public:
  std::string controllerName;  ///< asset name ("controller" in data)
  Ref<SceneObject> root;       ///< top of the skeleton; empty: this object
  float speed = 1.0f;

  /// Raised with the state's name each time a state is entered (the entry state included).
  Event<const std::string&> onStateEntered;

  void Reflect(Reflector& r) override;
  void Awake() override;
  /// Advances by the frame's scaled time.
  void Update() override;

  /// Loads and plays the controller `pName` from its entry state with its parameters at their
  /// defaults. An unknown name logs and leaves the current controller in place.
  void SetController(std::string_view pName);
  void SetController(ControllerPtr pController);
  const AnimatorController* controller() const { return _controller.get(); }

  // Parameters. Setting an unknown name (or one of another type) logs a warning and does nothing.
  void SetTrigger(std::string_view pName);
  void ResetTrigger(std::string_view pName);
  void SetBool(std::string_view pName, bool pValue);
  void SetInteger(std::string_view pName, int32_t pValue);
  void SetFloat(std::string_view pName, float pValue);
  bool GetBool(std::string_view pName) const;  ///< also true for a trigger that is set
  int32_t GetInteger(std::string_view pName) const;
  float GetFloat(std::string_view pName) const;

  /// The state playing (the destination while cross-fading); empty without a controller.
  const std::string& currentStateName() const;
  /// Play time of the current state over its clip's length.
  float normalizedTime() const;
  bool IsInTransition() const { return _fadeDuration > 0; }
  /// Jumps to `pState` at once (no fade); false for an unknown state.
  bool Play(std::string_view pState, float pNormalizedTime = 0);

  /// Re-reads the skeleton below `root` and takes its current pose as the rest pose. O(bones).
  void Rebind();
  /// Advances the state machine by `pDeltaTime` seconds (times `speed`) and writes the pose.
  /// O(bones + keys log keys); allocates nothing once each clip has been bound.
  void Evaluate(float pDeltaTime);
  /// The bones in hierarchy order (what track indices refer to).
  const std::vector<Ref<SceneObject>>& bones() const { return _bones; }

 private:
  struct Binding {
    std::vector<int32_t> trackBone;  // per track: bone index or -1
  };
  int32_t ParamIndex(std::string_view pName, AnimatorParameterType pType, const char* pWhat) const;
  bool ConditionsHold(const AnimatorTransition& pTransition) const;
  bool TryTransitions();
  void Enter(int32_t pState, float pFade);
  const Binding& BindingOf(const AnimationClip& pClip);
  void SampleInto(int32_t pState, float pTime, std::vector<Vec3>& pPos, std::vector<Quat>& pRot);
  void WritePose();

  ControllerPtr _controller;
  std::vector<float> _values;  // parameter values, by parameter index
  int32_t _state = -1;
  float _time = 0;
  int32_t _previous = -1;
  float _previousTime = 0;
  float _fadeDuration = 0;
  float _fadeElapsed = 0;
  bool _bound = false;
  std::vector<Ref<SceneObject>> _bones;
  std::unordered_map<std::string, int32_t> _boneByName;
  std::vector<Vec3> _restPos, _posA, _posB;
  std::vector<Quat> _restRot, _rotA, _rotB;
  std::unordered_map<const AnimationClip*, Binding> _bindings;
};

}  // namespace engine
