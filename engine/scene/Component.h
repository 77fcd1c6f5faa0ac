#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Object.h"

namespace engine {

class SceneObject;
class Node;
class Reflector;
class Component;
struct Contact;

/// Which per-frame callbacks a component type overrides; only those get a place in the world's lists.
enum CallbackBits : uint32_t { kCallUpdate = 1, kCallLateUpdate = 2, kCallFixedUpdate = 4 };

/// Run-time description of a component type: its registered name, a factory and its callbacks.
struct ComponentType {
  std::string name;
  Component* (*create)() = nullptr;
  uint32_t callbacks = 0;
};

/// Behaviour attached to a scene object. The world calls the lifecycle handlers:
/// Awake once (when the object is first active), OnEnable/OnDisable as it becomes live or not,
/// Start once before its first frame, Update / LateUpdate every frame, FixedUpdate in each physics
/// step, OnContact when its object begins touching another, OnDestroy when it is removed.
class Component : public Object {
 public:
  ~Component() override = default;

  SceneObject& object() const { return *owner_; }
  Node& node() const;
  const std::string& name() const;
  const ComponentType& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  /// Enables or disables this component; the world calls OnEnable/OnDisable when that changes
  /// whether it is live (enabled on an object active in the hierarchy).
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }
  /// Grows each time the component stops being live; routines use it to stop with their owner.
  uint32_t liveEpoch() const { return liveEpoch_; }
  /// Grows each time the object stops being active in the hierarchy or is destroyed; routines
  /// owned by this component stop when it changes (disabling only the component does not).
  uint32_t runEpoch() const { return runEpoch_; }

  /// The one field description of this type: loading, cloning and dumping all go through it.
  virtual void Reflect(Reflector&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnContact(const Contact&) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class World;
  friend class SceneObject;
  friend class Cloner;
  friend class SceneLoader;
  SceneObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;
  bool startQueued_ = false;
  uint32_t liveEpoch_ = 0;
  uint32_t runEpoch_ = 0;
  int32_t listIndex_[3] = {-1, -1, -1};
};

namespace detail {
template <typename T>
constexpr uint32_t CallbacksOf() {
  uint32_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kCallUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kCallLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kCallFixedUpdate;
  return bits;
}
}  // namespace detail

/// The type record of `T` (one per type, created on first use).
template <typename T>
ComponentType& TypeOf() {
  static ComponentType type{typeid(T).name(),
                            []() -> Component* {
                              if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                                return new T();
                              } else {
                                return nullptr;
                              }
                            },
                            detail::CallbacksOf<T>()};
  return type;
}

/// Looks a registered type up by name; nullptr when unknown.
const ComponentType* FindComponentType(std::string_view name);
void RegisterComponentType(ComponentType& type, std::string_view name);

/// Makes `T` loadable from data under `name`. Call once at start-up (each module's Register function).
template <typename T>
void RegisterComponent(std::string_view name) {
  RegisterComponentType(TypeOf<T>(), name);
}

}  // namespace engine
