#include "engine/scene/SceneContext.h"

#include <cassert>

namespace engine {

SceneContext::SceneContext(uint64_t seed) : random_(seed) {
  assert(!World::CurrentOrNull() && "one scene context at a time");
  Time::Install(time_);
  Installed<Random>::Install(random_);
  World::Install(world_);
}

SceneContext::~SceneContext() {
  world_.Clear();
  World::Uninstall(world_);
  Installed<Random>::Uninstall(random_);
  Time::Uninstall(time_);
}

}  // namespace engine
