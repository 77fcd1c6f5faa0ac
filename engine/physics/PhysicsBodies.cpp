// Bodies: creation, destruction, their settings, poses, velocities and forces.
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// A mass too small (or NaN) for the solver becomes the smallest usable one, with a warning.
float UsableMass(const std::string& name, float mass) {
  // NaN compares false with everything, so it fails this test along with zero and negative masses
  // and ends up at the fallback.
  if (mass >= 1e-4f) return mass;
  Log::Warning("physics: body '" + name + "' has mass " + std::to_string(mass) + "; using 0.0001");
  return 1e-4f;
}

}  // namespace

// Applies type, mass, gravity, damping and sweep settings to the (removed) rigid body.
void PhysicsWorld::Impl::ApplyBodyState(BodySlot& b) {
  btRigidBody& rb = *b.rb;
  // Both type flags are cleared before one is set again, since the body may have been of another
  // type until now.
  int flags = rb.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  if (b.type == BodyType::Dynamic) {
    rb.setCollisionFlags(flags);
    // unitInertia is the inertia at mass 1 and scales linearly, so a mass of 3 triples it.
    // updateInertiaTensor then refreshes the world-space inverse that the solver uses.
    rb.setMassProps(b.mass, b.unitInertia * b.mass);
    rb.updateInertiaTensor();
    // Forced, because Bullet's plain setActivationState leaves DISABLE_DEACTIVATION in place, and
    // a body that was kinematic before may still carry it.
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0);
  } else {
    rb.setCollisionFlags(flags | (b.type == BodyType::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                                : btCollisionObject::CF_STATIC_OBJECT));
    rb.setMassProps(0, btVector3(0, 0, 0));
    rb.updateInertiaTensor();
    rb.setLinearVelocity(btVector3(0, 0, 0));
    rb.setAngularVelocity(btVector3(0, 0, 0));
    // With settled sleep a kinematic body sleeps once it has held still for a while, like a dynamic
    // one: an awake kinematic body wakes every body it touches each step, so a still rig or a prop's
    // stand would keep the pieces lying against it awake for ever. Moving it wakes it (MoveKinematic).
    rb.forceActivationState(b.type == BodyType::Kinematic && !settings.sleepSettled ? DISABLE_DEACTIVATION
                                                                                    : ACTIVE_TAG);
    // The target becomes the present pose, so a body that has just turned kinematic holds still
    // until MoveKinematic gives it somewhere to go.
    b.motion->target = rb.getWorldTransform();
    rb.setInterpolationWorldTransform(rb.getWorldTransform());
  }
  ApplyGravity(b);
  rb.setDamping(DragToDamping(b.linearDrag), DragToDamping(b.angularDrag));
  rb.setSleepingThresholds(settings.sleepLinear, settings.sleepAngular);
  // Bullet sweeps only convex shapes, so compounds are left out, as are bodies with no solid
  // shape. The three continuous modes give the same settings here.
  bool sweep = b.type == BodyType::Dynamic && b.ccd != CollisionDetectionMode::Discrete && !b.solidCompound &&
               b.hasSolid;
  // A threshold of 0 turns the sweep off. With inscribed at 0.2, a body is swept in steps that
  // move it more than 0.2, using a sphere of radius 0.18.
  rb.setCcdMotionThreshold(sweep ? b.inscribed : 0);
  rb.setCcdSweptSphereRadius(sweep ? b.inscribed * 0.9f : 0);
  const ShapeDesc* first = b.hasSolid ? &b.shapes[b.solidChild[0]] : nullptr;
  rb.setFriction(first ? first->friction : 0.6f);
  rb.setRestitution(first ? first->bounciness : 0.0f);
}

void PhysicsWorld::Impl::ApplyGravity(BodySlot& b) {
  btRigidBody& rb = *b.rb;
  if (b.useGravity) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(world.getGravity());
  } else {
    // Without this flag, addRigidBody would give the body the world's gravity again each time it
    // is put back.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
}

