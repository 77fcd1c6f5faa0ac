/*
 * Answers ray and sphere queries in three stages: flush the current PhysicsSystem, ask its world,
 * and turn raw hits (body user id and shape) back into Collider pointers with ColliderOf. A raw
 * hit for which ColliderOf gives null is not reported: the sphere query leaves it out, and the ray
 * starts again just beyond it, up to eight casts in all.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace engine {

SceneObject* RaycastHit::object() const {
  return collider ? &collider->object() : nullptr;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit) {
  PhysicsSystem& system = PhysicsSystem::Current();
  system.Flush();
  const Vec3 dir = SafeNormalize(direction);
  Vec3 from = origin;
  float travelled = 0;
  // Inside contact handlers a collider disabled by an earlier handler is still in the world until the
  // handlers finish: look past it.
  for (int attempt = 0; attempt < 8; ++attempt) {
    RayHit raw;
    if (!system.world().Raycast(from, dir, maxDistance - travelled, layerMask, raw)) return false;
    if (Collider* c = system.ColliderOf(raw.bodyUser, raw.shape)) {
      hit.point = raw.point;
      hit.normal = raw.normal;
      hit.distance = travelled + raw.distance;
      hit.collider = c;
      hit.rigidbody = c->attachedRigidbody();
      return true;
    }
    // The extra millimetre keeps the next cast from starting on the surface just passed. With an
    // unresolved hit at 2.0, the ray restarts 2.001 along with that much less range left, and a
    // collider found 0.5 further on is reported at distance 2.501.
    const float skip = raw.distance + 1e-3f;
    travelled += skip;
    from += dir * skip;
    if (travelled >= maxDistance) return false;
  }
  return false;
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask) {
  std::vector<Collider*> out;
  OverlapSphere(centre, radius, out, layerMask);
  return out;
}

void Physics::OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out,
                            uint32_t layerMask) {
  PhysicsSystem& system = PhysicsSystem::Current();
  system.Flush();
  static std::vector<ShapeHit> hits;  // main thread only, as the physics system is
  system.world().OverlapSphere(centre, radius, layerMask, hits);
  out.clear();
  for (const ShapeHit& h : hits)
    if (Collider* c = system.ColliderOf(h.bodyUser, h.shape)) out.push_back(c);
}

}  // namespace engine
