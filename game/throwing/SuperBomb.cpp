#include "game/throwing/SuperBomb.h"

#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/throwing/Blast.h"

void SuperBomb::Reflect(engine::Reflector& r) {
  Breakable::Reflect(r);
  r.Field("explosionForce", explosionForce);
  r.Field("explosionRadius", explosionRadius);
  r.Field("damage", damage);
}

void SuperBomb::Awake() {
  Breakable::Awake();
  _transform = &node();
}

void SuperBomb::Break() {
  // A second break (the group's collapse that this break set off, or a later blast reaching a
  // collider of it) must not blow up again: a chain of kegs would otherwise never settle.
  const bool firstBreak = !_broke;
  Breakable::Break();
  if (!firstBreak) return;
  // The base break switched this prop's colliders off: the blast leaves it alone but pushes its pieces.
  throwing::Blast(object().name(), _transform->position(), damage, explosionForce, explosionRadius);
}

void RegisterSuperBomb() {
  engine::RegisterComponent<SuperBomb>("SuperBomb");
}
