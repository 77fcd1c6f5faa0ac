#pragma once
// Internal to engine/scene: the world's cache of loaded template prototypes.
#include <map>
#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

struct World::TemplateCache {
  std::map<std::string, Ref<SceneObject>, std::less<>> prototypes;
  std::vector<std::string> loading;  ///< templates being loaded, to find cycles
};

}  // namespace engine
