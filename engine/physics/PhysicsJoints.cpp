// Joints: hinges and cone-twists between bodies, kept in the world while both bodies are.
#include "engine/physics/PhysicsWorldImpl.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Returns a right-handed orthonormal basis with its axes as the matrix columns: x follows the
// given axis, z is square to both x and the hint, and y completes the frame. A zero axis becomes
// (1,0,0). A hint parallel to x gives a zero cross product, so another is tried: for x = (0,1,0),
// |y| is not below 0.9, the hint becomes (1,0,0), and z = (0,0,-1), y = (1,0,0).
btMatrix3x3 BasisFromAxes(const btVector3& x, const btVector3& yHint) {
  btVector3 ax = x.fuzzyZero() ? btVector3(1, 0, 0) : x.normalized();
  btVector3 z = ax.cross(yHint);
  if (z.fuzzyZero()) z = ax.cross(std::abs(ax.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(1, 0, 0));
  z.normalize();
  btVector3 y = z.cross(ax);
  return btMatrix3x3(ax.x(), y.x(), z.x(), ax.y(), y.y(), z.y(), ax.z(), y.z(), z.z());
}

}  // namespace

void PhysicsWorld::Impl::AttachJoint(JointSlot& j) {
  if (j.inWorld) return;
  BodySlot* a = Get(j.a);
  BodySlot* b = Get(j.b);
  // A joint goes in only while A, and B if it names one, are in the world. An empty j.b means the
  // joint holds A to the world itself.
  if (!a || !a->inWorld || (j.b && (!b || !b->inWorld))) return;
  world.addConstraint(j.constraint.get(), j.disableCollision);
  j.inWorld = true;
}

// The constraint object stays in its slot, so AttachJoint can later put the same one back.
void PhysicsWorld::Impl::DetachJoint(JointSlot& j) {
  if (!j.inWorld) return;
  world.removeConstraint(j.constraint.get());
  j.inWorld = false;
}

void PhysicsWorld::Impl::DetachJointsOf(BodySlot& b) {
  for (JointId id : b.joints)
    if (JointSlot* j = GetJoint(id)) DetachJoint(*j);
}

void PhysicsWorld::Impl::AttachJointsOf(BodySlot& b) {
  for (JointId id : b.joints)
    if (JointSlot* j = GetJoint(id)) AttachJoint(*j);
}

JointId PhysicsWorld::CreateJoint(const JointDesc& desc) {
  Impl& w = *impl_;
  w.AssertUnlocked();
  BodySlot* a = w.Get(desc.bodyA);
  BodySlot* b = desc.bodyB ? w.Get(desc.bodyB) : nullptr;
  if (!a || (desc.bodyB && !b) || a == b) {
    Log::Error("physics: a joint needs a body A and a different (or no) body B; joint not created");
    return {};
  }
  btVector3 yHint = ToBt(desc.type == JointType::ConeTwist ? desc.swingAxis : Vec3(0, 1, 0));
  btMatrix3x3 basis = BasisFromAxes(ToBt(desc.axis), yHint);
  if (desc.type == JointType::ConeTwist) {
    // Bullet twists about x and swings about z (first) and y (second).
    btVector3 x = basis.getColumn(0);
    // The double cross product keeps only the part of swingAxis perpendicular to x, so a slanted
    // swing axis still gives a square frame. When it is parallel to x nothing remains, and the z
    // of the first basis is used.
    btVector3 z = x.cross(ToBt(desc.swingAxis)).cross(x);
    if (z.fuzzyZero()) z = basis.getColumn(2);
    z.normalize();
    btVector3 y = z.cross(x);
    basis = btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    if (desc.useLimits) {
      // Bullet's twist range is symmetric: turn the frame to the middle of ours.
      float mid = 0.5f * (desc.lowLimit + desc.highLimit) * kDeg2Rad;
      // With limits -20 and 70 the frame turns by 25 degrees about x, and the setLimit call below
      // then gets half the span, 45 degrees.
      basis = basis * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), mid));
    }
  }
  const btTransform jointInA(basis, ToBt(desc.anchor));  // in A's node frame
  const btTransform jointWorld = a->NodeTransform() * jointInA;
  // Bullet measures constraint frames from the centre of mass, not from the node, hence comInverse
  // here and the rigid body's own transform for B. Both frames describe the same world pose, so
  // the bodies' present placement is the joint's rest pose.
  const btTransform frameA = a->comInverse * jointInA;
  const btTransform frameB = b ? b->rb->getWorldTransform().inverse() * jointWorld : jointWorld;

  std::unique_ptr<btTypedConstraint> c;
  if (desc.type == JointType::Hinge) {
    std::unique_ptr<btHingeConstraint> h;
    // Bullet's hinge turns about the frame's z axis.
    const btMatrix3x3 xToZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
    // A quarter turn about y carries z onto x, so the z axis of the new frame is the joint axis.
    btTransform fa(frameA.getBasis() * xToZ, frameA.getOrigin());
    btTransform fb(frameB.getBasis() * xToZ, frameB.getOrigin());
    h = b ? std::make_unique<btHingeConstraint>(*a->rb, *b->rb, fa, fb)
          : std::make_unique<btHingeConstraint>(*a->rb, fa);
    if (desc.useLimits) h->setLimit(desc.lowLimit * kDeg2Rad, desc.highLimit * kDeg2Rad);
    c = std::move(h);
  } else {
    std::unique_ptr<btConeTwistConstraint> ct =
        b ? std::make_unique<btConeTwistConstraint>(*a->rb, *b->rb, frameA, frameB)
          : std::make_unique<btConeTwistConstraint>(*a->rb, frameA);
    if (desc.useLimits)
      ct->setLimit(desc.swing1Limit * kDeg2Rad, desc.swing2Limit * kDeg2Rad,
                   0.5f * (desc.highLimit - desc.lowLimit) * kDeg2Rad);
    else
      ct->setLimit(SIMD_PI, SIMD_PI, SIMD_PI);
    c = std::move(ct);
  }

  const uint32_t index = Impl::AllocateSlot(w.joints, w.freeJoints);
  JointSlot& j = *w.joints[index];
  // Raising the generation on each reuse of a slot tells ids of its earlier joints apart from the
  // new one.
  j.generation += 1;
  j.alive = true;
  j.constraint = std::move(c);
  j.a = desc.bodyA;
  j.b = b ? desc.bodyB : BodyId{};
  j.disableCollision = !desc.enableCollision;
  j.inWorld = false;
  JointId id{index, j.generation};
  a->joints.push_back(id);
  if (b) b->joints.push_back(id);
  // If a body is out of the world the joint is still created and its id is valid; AttachJointsOf
  // can add the constraint later.
  w.AttachJoint(j);
  return id;
}

void PhysicsWorld::DestroyJoint(JointId id) {
  Impl& w = *impl_;
  w.AssertUnlocked();
  JointSlot* j = w.GetJoint(id);
  if (!j) return;
  // The world holds a plain pointer to the constraint, so it must let go before the reset below
  // frees it.
  w.DetachJoint(*j);
  for (BodyId bid : {j->a, j->b})
    if (BodySlot* b = w.Get(bid)) std::erase(b->joints, id);
  j->constraint.reset();
  j->alive = false;
  w.freeJoints.push_back(id.index);
}

bool PhysicsWorld::IsValid(JointId id) const {
  return impl_->GetJoint(id) != nullptr;
}

}  // namespace engine
