/*
 * Holds the settings the collider kinds share and describes the shape relative to a body's node. A
 * change does not touch the physics world directly: it marks the collider dirty in the current
 * physics system, if there is one.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// An inactive collider is not marked; OnEnable marks it later, so values set meanwhile still
// count.
void Collider::Changed() {
  if (PhysicsSystem* s = PhysicsSystem::CurrentOrNull(); s && isActiveAndEnabled())
    s->MarkColliderDirty(*this);
}

void Collider::SetCenter(const Vec3& c) {
  center_ = c;
  Changed();
}
void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  Changed();
}
void Collider::SetFriction(float friction) {
  friction_ = friction;
  Changed();
}
void Collider::SetBounciness(float bounciness) {
  bounciness_ = bounciness;
  Changed();
}

// The search starts at the collider's own node and passes over disabled bodies to those further
// up.
RigidBody* Collider::attachedRigidbody() const {
  for (const Node* n = &node(); n; n = n->parent())
    if (RigidBody* rb = n->object().GetComponent<RigidBody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

ShapeDesc Collider::Describe(const Node& bodyNode) const {
  ShapeDesc d;
  DescribeInto(bodyNode, d);
  return d;
}

void Collider::DescribeInto(const Node& bodyNode, ShapeDesc& d) const {
  const Node& n = node();
  std::vector<Vec3> points = std::move(d.points);  // the storage of the hull's points is kept
  points.clear();
  d = ShapeDesc{};
  d.points = std::move(points);
  // Mirrored nodes have negative scale; a scale of -2 counts as 2 for sizes.
  DescribeShape(d, glm::abs(n.lossyScale()));
  const Quat toBody = glm::inverse(bodyNode.rotation());
  // Only the body's position and rotation are undone, so the offset stays in world units.
  d.center = toBody * (n.TransformPoint(center_) - bodyNode.position());
  d.rotation = glm::normalize(toBody * n.rotation());
  d.isTrigger = isTrigger_;
  d.friction = friction_;
  d.bounciness = bounciness_;
  d.userId = ObjectKey(*this);
}

void Collider::Reflect(Reflector& r) {
  r.Field("center", center_);
  r.Field("isTrigger", isTrigger_);
  r.Field("friction", friction_);
  r.Field("bounciness", bounciness_);
}

void Collider::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::CurrentOrNull()) s->MarkColliderDirty(*this);
}

// Marks directly, because Changed ignores a collider that no longer counts as active.
void Collider::OnDisable() {
  if (PhysicsSystem* s = PhysicsSystem::CurrentOrNull()) s->MarkColliderDirty(*this);
}

}  // namespace engine
