#pragma once

namespace engine {

/// Registers RigidBody, the collider kinds and the joints under their type names. Once at start-up.
void RegisterPhysics();

}  // namespace engine
