#pragma once
// The scene's part of a run: the frame timing, the shared random source and the world, made and
// installed together. The engine context holds one (so the whole engine comes up and goes down in
// one place); a test or a tool that needs only the scene (loading scenes and templates, the scene
// fuzz target) makes this lighter one on its own.
#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace engine {

/// Owns and installs `Time::Current()`, `Random::Shared()` (seeded with `seed`) and `World::Current()`
/// from construction to destruction; time starts at zero. Destruction clears the world (its destroy
/// handlers run with time and random still there), then uninstalls. One at a time; main thread only.
class SceneContext {
 public:
  explicit SceneContext(uint64_t seed = 1);
  ~SceneContext();
  SceneContext(const SceneContext&) = delete;
  SceneContext& operator=(const SceneContext&) = delete;

  World& world() { return world_; }
  Time& time() { return time_; }
  Random& random() { return random_; }

 private:
  Time time_;
  Random random_;
  World world_;
};

}  // namespace engine