void PhysicsWorld::Impl::AddToWorld(BodySlot& b) {
  assert(!b.inWorld);
  // Layer 3 gives group 8, and the mask is that layer's row of the collision settings. A body
  // without solid shapes gets 0 for both and so collides with nothing, but it is still in the
  // world to be moved.
  int group = b.hasSolid ? int(1u << b.layer) : 0;
  int mask = b.hasSolid ? int(settings.layers.Row(b.layer)) : 0;
  world.addRigidBody(b.rb.get(), group, mask);
  if (b.trigger) {
    // Posed before it is added, because Bullet takes the broadphase box from the pose it finds at
    // that moment.
    b.trigger->setWorldTransform(b.NodeTransform() * b.triggerOffset);
    world.addCollisionObject(b.trigger.get(), int(1u << b.layer), 0);
  }
  if (b.type == BodyType::Kinematic) {
    // By slot, the order their triggers follow them in (the broadphase sees them in that order).
    auto at = std::lower_bound(kinematic.begin(), kinematic.end(), &b,
                               [](const BodySlot* x, const BodySlot* y) { return x->index < y->index; });
    kinematic.insert(at, &b);
    b.listedKinematic = true;
  }
  if (b.type == BodyType::Dynamic) {
    // The body remembers its place in the list so that RemoveFromWorld can take it out without a
    // search.
    b.dynamicIndex = int(dynamic.size());
    dynamic.push_back(&b);
    // The contacts of a step rarely outnumber the moving bodies: the pool of began pairs grows with
    // them here, when bodies are made, rather than in the step of a burst of impacts.
    while (began.size() < dynamic.size()) {
      began.emplace_back();
      began.back().points.reserve(kContactPointsReserved);
    }
  }
  b.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(BodySlot& b) {
  if (!b.inWorld) return;
  world.removeRigidBody(b.rb.get());
  if (b.trigger) world.removeCollisionObject(b.trigger.get());
  if (b.dynamicIndex >= 0) {
    // The last body fills the gap: removing B from A, B, C, D leaves A, D, C. When b is itself the
    // last one it is written over itself, which is why its index is set to -1 only at the end.
    BodySlot* last = dynamic.back();
    dynamic[b.dynamicIndex] = last;
    last->dynamicIndex = b.dynamicIndex;
    dynamic.pop_back();
    b.dynamicIndex = -1;
  }
  // Tested by the flag and not by the type: SetType has already stored the new type when it gets
  // here through Readd. The erase keeps the others in slot order.
  if (b.listedKinematic) {
    std::erase(kinematic, &b);
    b.listedKinematic = false;
  }
  b.inWorld = false;
}

// Takes the body out and puts it back so Bullet picks up new flags, filters or shapes.
void PhysicsWorld::Impl::Readd(BodySlot& b) {
  // A lost body is already out of the world. It takes the new settings but stays out until SetPose
  // brings it back.
  bool wasIn = b.inWorld;
  RemoveFromWorld(b);
  ApplyBodyState(b);
  if (wasIn) AddToWorld(b);
}

void PhysicsWorld::Impl::ForgetPairs(const BodySlot& b) {
  // These records hold raw slot pointers that CollectContacts follows, so they must go before a
  // slot is reset. Erasing keeps the rest sorted by key, as its binary search needs. A forgotten
  // pair that still touches is reported as begun again.
  std::erase_if(touching, [&](const Touch& t) { return t.a == &b || t.b == &b; });
}

void PhysicsWorld::Impl::SyncTrigger(BodySlot& b) {
  // Outside the world there is no broadphase box to update; AddToWorld poses the trigger itself.
  if (!b.trigger || !b.inWorld) return;
  b.trigger->setWorldTransform(b.NodeTransform() * b.triggerOffset);
  world.updateSingleAabb(b.trigger.get());
}

void PhysicsWorld::Impl::SyncMovedTrigger(BodySlot& b) {
  if (!b.trigger || !b.inWorld) return;
  const btTransform t = b.NodeTransform() * b.triggerOffset;
  if (SamePose(t, b.trigger->getWorldTransform())) return;
  b.trigger->setWorldTransform(t);
  world.updateSingleAabb(b.trigger.get());
}

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  Impl& w = *impl_;
  w.AssertUnlocked();
  const uint32_t index = Impl::AllocateSlot(w.bodies, w.freeBodies);
  BodySlot& b = *w.bodies[index];
  const uint32_t generation = b.generation + 1;
  b.Reset();
  b.index = index;
  b.generation = generation;
  b.alive = true;
  // Serials only go up, also when a slot is reused. Contact pairs are keyed and ordered by them,
  // so a new body is not mistaken for the slot's previous one.
  b.serial = w.nextSerial++;
  b.type = desc.type;
  b.mass = UsableMass(desc.name, desc.mass);
  b.useGravity = desc.useGravity;
  b.ccd = desc.collisionDetection;
  b.linearDrag = desc.linearDamping;
  b.angularDrag = desc.angularDamping;
  assert(desc.layer >= 0 && desc.layer < PhysicsLayers::kCount);
  b.layer = desc.layer;
  b.userId = desc.userId;
  // A slot takes the bodies of many objects in turn (pieces, thrown objects): room for a long path
  // the first time, so a later body's name fits without an allocation.
  b.name.reserve(std::max<size_t>(desc.name.size(), 128));
  b.name = desc.name;
  b.shapes = desc.shapes;
  // Must come before the pose and the rigid body are made, as both use its results: comOffset,
  // solidShape and hasSolid.
  w.BuildShapes(b);

  // Bullet places a body by its centre of mass, the engine by its node. With the mass centre 0.5
  // above an unrotated node at height 2, Bullet's origin is at 2.5 while Position gives 2.
  btTransform pose = ToBt(desc.position, desc.rotation) * b.comOffset;
  if (!b.motion) b.motion = std::make_unique<TargetMotionState>();
  b.motion->target = pose;
  btRigidBody::btRigidBodyConstructionInfo info(0, b.motion.get(), b.solidShape, btVector3(0, 0, 0));
  b.rb = std::make_unique<btRigidBody>(info);
  // The way back from a Bullet object to its slot; the contact code reads it from each manifold.
  b.rb->setUserPointer(&b);
  b.rb->setUserIndex(b.hasSolid ? kSolid : kPlaceholder);
  b.rb->setWorldTransform(pose);
  b.rb->setInterpolationWorldTransform(pose);
  w.ApplyBodyState(b);
  w.AddToWorld(b);
  ++w.liveBodies;
  return BodyId{index, generation};
}

