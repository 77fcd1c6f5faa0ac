/*
 * Counts the group's active important props at wake; their breaks lower the count, and reaching
 * zero breaks every listed prop still whole.
 */
#include "game/targets/BreakableParent.h"

#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/targets/Breakable.h"

void BreakableParent::Reflect(engine::Reflector& r) {
  r.Enum("breakableType", breakableType, kBreakableTypesNames);
}

void BreakableParent::Awake() {
  std::vector<Breakable*> found;
  object().GetComponentsInChildren<Breakable>(found, true);
  _breakables.clear();
  _hp = 0;
  for (Breakable* b : found) {
    if (!IsActiveBelow(b->object(), object())) continue;
    _breakables.emplace_back(b);
    if (b->important) ++_hp;
  }
}

void BreakableParent::TakeDamage() {
  --_hp;
  // Two important props take the count 2, 1, 0. The prop whose break calls this is already marked
  // broken, so the sweep skips it.
  if (_hp <= 0) BreakChildrens();
}

void BreakableParent::BreakChildrens() {
  // Copy the handles first: a prop's break may itself reach back into this group.
  const std::vector<engine::Ref<Breakable>> props = _breakables;
  for (const auto& ref : props) {
    if (Breakable* b = ref.Get()) b->Break();
  }
}
