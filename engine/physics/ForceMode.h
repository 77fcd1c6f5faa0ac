#pragma once

namespace engine {

/// How a force vector changes a body's velocity (dt is the fixed step, m the mass).
enum class ForceMode {
  Force,           ///< Δv = F·dt/m, spread over the next step
  Acceleration,    ///< Δv = a·dt, mass ignored
  Impulse,         ///< Δv = J/m, at once
  VelocityChange,  ///< Δv = v, at once, mass ignored
};

/// How a body is kept from passing through thin geometry when it moves fast.
enum class CollisionDetectionMode {
  Discrete,               ///< contacts only at the end of each step
  Continuous,             ///< swept against static and kinematic geometry
  ContinuousDynamic,      ///< swept against everything, moving bodies included
  ContinuousSpeculative,  ///< treated as ContinuousDynamic
};

}  // namespace engine