void PhysicsWorld::DestroyBody(BodyId id) {
  Impl& w = *impl_;
  w.AssertUnlocked();
  BodySlot* b = w.Get(id);
  if (!b) return;
  // DestroyJoint erases from b->joints, so take the list first.
  const std::vector<JointId> joints = std::move(b->joints);
  for (JointId j : joints) DestroyJoint(j);
  w.RemoveFromWorld(*b);
  w.ForgetPairs(*b);
  b->Reset();
  w.freeBodies.push_back(id.index);
  --w.liveBodies;
}

bool PhysicsWorld::IsValid(BodyId id) const {
  return impl_->Get(id) != nullptr;
}

bool PhysicsWorld::IsSimulated(BodyId id) const {
  BodySlot* b = impl_->Get(id);
  // A lost body still has a valid id and keeps its settings, but takes no part in the simulation
  // until SetPose places it again.
  return b && !b->lost;
}

size_t PhysicsWorld::BodyCount() const {
  return impl_->liveBodies;
}

void PhysicsWorld::SetShapes(BodyId id, const std::vector<ShapeDesc>& shapes) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  // Read before BuildShapes changes comOffset. The node then stays where it was, and Bullet's
  // origin moves to the new centre of mass.
  btTransform node = b.NodeTransform();
  btVector3 v = b.rb->getLinearVelocity(), av = b.rb->getAngularVelocity();
  bool wasIn = b.inWorld;
  // Removal also drops Bullet's cached contacts, which refer to the old shapes.
  w.RemoveFromWorld(b);
  b.shapes = shapes;  // over the slot's own, keeping their storage
  w.BuildShapes(b);
  b.rb->setCollisionShape(b.solidShape);
  b.rb->setUserIndex(b.hasSolid ? kSolid : kPlaceholder);
  btTransform pose = node * b.comOffset;
  b.rb->setWorldTransform(pose);
  b.rb->setInterpolationWorldTransform(pose);
  w.ApplyBodyState(b);
  if (b.type == BodyType::Dynamic) {
    b.rb->setLinearVelocity(v);
    b.rb->setAngularVelocity(av);
  }
  w.ForgetPairs(b);
  if (wasIn) w.AddToWorld(b);
}

const std::vector<ShapeDesc>& PhysicsWorld::Shapes(BodyId id) const {
  return impl_->Must(id).shapes;
}

void PhysicsWorld::SetType(BodyId id, BodyType type) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  if (b.type == type) return;
  b.type = type;
  w.Readd(b);
}

BodyType PhysicsWorld::Type(BodyId id) const {
  return impl_->Must(id).type;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  mass = UsableMass(b.name, mass);
  // Kept for static and kinematic bodies too, though Bullet holds them at mass 0: it takes effect
  // when the type becomes Dynamic.
  b.mass = mass;
  if (b.type == BodyType::Dynamic) {
    // setMassProps also works out the gravity force anew from the stored acceleration, so
    // ApplyGravity is not needed here.
    b.rb->setMassProps(mass, b.unitInertia * mass);
    b.rb->updateInertiaTensor();
  }
}

