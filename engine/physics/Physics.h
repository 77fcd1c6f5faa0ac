#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class RigidBody;
class SceneObject;

/// The nearest hit of a ray. Pointers are valid until the end of the frame.
struct RaycastHit {
  Vec3 point{0};
  Vec3 normal{0};
  float distance = 0;
  Collider* collider = nullptr;
  RigidBody* rigidbody = nullptr;  ///< the collider's body, nullptr when static
  SceneObject* object() const;     ///< the collider's object
};

/// Scene queries against the current PhysicsSystem. Layer masks are tested against the collider's
/// body layer only. Queries see queued changes applied first (except inside contact handlers, where
/// colliders disabled by earlier handlers are skipped).
class Physics {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  /// Every layer but "Ignore Raycast" (layer 2).
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

  /// The nearest collider (triggers included) hit within `maxDistance`. O(log n + hits).
  static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      RaycastHit& hit);
  static bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& hit) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, hit);
  }
  /// Every collider touching the sphere, each once, in a stable order.
  static std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius,
                                              uint32_t layerMask = kAllLayers);
  /// The same into `out`, for callers that keep the list between frames.
  static void OverlapSphere(const Vec3& centre, float radius, std::vector<Collider*>& out,
                            uint32_t layerMask = kAllLayers);
};

}  // namespace engine
