// Queries: rays, sphere overlaps and closest points, testing the object's layer against the mask.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

#include "engine/physics/ShapeBuilder.h"

namespace engine {

namespace {

// Queries test the object's layer against the query mask, one way only.
bool QueryAccepts(const btBroadphaseProxy* proxy, uint32_t mask) {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (o->getUserIndex() == kPlaceholder) return false;
  auto* body = static_cast<const BodySlot*>(o->getUserPointer());
  // Bit n of the mask stands for layer n: with mask 5 (layers 0 and 2), layer 2 passes and layer 3
  // does not. An object without a BodySlot is refused.
  return body && ((mask >> body->layer) & 1u);
}

// Keeps the nearest hit as its base class does, and also the compound child that was struck, which
// the base does not store.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  uint32_t mask;
  int child = -1;
  RayCallback(const btVector3& from, const btVector3& to, uint32_t m)
      : ClosestRayResultCallback(from, to), mask(m) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryAccepts(proxy, mask); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet passes on only hits nearer than the closest so far, so the last child stored belongs
    // to the final hit. A shape that is not a compound brings no shape info and leaves -1, which
    // ShapeIndexOf takes as child 0.
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

// Collects a (body, collider index) pair for each contact point with the probe. One collider can
// report several points, so the caller must remove duplicates.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  uint32_t mask;
  const btCollisionObject* probe;
  std::vector<std::pair<const BodySlot*, int>>& found;
  OverlapCallback(uint32_t m, const btCollisionObject* p, std::vector<std::pair<const BodySlot*, int>>& f)
      : mask(m), probe(p), found(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != probe && QueryAccepts(proxy, mask);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet may also report points that are close but still apart; a positive distance is such a
    // gap. Exactly 0 counts as touching.
    if (cp.getDistance() > 0) return 0;
    // The probe can come as either object of the pair, so the other side and its child index are
    // picked by comparing pointers.
    bool firstIsProbe = w0->getCollisionObject() == probe;
    const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
    int child = firstIsProbe ? index1 : index0;
    found.emplace_back(static_cast<const BodySlot*>(other->getUserPointer()), ShapeIndexOf(other, child));
    return 0;
  }
};

}  // namespace

// Takes the nearest of the closest points on all the body's colliders, triggers included. The id
// must be valid. A point inside any collider is returned unchanged, and a body without colliders
// gives its rigid body's origin.
Vec3 PhysicsWorld::ClosestPoint(BodyId id, const Vec3& point) const {
  const BodySlot& b = impl_->Must(id);
  const btTransform node = b.NodeTransform();
  const btVector3 p = ToBt(point);
  btVector3 best = b.rb->getWorldTransform().getOrigin();
  float bestDistance = b.shapes.empty() ? 0 : BT_LARGE_FLOAT;
  for (size_t i = 0; i < b.shapes.size(); ++i) {
    const btTransform shapeWorld = node * ToBt(b.shapes[i].center, b.shapes[i].rotation);
    bool inside = false;
    btVector3 q =
        shapeWorld(ClosestPointOnShape(b.shapes[i], *b.convexOf[i], shapeWorld.invXform(p), inside));
    if (inside) return point;
    // Squared lengths order the same way as lengths, so no square root is needed: distances 2 and
    // 3 compare as 4 and 9.
    float d = (q - p).length2();
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return ToVec3(best);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           RayHit& hit) const {
  const Impl& w = *impl_;
  const Vec3 dir = SafeNormalize(direction);
  // Written as a negation so that a NaN distance is refused along with zero and negative ones.
  if (dir == Vec3(0) || !(maxDistance > 0)) return false;
  // The cap keeps the end point finite when the caller passes infinity; infinity times a zero
  // direction component would be NaN.
  const float length = std::min(maxDistance, 1e5f);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  RayCallback cb(from, to, layerMask);
  w.world.rayTest(from, to, cb);
  // On a miss `hit` keeps whatever the caller had in it.
  if (!cb.hasHit()) return false;
  const auto* body = static_cast<const BodySlot*>(cb.m_collisionObject->getUserPointer());
  hit.body = w.IdOf(*body);
  hit.shape = ShapeIndexOf(cb.m_collisionObject, cb.child);
  hit.bodyUser = body->userId;
  hit.shapeUser = body->shapes[hit.shape].userId;
  hit.point = ToVec3(cb.m_hitPointWorld);
  hit.normal = SafeNormalize(ToVec3(cb.m_hitNormalWorld));
  // The fraction is of the capped ray, so it is scaled by length and not by maxDistance: 0.2 of a
  // 50 unit ray is 10.
  hit.distance = cb.m_closestHitFraction * length;
  return true;
}

std::vector<ShapeHit> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius,
                                                  uint32_t layerMask) const {
  std::vector<ShapeHit> out;
  OverlapSphere(centre, radius, layerMask, out);
  return out;
}

void PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask,
                                 std::vector<ShapeHit>& out) const {
  Impl& w = *impl_;
  // Cleared before the radius check, so a refused radius gives an empty list and not the last
  // results.
  out.clear();
  if (!(radius > 0)) return;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  // The pairs gather in a buffer of the world that keeps its storage between calls, so one overlap
  // query must end before the next begins on the same world.
  w.overlapFound.clear();
  OverlapCallback cb(layerMask, &probe, w.overlapFound);
  const_cast<GameDynamicsWorld&>(w.world).contactTest(&probe, cb);
  // Sorting by body serial and then collider gives a repeatable order and puts equal pairs side by
  // side, which std::unique needs: (7,1), (3,0), (7,1) becomes (3,0), (7,1).
  std::sort(cb.found.begin(), cb.found.end(), [](const auto& x, const auto& y) {
    return x.first->serial != y.first->serial ? x.first->serial < y.first->serial : x.second < y.second;
  });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  for (const auto& [body, shape] : cb.found)
    out.push_back(ShapeHit{w.IdOf(*body), shape, body->userId, body->shapes[shape].userId});
}

}  // namespace engine
