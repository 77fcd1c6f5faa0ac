#pragma once
// What a library keeps for one run of the scene: its caches of design data (meshes, materials, clips,
// level lists...) and what its components share in the run (the safe areas' banner height), held by
// the scene context, so a new context starts from nothing read and nothing of an earlier one is left.
// The library declares the slot; the scene context makes its state.
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

namespace detail {
using SlotMaker = std::function<std::shared_ptr<void>()>;
/// Adds a kind of state that every scene context made from now on makes when it is made. Called by
/// the constructor of a slot declared at namespace scope (static initialisation, before any context).
size_t AddSceneSlot(SlotMaker make);
/// The state of slot `index` in the installed scene context; asserts that one is installed and was
/// made after the slot was declared.
void* SceneSlotState(size_t index);
}  // namespace detail

/// The state `T` a library keeps per scene context. Declare it once at namespace scope; each scene
/// context makes its own `T` (with `make`, or T's default constructor) when it is made, before its
/// world, and drops it after its world is gone. `Current()` is the installed context's: one load and an
/// index. Main thread only.
template <class T>
class SceneSlot {
 public:
  explicit SceneSlot(std::function<std::shared_ptr<T>()> make = [] { return std::make_shared<T>(); })
      : index_(detail::AddSceneSlot([make = std::move(make)]() -> std::shared_ptr<void> { return make(); })) {
  }
  SceneSlot(const SceneSlot&) = delete;
  SceneSlot& operator=(const SceneSlot&) = delete;

  /// The installed scene context's state; asserts that a scene context is installed.
  T& Current() const { return *static_cast<T*>(detail::SceneSlotState(index_)); }

 private:
  size_t index_;
};

}  // namespace engine
