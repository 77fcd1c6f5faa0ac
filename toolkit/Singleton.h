#pragma once
// The toolkit's singleton kind for scene components: one registered instance per type, found in the
// loaded scenes or created on demand, with per-type modes. A type picks its modes by declaring
//   static constexpr BrellowTools::SingletonAttribute singletonAttribute{...};
// and otherwise behaves as (Enable, Ignore, Enable, Component).
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace BrellowTools {

enum class DontDestroyOnLoadMode { Enable = 0, Disable = 1 };
enum class MultipleInstanceMode { Replace = 0, Ignore = 1 };
enum class AutoCreateMode { Enable = 0, Disable = 1 };
enum class DestroyMode { Component = 0, SceneObject = 1 };

/// The four modes of a singleton type, in declaration order.
struct SingletonAttribute {
  DontDestroyOnLoadMode dontDestroyOnLoad = DontDestroyOnLoadMode::Enable;
  MultipleInstanceMode multipleInstance = MultipleInstanceMode::Ignore;
  AutoCreateMode autoCreate = AutoCreateMode::Enable;
  DestroyMode destroy = DestroyMode::Component;

  constexpr DontDestroyOnLoadMode DontDestroyOnLoad() const { return dontDestroyOnLoad; }
  constexpr MultipleInstanceMode MultipleInstance() const { return multipleInstance; }
  constexpr AutoCreateMode AutoCreate() const { return autoCreate; }
  constexpr DestroyMode Destroy() const { return destroy; }
};

namespace detail {
template <class T>
concept HasSingletonAttribute = requires {
  T::singletonAttribute;
};
template <class T>
concept HasSingletonName = requires {
  T::singletonTypeName;
};

/// Setters of every singleton type's quit flag (filled as types first register).
std::vector<void (*)()>& QuitHooks();
}  // namespace detail

/// Tells every singleton type that the app is quitting: from now on no instance is created.
void NotifyApplicationQuit();

/// Base of a toolkit singleton component T (CRTP). Each T has its own static registration.
/// A subclass that overrides Awake or OnDestroy calls the base's first.
template <class T>
class Singleton : public engine::Component {
 public:
  /// The app is quitting: `Instance` creates nothing any more.
  static inline bool onApplicationQuit = false;

  /// The registered instance, registering the first live one of the loaded scenes or creating one
  /// (when the type allows it) if none is registered. Null after quitting when none is left.
  static T* Instance() { return instance(); }

  /// Registers with `pNewcomer` (may be null) on `pObject` (may be null), creating a component when
  /// none is found whatever the type's auto-create mode.
  static void Instantiate(T* pNewcomer, engine::SceneObject* pObject) {
    InstantiateInternal(pNewcomer, pObject, true);
  }

  /// Destroys the registered instance: its whole scene object (`pWholeObject`) or only the component.
  /// The registration clears when the destruction takes effect.
  static void Uninstantiate(bool pWholeObject) {
    if (T* t = _instance.Get()) DestroyOne(*t, pWholeObject);
  }

  /// The modes of T.
  static constexpr SingletonAttribute Attribute() {
    if constexpr (detail::HasSingletonAttribute<T>)
      return T::singletonAttribute;
    else
      return SingletonAttribute{};
  }
  /// The name given to an object created for T: its full type name.
  static std::string TypeName() {
    if constexpr (detail::HasSingletonName<T>)
      return std::string(T::singletonTypeName);
    else
      return typeid(T).name();
  }

  /// Hook with no caller, for subclasses.
  virtual void OnInstantiate() {}
  /// Called when the registered instance is destroyed.
  virtual void OnUninstantiate() {}

  void Awake() override {
    HookQuit();
    if (_instance.Get() != static_cast<T*>(this)) InstantiateInternal(static_cast<T*>(this), nullptr, false);
  }
  void OnDestroy() override {
    if (_instance.Get() == static_cast<T*>(this)) {
      OnUninstantiate();
      _instance.Reset();
    }
  }

 protected:
  /// The registered instance, after registering one if none is live (not forced).
  static T* instance() {
    if (!_instance.Get()) InstantiateInternal(nullptr, nullptr, false);
    return _instance.Get();
  }

 private:
  static inline engine::Ref<T> _instance;

  static void HookQuit() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    detail::QuitHooks().push_back([] { onApplicationQuit = true; });
  }

  static void DestroyOne(T& t, bool wholeObject) {
    engine::World& world = engine::World::Current();
    if (wholeObject)
      world.Destroy(&t.object());
    else
      world.Destroy(&t);
  }

  /// The first live T of the loaded scenes that is not on its way out.
  static T* FindLive() {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    for (T* t : world->FindAll<T>()) {
      if (!t->isDestroying() && !t->object().isDestroying()) return t;
    }
    return nullptr;
  }

  static void InstantiateInternal(T* pNewcomer, engine::SceneObject* pObject, bool pForce) {
    if (onApplicationQuit) return;
    constexpr SingletonAttribute attribute = Attribute();
    const bool wholeObject = attribute.destroy == DestroyMode::SceneObject;
    if (T* registered = _instance.Get();
        registered && !registered->isDestroying() && !registered->object().isDestroying()) {
      if (attribute.multipleInstance == MultipleInstanceMode::Ignore) {
        if (pNewcomer && pNewcomer != registered) DestroyOne(*pNewcomer, wholeObject);
        return;
      }
      if (pNewcomer == registered) return;
      // Replace: the old copy is marked for removal, so the search below no longer finds it.
      DestroyOne(*registered, wholeObject);
    }
    _instance.Reset();
    T* found = FindLive();
    if (!found && (pForce || attribute.autoCreate == AutoCreateMode::Enable)) {
      engine::World* world = engine::World::CurrentOrNull();
      if (!world) return;
      engine::SceneObject* host = pObject ? pObject : world->CreateObject(TypeName());
      // Claim before adding: the new component's Awake then finds itself registered.
      found = new T();
      _instance = found;
      host->AddComponentRaw(found, engine::TypeOf<T>());
    }
    _instance = found;
    if (found && attribute.dontDestroyOnLoad == DontDestroyOnLoadMode::Enable) {
      engine::SceneObject* root = &found->object();
      if (!root->node().parent()) engine::World::Current().DontDestroyOnLoad(root);
    }
  }
};

}  // namespace BrellowTools
