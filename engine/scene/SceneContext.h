#pragma once
// The scene's part of a run: the handle table, the caches of design data, the frame timing, the
// shared random source and the world, made and installed together. The engine context holds one (so
// the whole engine comes up and goes down in one place); a test or a tool that needs only the scene
// (loading scenes and templates, the asset check, the loaders' fuzz targets) makes this lighter one
// on its own.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Installed.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace engine {

/// Owns and installs `HandleTable::Current()`, the state of every `SceneSlot` (the asset caches of the
/// libraries: parsed documents, meshes, materials, textures, clips, controllers, level lists, looks),
/// `Time::Current()`, `Random::Shared()` (seeded with `seed`) and `World::Current()` from construction
/// to destruction; time starts at zero and nothing is cached. Destruction clears the world (its destroy
/// handlers run with every service still there), removes it, drops the caches and then the handle
/// table, so every object releases its handle into the table it came from. One at a time; main thread
/// only.
class SceneContext : public Installed<SceneContext> {
 public:
  explicit SceneContext(uint64_t seed = 1);
  ~SceneContext();
  SceneContext(const SceneContext&) = delete;
  SceneContext& operator=(const SceneContext&) = delete;

  World& world() { return *world_; }
  Time& time() { return time_; }
  Random& random() { return random_; }
  HandleTable& handles() { return handles_; }

  /// The state of slot `index` (SceneSlot's accessor).
  void* slotState(size_t index) const;

 private:
  HandleTable handles_;
  std::vector<std::shared_ptr<void>> slots_;
  Time time_;
  Random random_;
  std::unique_ptr<World> world_;
};

}  // namespace engine