float PhysicsWorld::Mass(BodyId id) const {
  return impl_->Must(id).mass;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  if (b.useGravity == useGravity) return;
  b.useGravity = useGravity;
  w.ApplyGravity(b);
  // Bullet applies no gravity to a sleeping body, so without this one at rest in mid-air would
  // stay there after gravity is turned on.
  if (b.type == BodyType::Dynamic) b.rb->activate(true);
}

bool PhysicsWorld::UseGravity(BodyId id) const {
  return impl_->Must(id).useGravity;
}

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  b.linearDrag = linear;
  b.angularDrag = angular;
  b.rb->setDamping(DragToDamping(linear), DragToDamping(angular));
}

void PhysicsWorld::SetCollisionDetection(BodyId id, CollisionDetectionMode mode) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  b.ccd = mode;
  // No re-adding is needed, as Bullet reads the sweep threshold and radius anew in each step. A
  // dynamic body is woken by this.
  w.ApplyBodyState(b);
}

CollisionDetectionMode PhysicsWorld::CollisionDetection(BodyId id) const {
  return impl_->Must(id).ccd;
}

void PhysicsWorld::SetLayer(BodyId id, int layer) {
  Impl& w = *impl_;
  w.AssertUnlocked();
  assert(layer >= 0 && layer < PhysicsLayers::kCount);
  BodySlot& b = w.Must(id);
  if (b.layer == layer) return;
  b.layer = layer;
  // Bullet takes group and mask only when a body is added. The touching pairs are kept, unlike in
  // SetShapes, so a contact that simply goes on is not reported as new.
  w.Readd(b);
}

int PhysicsWorld::Layer(BodyId id) const {
  return impl_->Must(id).layer;
}

uint64_t PhysicsWorld::UserId(BodyId id) const {
  return impl_->Must(id).userId;
}

const std::string& PhysicsWorld::Name(BodyId id) const {
  return impl_->Must(id).name;
}
void PhysicsWorld::SetNamer(std::function<void(uint64_t userId, std::string& name)> namer) {
  impl_->namer = std::move(namer);
}

Vec3 PhysicsWorld::Position(BodyId id) const {
  return ToVec3(impl_->Must(id).NodeTransform().getOrigin());
}

Quat PhysicsWorld::Rotation(BodyId id) const {
  return glm::normalize(ToQuat(impl_->Must(id).NodeTransform().getRotation()));
}

void PhysicsWorld::SetPose(BodyId id, const Vec3& position, const Quat& rotation) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  btTransform pose = ToBt(position, rotation) * b.comOffset;
  b.rb->setWorldTransform(pose);
  // Bullet derives a kinematic body's velocity from the gap between this transform and the target.
  // Setting all three poses alike makes this a jump that gives touching bodies no push. A dynamic
  // body keeps its velocity.
  b.rb->setInterpolationWorldTransform(pose);
  b.motion->target = pose;
  if (b.lost) {
    // The body goes back into the world before its joints are attached to it.
    b.lost = false;
    w.AddToWorld(b);
    w.AttachJointsOf(b);
  } else if (b.inWorld) {
    // Updates the broadphase box now, so that queries made before the next step find the body in
    // its new place.
    w.world.updateSingleAabb(b.rb.get());
  }
  w.SyncTrigger(b);
  if (b.type == BodyType::Dynamic) b.rb->activate(true);
}

void PhysicsWorld::MoveKinematic(BodyId id, const Vec3& position, const Quat& rotation) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  if (b.type != BodyType::Kinematic) {
    SetPose(id, position, rotation);
    return;
  }
  const btTransform target = ToBt(position, rotation) * b.comOffset;
  if (!SamePose(target, b.motion->target)) b.rb->activate(true);  // a sleeping kinematic body follows again
  // Only the target changes; the next step carries the body there and takes its velocity from the
  // distance. Moving 0.1 in a step of 0.02 s gives 5 m/s, which pushes what it touches. SetPose
  // would give none.
  b.motion->target = target;
}

Vec3 PhysicsWorld::CenterOfMass(BodyId id) const {
  return ToVec3(impl_->Must(id).rb->getWorldTransform().getOrigin());
}

Vec3 PhysicsWorld::LinearVelocity(BodyId id) const {
  return ToVec3(impl_->Must(id).rb->getLinearVelocity());
}

Vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
  return ToVec3(impl_->Must(id).rb->getAngularVelocity());
}

void PhysicsWorld::SetLinearVelocity(BodyId id, const Vec3& v) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  // Static, kinematic and lost bodies ignore velocities and forces without a warning.
  if (b.type != BodyType::Dynamic || b.lost) return;
  b.rb->setLinearVelocity(ToBt(v));
  b.rb->activate(true);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const Vec3& av) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  if (b.type != BodyType::Dynamic || b.lost) return;
  b.rb->setAngularVelocity(ToBt(av));
  b.rb->activate(true);
}

