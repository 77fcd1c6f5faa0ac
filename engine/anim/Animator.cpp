/*
 * Runs a controller's state machine and writes the resulting pose to the bones. Each step advances
 * the play times and the fade, tries transitions, then samples the current state, and during a
 * fade the previous one, into buffers that start from the rest pose. States, parameters and bones
 * are referred to by index, so the value list must match the controller's parameters and the clip
 * bindings must match the bone list. The skeleton is bound at the first evaluation unless Rebind
 * was called before.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Trigger:
      return "trigger";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Float:
      return "float";
  }
  return "?";
}

// A parent comes before its children, depth first. This order gives the bones the indices that
// clip tracks refer to, so changing it would move indexed tracks to other bones.
void CollectBones(SceneObject& pObject, std::vector<Ref<SceneObject>>& pOut) {
  pOut.emplace_back(&pObject);
  for (Node* child : pObject.node().children()) CollectBones(child->object(), pOut);
}

}  // namespace

void Animator::Reflect(Reflector& r) {
  r.Field("controller", controllerName);
  r.Field("root", root);
  r.Field("speed", speed);
}

void Animator::Awake() {
  if (!controllerName.empty() && !_controller) SetController(controllerName);
}

void Animator::Update() {
  Evaluate(Time::Current().deltaTime);
}

void Animator::SetController(std::string_view pName) {
  ControllerPtr c = AnimatorController::Load(pName);
  if (!c) {
    Log::Warning("Animator on '" + object().Path() + "': controller '" + std::string(pName) +
                 "' could not be loaded; keeping the current one");
    return;
  }
  controllerName = std::string(pName);
  SetController(std::move(c));
}

// Parameter values are filled in before Enter, because Enter raises onStateEntered and a listener
// may already read or set parameters. A null controller leaves the animator idle. The skeleton and
// its rest pose stay bound.
void Animator::SetController(ControllerPtr pController) {
  _controller = std::move(pController);
  _values.clear();
  _state = -1;
  _previous = -1;
  _fadeDuration = _fadeElapsed = 0;
  _time = _previousTime = 0;
  if (!_controller) return;
  for (const AnimatorParameter& p : _controller->parameters) _values.push_back(p.defaultValue);
  Enter(_controller->entryState, 0);
}

int32_t Animator::ParamIndex(std::string_view pName, AnimatorParameterType pType, const char* pWhat) const {
  const int32_t i = _controller ? _controller->FindParameter(pName) : -1;
  // pWhat is more than log text: the exact word "GetBool" lets a trigger be read as a bool, while
  // SetBool on a trigger is still refused.
  const bool flagQuery =
      pType == AnimatorParameterType::Bool && i >= 0 &&
      _controller->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger &&
      std::string_view(pWhat) == "GetBool";
  if (i < 0 || (_controller->parameters[static_cast<size_t>(i)].type != pType && !flagQuery)) {
    Log::Warning("Animator on '" + object().Path() + "': " + pWhat + " names no " + TypeName(pType) +
                 " parameter '" + std::string(pName) + "'");
    return -1;
  }
  return i;
}

void Animator::SetTrigger(std::string_view pName) {
  if (int32_t i = ParamIndex(pName, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0)
    _values[static_cast<size_t>(i)] = 1;
}
void Animator::ResetTrigger(std::string_view pName) {
  if (int32_t i = ParamIndex(pName, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0)
    _values[static_cast<size_t>(i)] = 0;
}
void Animator::SetBool(std::string_view pName, bool pValue) {
  if (int32_t i = ParamIndex(pName, AnimatorParameterType::Bool, "SetBool"); i >= 0)
    _values[static_cast<size_t>(i)] = pValue ? 1.0f : 0.0f;
}
void Animator::SetInteger(std::string_view pName, int32_t pValue) {
  // Ints share the float storage, which holds whole numbers exactly up to 16,777,216 either side
  // of zero.
  if (int32_t i = ParamIndex(pName, AnimatorParameterType::Int, "SetInteger"); i >= 0)
    _values[static_cast<size_t>(i)] = static_cast<float>(pValue);
}
void Animator::SetFloat(std::string_view pName, float pValue) {
  if (int32_t i = ParamIndex(pName, AnimatorParameterType::Float, "SetFloat"); i >= 0)
    _values[static_cast<size_t>(i)] = pValue;
}
bool Animator::GetBool(std::string_view pName) const {
  const int32_t i = ParamIndex(pName, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && _values[static_cast<size_t>(i)] != 0;
}
int32_t Animator::GetInteger(std::string_view pName) const {
  const int32_t i = ParamIndex(pName, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? static_cast<int32_t>(_values[static_cast<size_t>(i)]) : 0;
}
float Animator::GetFloat(std::string_view pName) const {
  const int32_t i = ParamIndex(pName, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? _values[static_cast<size_t>(i)] : 0.0f;
}

const std::string& Animator::currentStateName() const {
  static const std::string kNone;
  return _controller && _state >= 0 ? _controller->states[static_cast<size_t>(_state)].name : kNone;
}

float Animator::normalizedTime() const {
  if (!_controller || _state < 0) return 0;
  const ClipPtr& clip = _controller->states[static_cast<size_t>(_state)].clip;
  // The time is not wrapped, so a looping 2 s clip gives 2.5 after 5 s. A state without a clip
  // counts as 1 s long.
  return _time / (clip ? clip->length : 1.0f);
}

bool Animator::Play(std::string_view pState, float pNormalizedTime) {
  const int32_t s = _controller ? _controller->FindState(pState) : -1;
  if (s < 0) return false;
  _previous = -1;
  _fadeDuration = _fadeElapsed = 0;
  Enter(s, 0);
  const ClipPtr& clip = _controller->states[static_cast<size_t>(s)].clip;
  // Set after Enter, which resets the time to 0. A value of 0.5 on a 2 s clip starts it at 1 s.
  _time = pNormalizedTime * (clip ? clip->length : 1.0f);
  return true;
}

void Animator::Rebind() {
  _bones.clear();
  _boneByName.clear();
  // The bindings hold indices into the old bone list and must go with it.
  _bindings.clear();
  SceneObject* top = root.Get() ? root.Get() : &object();
  CollectBones(*top, _bones);
  const size_t n = _bones.size();
  _restPos.resize(n);
  _restRot.resize(n);
  for (size_t i = 0; i < n; ++i) {
    SceneObject* b = _bones[i].Get();
    _restPos[i] = b->node().localPosition();
    _restRot[i] = b->node().localRotation();
    _boneByName.emplace(b->name(), static_cast<int32_t>(i));  // the first bone of a name wins
  }
  _posA.resize(n);
  _posB.resize(n);
  _rotA.resize(n);
  _rotB.resize(n);
  _bound = true;
  // Every clip the controller can play is bound with the skeleton: a state entered later (a fall,
  // a get-up) finds its binding made and allocates nothing.
  if (_controller)
    for (const AnimatorState& s : _controller->states)
      if (s.clip) BindingOf(*s.clip);
}

// Cached per clip, so a missing bone is reported when the clip is bound and not on each frame. The
// returned reference survives later insertions, as unordered_map does not move its elements.
const Animator::Binding& Animator::BindingOf(const AnimationClip& pClip) {
  auto it = _bindings.find(&pClip);
  if (it != _bindings.end()) return it->second;
  Binding b;
  for (const BoneTrack& t : pClip.tracks) {
    int32_t bone = -1;
    if (t.index >= 0) {
      bone = t.index < static_cast<int32_t>(_bones.size()) ? t.index : -1;
    } else if (auto f = _boneByName.find(t.bone); f != _boneByName.end()) {
      bone = f->second;
    }
    if (bone < 0) {
      Log::Warning("Animator on '" + object().Path() + "': clip '" + pClip.name + "' animates bone '" +
                   (t.index >= 0 ? std::to_string(t.index) : t.bone) + "', which the skeleton does not have");
    }
    b.trackBone.push_back(bone);
  }
  return _bindings.emplace(&pClip, std::move(b)).first->second;
}

void Animator::SampleInto(int32_t pState, float pTime, std::vector<Vec3>& pPos, std::vector<Quat>& pRot) {
  // Starting from the rest pose resets the bones this clip does not animate; without it they would
  // keep what was last sampled into the buffer. The buffers already have this size, so the copy
  // reuses their memory.
  pPos = _restPos;
  pRot = _restRot;
  const ClipPtr& clip = _controller->states[static_cast<size_t>(pState)].clip;
  if (!clip) return;
  const float t = clip->WrapTime(pTime);
  const Binding& b = BindingOf(*clip);
  for (size_t i = 0; i < clip->tracks.size(); ++i) {
    const int32_t bone = b.trackBone[i];
    if (bone < 0) continue;
    const BoneTrack& track = clip->tracks[i];
    if (!track.position.empty()) pPos[static_cast<size_t>(bone)] = AnimationClip::Sample(track.position, t);
    if (!track.rotation.empty())
      pRot[static_cast<size_t>(bone)] = Euler(AnimationClip::Sample(track.rotation, t));
  }
}

// All conditions must hold. An empty list holds too, which lets a transition with only an exit
// time fire.
bool Animator::ConditionsHold(const AnimatorTransition& pTransition) const {
  for (const AnimatorCondition& c : pTransition.conditions) {
    const float v = _values[static_cast<size_t>(c.parameter)];
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If:
        ok = v != 0;
        break;
      case ConditionMode::IfNot:
        ok = v == 0;
        break;
      case ConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case ConditionMode::NotEqual:
        ok = v != c.threshold;
        break;
      case ConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case ConditionMode::Less:
        ok = v < c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Fires at most one transition per call. Those from any state are tried first and can interrupt a
// running fade. Within each list the earliest one that qualifies wins.
bool Animator::TryTransitions() {
  auto fire = [&](const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
      // Cleared before Enter, so a trigger set again by an onStateEntered listener is not lost.
      // Triggers that this transition does not name stay set.
      if (_controller->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger) {
        _values[static_cast<size_t>(c.parameter)] = 0;  // a trigger is used up by the transition it fires
      }
    }
    Enter(t.to, t.duration);
  };
  for (int32_t i : _controller->anyStateTransitions) {
    const AnimatorTransition& t = _controller->transitions[static_cast<size_t>(i)];
    if (t.to == _state && !t.canTransitionToSelf) continue;
    // Measured on the unwrapped time: 1.5 means one and a half plays of the current clip.
    if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
    if (!ConditionsHold(t)) continue;
    fire(t);
    return true;
  }
  // A state's own transitions wait until the cross-fade into it has finished.
  if (_fadeDuration > 0) return false;
  for (int32_t i : _controller->states[static_cast<size_t>(_state)].transitions) {
    const AnimatorTransition& t = _controller->transitions[static_cast<size_t>(i)];
    if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
    if (!ConditionsHold(t)) continue;
    fire(t);
    return true;
  }
  return false;
}

// Only two states are blended: if a fade is interrupted, the state being faded in becomes the
// source and the older one is dropped. A fade duration above 0 goes with a valid _previous, which
// Evaluate relies on when it uses _previous as an index.
void Animator::Enter(int32_t pState, float pFade) {
  if (pFade > 0 && _state >= 0) {
    _previous = _state;
    _previousTime = _time;
    _fadeDuration = pFade;
    _fadeElapsed = 0;
  } else {
    _previous = -1;
    _fadeDuration = _fadeElapsed = 0;
  }
  _state = pState;
  _time = 0;
  onStateEntered.Raise(_controller->states[static_cast<size_t>(pState)].name);
}

void Animator::Evaluate(float pDeltaTime) {
  if (!_controller || _state < 0) return;
  if (!_bound) Rebind();
  const float dt = pDeltaTime * speed;
  _time += dt * _controller->states[static_cast<size_t>(_state)].speed;
  if (_fadeDuration > 0) {
    _previousTime += dt * _controller->states[static_cast<size_t>(_previous)].speed;
    // The fade follows the animator's speed but not the state's: at speed 2 a 0.2 s fade takes 0.1
    // s.
    _fadeElapsed += dt;
    if (_fadeElapsed >= _fadeDuration) {
      _fadeDuration = _fadeElapsed = 0;
      _previous = -1;
    }
  }
  // Comes after a finished fade has been closed, so the state's own transitions can fire in the
  // same step, and before the pose is written, so a newly entered state is sampled at once.
  TryTransitions();
  WritePose();
}

void Animator::WritePose() {
  SampleInto(_state, _time, _posA, _rotA);
  const bool fading = _fadeDuration > 0 && _previous >= 0;
  float w = 1;
  if (fading) {
    SampleInto(_previous, _previousTime, _posB, _rotB);
    // 0.05 s into a 0.2 s fade gives 0.25: a quarter of the new state and three quarters of the
    // old.
    w = Clamp01(_fadeElapsed / _fadeDuration);
  }
  for (size_t i = 0; i < _bones.size(); ++i) {
    SceneObject* b = _bones[i].Get();
    // A bone whose object is gone is skipped; its slot stays, so the indices of the others remain
    // right.
    if (!b) continue;
    if (fading) {
      b->node().SetLocalPose(glm::mix(_posB[i], _posA[i], w), Slerp(_rotB[i], _rotA[i], w));
    } else {
      b->node().SetLocalPose(_posA[i], _rotA[i]);
    }
  }
}

}  // namespace engine
