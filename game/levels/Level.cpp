#include "game/levels/Level.h"

#include <cmath>

#include "engine/core/Checked.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/levels/Room.h"
#include "game/targets/Breakable.h"

namespace {
/// Depth-first over the objects that are active themselves (an inactive object hides its subtree),
/// independent of how far the activation of a new copy has got while it wakes.
template <class Fn>
void WalkActive(engine::SceneObject& pObject, Fn&& pFn) {
  if (!pObject.activeSelf()) return;
  pFn(pObject);
  for (engine::Node* child : pObject.node().children()) WalkActive(child->object(), pFn);
}
}  // namespace

Room* Level::currentRoom() const {
  return _currentRoom.Get();
}

void Level::Reflect(engine::Reflector& r) {
  r.Field("breakPercentage", breakPercentage);
}

int32_t Level::CoinsFor(float pHitpoints) {
  // Rounds halves to the even neighbour (the default rounding mode); a prop's worth is never negative
  // and stops at the largest balance, whatever hit points a template gives it (1e30, NaN).
  return engine::SaturatingRound<int32_t>(pHitpoints / 6.0f, 0, engine::kInt32Max);
}

void Level::Awake() {
  _props.clear();
  _coins = 0;
  _currentRoom.Reset();
  WalkActive(object(), [this](engine::SceneObject& o) {
    std::vector<Breakable*> found;
    o.GetComponents(found);
    for (Breakable* b : found) {
      b->isInLevel = true;
      _coins = engine::SaturatingAdd(_coins, CoinsFor(b->hitpoints), 0);
      _props.emplace_back(b);
    }
    if (!_currentRoom) {
      if (Room* room = o.GetComponent<Room>()) _currentRoom = room;
    }
  });
}

void Level::SetupRoom(const engine::TexturePtr& pFloor, const engine::TexturePtr& pWalls,
                      const engine::TexturePtr& pCeiling) {
  if (Room* room = _currentRoom.Get())
    room->Setup(pFloor, pWalls, pCeiling);
  else
    engine::Log::Warning("level '" + object().name() + "' has no room shell to dress");
}

void Level::OutlineProps() {
  for (auto& ref : _props) {
    if (Breakable* b = ref.Get()) b->RedOutline();
  }
}