void PhysicsWorld::AddForce(BodyId id, const Vec3& force, ForceMode mode) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  if (b.type != BodyType::Dynamic || b.lost) return;
  btRigidBody& rb = *b.rb;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      // Bullet sums forces until the step and then applies F·dt/m: 10 on a mass of 2 with dt 0.02
      // adds 0.1 to the velocity. As an Acceleration, 10 becomes a force of 20 and adds 0.2
      // whatever the mass.
      rb.applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      rb.applyCentralForce(f * b.mass);
      break;
    case ForceMode::Impulse:
      rb.applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      rb.setLinearVelocity(rb.getLinearVelocity() + f);
      break;
  }
  rb.activate(true);
}

void PhysicsWorld::AddForceAtPosition(BodyId id, const Vec3& force, const Vec3& position, ForceMode mode) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  if (b.type != BodyType::Dynamic || b.lost) return;
  btRigidBody& rb = *b.rb;
  const btVector3 f = ToBt(force);
  // The arm from the centre of mass, in world axes. A force along it only pushes; any other also
  // spins the body.
  const btVector3 rel = ToBt(position) - rb.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force:
      rb.applyForce(f, rel);
      break;
    case ForceMode::Acceleration:
      rb.applyForce(f * b.mass, rel);
      break;
    case ForceMode::Impulse:
      rb.applyImpulse(f, rel);
      break;
    case ForceMode::VelocityChange:
      // Scaling by mass makes the centre's velocity change by exactly f; the spin still depends on
      // the arm and the inertia.
      rb.applyImpulse(f * b.mass, rel);
      break;
  }
  rb.activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, const Vec3& torque, ForceMode mode) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  if (b.type != BodyType::Dynamic || b.lost) return;
  btRigidBody& rb = *b.rb;
  const btVector3 t = ToBt(torque);
  // Multiplying by the inertia cancels the inverse that Bullet applies, so the Acceleration mode
  // gives t as angular acceleration. Static and kinematic bodies have an all-zero inverse that
  // cannot be inverted, so they must have returned above.
  const btMatrix3x3 inertia = rb.getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force:
      rb.applyTorque(t);
      break;
    case ForceMode::Acceleration:
      rb.applyTorque(inertia * t);
      break;
    case ForceMode::Impulse:
      rb.applyTorqueImpulse(t);
      break;
    case ForceMode::VelocityChange:
      rb.setAngularVelocity(rb.getAngularVelocity() + t);
      break;
  }
  rb.activate(true);
}

void PhysicsWorld::AddExplosionForce(BodyId id, float force, const Vec3& centre, float radius, float upwards,
                                     ForceMode mode) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  if (b.type != BodyType::Dynamic || b.lost) return;
  Vec3 p = ClosestPoint(id, centre);
  if (p == centre) p = CenterOfMass(id);  // the centre lies inside one of the shapes
  const float distance = glm::length(p - centre);
  if (radius > 0 && distance > radius) return;
  // Falls off linearly: force 100 with radius 4 gives 75 at distance 1 and 0 at the edge. A radius
  // of 0 or less means full force at any distance.
  const float magnitude = radius > 0 ? force * (1.0f - distance / radius) : force;
  // Lowering the centre tilts the push upwards without changing its strength, which used the true
  // distance. For a point level with the centre and 2 away, upwards = 2 gives a 45 degree lift.
  const Vec3 direction = SafeNormalize(p - (centre - upwards * kUp));
  // Returning here also keeps a body exactly at the edge from being woken by a force of zero.
  if (magnitude == 0 || direction == Vec3(0)) return;
  AddForceAtPosition(id, direction * magnitude, p, mode);
}

void PhysicsWorld::Sleep(BodyId id) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  if (b.type != BodyType::Dynamic || b.lost) return;
  // Bullet keeps velocities through sleep, so without clearing them the body would resume its old
  // motion on waking.
  b.rb->setLinearVelocity(btVector3(0, 0, 0));
  b.rb->setAngularVelocity(btVector3(0, 0, 0));
  b.rb->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(BodyId id) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  if (b.type == BodyType::Dynamic && !b.lost) b.rb->activate(true);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
  const BodySlot& b = impl_->Must(id);
  // Only dynamic bodies count: a kinematic body that Bullet has put to sleep still gives false.
  return b.type == BodyType::Dynamic && !b.rb->isActive();
}

}  // namespace engine
