#pragma once
#include <span>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class SceneObject;
class Component;

struct ContactPoint {
  Vec3 point{0};
  Vec3 normal{0, 1, 0};  ///< from the other collider towards the receiver
  float separation = 0;
};

/// What a component's contact handler receives when its object begins touching another one.
struct Contact {
  Ref<SceneObject> other;        ///< the object that was touched
  Ref<Component> otherCollider;  ///< its collider that took part
  Ref<Component> collider;       ///< the receiver's own collider that took part
  std::span<const ContactPoint> points;
  Vec3 impulse{0};           ///< total impulse of the pair in the step (same vector for both receivers)
  Vec3 relativeVelocity{0};  ///< velocity of the other relative to the receiver
};

}  // namespace engine
