/*
 * Keeps a process-wide list of component types and gives each one a persistent object in the
 * current world.
 */
#include "toolkit/SingletonAutoInitialize.h"

#include <vector>

#include "engine/scene/World.h"

namespace BrellowTools {
namespace {
struct AutoType {
  std::string name;
  const engine::ComponentType* type;
};
std::vector<AutoType>& Types() {
  static std::vector<AutoType> types;
  return types;
}
}  // namespace

void SingletonAutoInitializeBase::RegisterType(std::string_view pFullName,
                                               const engine::ComponentType& pType) {
  for (const AutoType& t : Types()) {
    // Types are told apart by address, not name, so a repeat under another name keeps the first
    // name.
    if (t.type == &pType) return;
  }
  Types().push_back({std::string(pFullName), &pType});
}

void SingletonAutoInitializeBase::CreateAll() {
  engine::World& world = engine::World::Current();
  for (const AutoType& t : Types()) {
    bool exists = false;
    for (auto* c : world.FindAll<SingletonAutoInitializeBase>(true)) {
      // Only the exact type counts, and a component already being destroyed does not block a new
      // one.
      if (&c->type() == t.type && !c->isDestroying()) exists = true;
    }
    if (exists) continue;
    engine::SceneObject* host = world.CreateObject(t.name);
    // Marked before the component is added, so its Awake already runs on a kept object.
    world.DontDestroyOnLoad(host);
    host->AddComponentRaw(t.type->create(), *t.type);
  }
}

}  // namespace BrellowTools
