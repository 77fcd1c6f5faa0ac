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
  // Copy the handles first: a prop's break may itself reach back into this group. The copies go
  // into kept lists, one per nesting of collapses, so a collapse allocates nothing.
  static std::vector<std::vector<engine::Ref<Breakable>>> copies;
  static size_t depth = 0;
  if (depth == copies.size()) copies.emplace_back();
  const size_t mine = depth++;
  copies[mine].assign(_breakables.begin(), _breakables.end());
  for (size_t i = 0; i < copies[mine].size(); ++i) {
    if (Breakable* b = copies[mine][i].Get()) b->Break();
  }
  --depth;
}
