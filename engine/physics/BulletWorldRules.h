#pragma once
// What every Bullet world of ours follows, the game's and the benchmarks' bare baseline alike: which
// pairs may form, how two materials combine and how a drag becomes Bullet's damping. Only the
// physics library's own source files include this.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

// Pairs form by layer matrix and only when at least one side can move: static and kinematic bodies
// never touch each other.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    return !(o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject());
  }
};

/// Bullet's contact-added callback (for objects flagged CF_CUSTOM_MATERIAL_CALLBACK): friction and
/// bounciness of two colliders combine as their average, per collider of a compound for our bodies,
/// per object for an object that is not ours.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1);

/// A drag d slows a body by 1 / (1 + d·dt) each step; Bullet's damping c by (1 − c)^dt.
inline float DragToDamping(float drag) {
  if (!(drag > 0)) return 0;
  const float dt = Time::kFixedDeltaTime;
  return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace engine
