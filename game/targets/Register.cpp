/*
 * Ties each prop component class to the type name given as a string, which loaded data must match
 * exactly.
 */
#include "game/targets/Register.h"

#include "engine/scene/Component.h"
#include "game/targets/Breakable.h"
#include "game/targets/BreakableParent.h"
#include "game/targets/BreakableShatter.h"

void RegisterTargets() {
  engine::RegisterComponent<Breakable>("Breakable");
  engine::RegisterComponent<BreakableParent>("BreakableParent");
  engine::RegisterComponent<BreakableShatter>("BreakableShatter");
}
