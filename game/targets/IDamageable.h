#pragma once
#include "engine/core/Math.h"

/// What a thrown object needs from a character it hits: the character component implements this
/// next to being a component, and the thrown object finds it on the hit object or its nearest ancestor.
class IDamageable {
 public:
  virtual ~IDamageable() = default;
  /// Loses `pDamage` hit points from a hit whose impulse is `pForceVector`; may fall over.
  virtual void TakeDamage(float pDamage, engine::Vec3 pForceVector) = 0;
};
