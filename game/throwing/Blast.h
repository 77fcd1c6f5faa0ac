#pragma once
// The one blast shared by thrown explosives and exploding props.
#include <string_view>

#include "engine/core/Math.h"

namespace throwing {

/// Blows up at `pCentre`: a heavy haptic pulse, the explosion sound (as loud as `pDamage` is big),
/// then every collider overlapping the sphere of `pRadius` on any layer, in the physics engine's
/// order, is treated once: a prop on the collider's object takes `pDamage` and the push `pForce`, a
/// loose piece set on it is pushed, and a character on it or above it takes `pDamage` and falls,
/// pushed. A target with several colliders in the sphere is treated once per collider. A prop that
/// explodes when it breaks blows up inside this call, before the next collider. Writes an
/// "explosion" trace line named `pName` (damage, targets, and the colliders treated per prop and
/// character name) before treating anything. Returns how many colliders held a target.
int Blast(std::string_view pName, const engine::Vec3& pCentre, float pDamage, float pForce, float pRadius);

/// The explosion sound's volume for a blast of `pDamage`: 0 at 0.1 or less, 1 at 10 or more.
float ExplosionVolume(float pDamage);

}  // namespace throwing
