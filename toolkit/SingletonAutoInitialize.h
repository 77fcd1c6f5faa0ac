#pragma once
// Singletons that exist before any scene: the app calls SingletonAutoInitializeBase::CreateAll()
// once, before it loads the first scene, and every registered type gets its own object, kept across
// scene loads, whose component claims the type's instance when it wakes.
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace BrellowTools {

class SingletonAutoInitializeBase : public engine::Component {
 public:
  /// Creates one object per registered type, named after the type's full name, with the type's
  /// component (which wakes at once), and keeps it across scene loads. Types already created in
  /// this world are skipped, so calling it twice is harmless. O(registered types).
  static void CreateAll();
  /// Adds a type to the list CreateAll walks (each module's Register function, once).
  static void RegisterType(std::string_view pFullName, const engine::ComponentType& pType);
};

/// Registers `T` for CreateAll under its full type name.
template <class T>
void RegisterAutoInitialize(std::string_view pFullName) {
  SingletonAutoInitializeBase::RegisterType(pFullName, engine::TypeOf<T>());
}

/// An auto-created singleton of type T: nothing is created on demand, `Instance` may be null.
template <class T>
class SingletonAutoInitialize : public SingletonAutoInitializeBase {
 public:
  static T* Instance() { return _instance.Get(); }
  /// A subclass that overrides Awake calls this first.
  void Awake() override { _instance = static_cast<T*>(this); }
  void OnDestroy() override {
    if (_instance.Get() == static_cast<T*>(this)) _instance.Reset();
  }

 protected:
  static T* instance() { return _instance.Get(); }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace BrellowTools
