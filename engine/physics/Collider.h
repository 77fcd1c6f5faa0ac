#pragma once
#include "engine/core/Math.h"
#include "engine/physics/ShapeDesc.h"
#include "engine/scene/Component.h"

namespace engine {

class RigidBody;
class Node;

/// Base of the collider components. A collider belongs to the nearest RigidBody on its object or
/// above it (several colliders make one compound body); without any body above, the colliders of
/// an object form one static body. Sizes follow the node's scale.
class Collider : public Component {
 public:
  const Vec3& center() const { return center_; }
  /// Changing a collider rebuilds its body's shapes before the next step (or query).
  void SetCenter(const Vec3& c);
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  /// The live RigidBody this collider moves with, or nullptr for a static collider. O(depth).
  RigidBody* attachedRigidbody() const;

  /// Shape of this collider in the frame of `bodyNode` (position and rotation; scale applied).
  ShapeDesc Describe(const Node& bodyNode) const;
  /// The same written over `shape` (a hull's points into the storage it has).
  void DescribeInto(const Node& bodyNode, ShapeDesc& shape) const;

  void Reflect(Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Fills the type and the scaled sizes of the shape.
  virtual void DescribeShape(ShapeDesc& shape, const Vec3& scale) const = 0;
  /// Call after a field that shapes the body changed.
  void Changed();

  Vec3 center_{0};
  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0.0f;

 private:
  friend class PhysicsSystem;
  uint64_t ownerKey_ = 0;              // the body record this collider was last built into
  const Node* builtParent_ = nullptr;  // its node's parent at that time (re-parenting rebuilds)
};

}  // namespace engine
