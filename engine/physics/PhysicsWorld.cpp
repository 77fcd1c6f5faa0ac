// The world as a whole: construction, the step and what it hands back after it.
#include "engine/physics/PhysicsWorldImpl.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine {

namespace {

bool Finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
bool Finite(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return Finite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
         std::isfinite(q.w());
}

// The sweep that keeps fast compound bodies from passing through thin geometry (Bullet's own sweep
// only handles convex bodies).
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  SweepCallback(const btCollisionObject* me, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(me) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || o->getUserIndex() != kSolid) return false;
    return ClosestConvexResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    if (!r.m_hitCollisionObject->hasContactResponse()) return 1;
    btVector3 normal = normalInWorldSpace
                           ? r.m_hitNormalLocal
                           : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (normal.dot(m_convexToWorld - m_convexFromWorld) >= 0) return 1;  // moving away
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

}  // namespace

PhysicsWorld::Impl::~Impl() {
  // Constraints refer to rigid bodies, so they leave the world before the bodies do.
  for (auto& j : joints)
    if (j && j->alive && j->inWorld) world.removeConstraint(j->constraint.get());
  for (auto& b : bodies)
    if (b && b->alive && b->inWorld) RemoveFromWorld(*b);
}

PhysicsWorld::Impl::Impl(const PhysicsSettings& s) : settings(s) {
  world.setGravity(ToBt(s.gravity));
  world.getSolverInfo().m_numIterations = s.solverIterations;
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
  gContactAddedCallback = &CombineMaterials;
  // Predictive pushes come a few at a time; a throw into a pile brings dozens at once. A broken room
  // touches at a few hundred pairs.
  pending.reserve(64);
  for (auto* pairs : {&touching, &keys, &asleep}) pairs->reserve(1024);
}

void PhysicsWorld::Impl::Lose(BodySlot& b, const char* why) {
  const btVector3 at = b.rb->getWorldTransform().getOrigin();
  const btVector3 v = b.rb->getLinearVelocity();
  char where[160];
  std::snprintf(where, sizeof where, " at (%.3g, %.3g, %.3g) moving (%.3g, %.3g, %.3g) m/s", at.x(), at.y(),
                at.z(), v.x(), v.y(), v.z());
  RemoveFromWorld(b);
  DetachJointsOf(b);
  btTransform keep = Finite(b.prePose) ? b.prePose : btTransform::getIdentity();
  b.rb->setWorldTransform(keep);
  b.rb->setInterpolationWorldTransform(keep);
  b.motion->target = keep;
  b.rb->setLinearVelocity(btVector3(0, 0, 0));
  b.rb->setAngularVelocity(btVector3(0, 0, 0));
  b.rb->clearForces();
  b.lost = true;
  ForgetPairs(b);
  // Into kept strings: a piece flying out of the room mid-play allocates nothing.
  lostName.clear();
  if (namer) namer(b.userId, lostName);
  if (lostName.empty()) lostName = b.name;
  lostLine.assign("physics: body '").append(lostName).append("' ").append(why).append(where);
  lostLine.append("; frozen and removed from the simulation");
  Log::Warning(lostLine);
  if (lostCount == lost.size()) lost.emplace_back();
  LostBody& l = lost[lostCount++];
  l.body = IdOf(b);
  l.userId = b.userId;
  l.name = b.name;
}

// Runs after the solver has moved the bodies: it sweeps a small sphere along each fast compound's
// path and pulls the body back to the first hit.
void PhysicsWorld::Impl::SweepCompounds() {
  for (BodySlot* b : dynamic) {
    if (!b->solidCompound || b->ccd == CollisionDetectionMode::Discrete) continue;
    btVector3 from = b->prePose.getOrigin();
    btVector3 to = b->rb->getWorldTransform().getOrigin();
    // Squared lengths avoid a square root. With inscribed at 0.1, a move of 0.08 is left alone and
    // one of 0.3 is swept.
    if ((to - from).length2() <= b->inscribed * b->inscribed) continue;
    btSphereShape probe(b->inscribed * 0.9f);
    SweepCallback cb(b->rb.get(), from, to);
    // With the body's own group and mask, the sweep obeys the same layer rules as the body.
    cb.m_collisionFilterGroup = b->rb->getBroadphaseProxy()->m_collisionFilterGroup;
    cb.m_collisionFilterMask = b->rb->getBroadphaseProxy()->m_collisionFilterMask;
    btTransform t0(b->prePose.getBasis(), from), t1(b->prePose.getBasis(), to);
    world.convexSweepTest(&probe, t0, t1, cb);
    if (!cb.hasHit() || cb.m_closestHitFraction >= 1) continue;
    btTransform clamped = b->rb->getWorldTransform();
    // A move from x = 0 to x = 4 with a hit at fraction 0.25 ends at x = 1. The new rotation and
    // the velocity stay as the solver left them.
    clamped.setOrigin(from.lerp(to, cb.m_closestHitFraction));
    b->rb->setWorldTransform(clamped);
    b->rb->setInterpolationWorldTransform(clamped);
    // The stored bounds still belong to the pose before the pull-back, so they are refreshed for
    // later queries.
    world.updateSingleAabb(b->rb.get());
  }
}

// Bullet lets a body sleep once its speed has stayed under the thresholds for two seconds, and a
// group of touching or jointed bodies only once every one of them does. Settled debris and rag dolls
// lying on the floor twitch: a sliver of a shard spins up for a step between its contacts, a limb
// trembles at its joint's limit. Each twitch restarts the body's clock, and one twitching body keeps
// its whole pile awake for ever. So a body's speed is also measured over the time since it last
// moved away: when it has gone, on average, slower than its sleep thresholds for as long as Bullet's
// sleep delay (twitches included), it is told it wants to sleep; its group then falls asleep when
// every body in it is settled or slow, and any real push (a hit, a blast, a body moving through)
// wakes it as before.
void PhysicsWorld::Impl::Settle(float dt) {
  constexpr float kSlack = 0.01f;      // metres: a twitch's own reach
  constexpr float kTurnSlack = 0.05f;  // radians
  for (BodySlot* b : dynamic) {
    btRigidBody& rb = *b->rb;
    if (!rb.isActive()) {
      b->settledFor = 0;
      continue;
    }
    const btTransform& t = rb.getWorldTransform();
    const float reach = rb.getLinearSleepingThreshold() * (b->settledFor + dt) + kSlack;
    const float turnReach = rb.getAngularSleepingThreshold() * (b->settledFor + dt) + kTurnSlack;
    const btQuaternion turn = t.getRotation() * b->settleAnchor.getRotation().inverse();
    const float turned = 2 * std::acos(std::min(1.0f, std::abs(turn.getW())));
    const bool near =
        (t.getOrigin() - b->settleAnchor.getOrigin()).length2() < reach * reach && turned < turnReach;
    if (!near || !b->preActive) {
      b->settleAnchor = t;
      b->settledFor = 0;
      continue;
    }
    b->settledFor += dt;
    if (b->settledFor > gDeactivationTime && rb.getActivationState() == ACTIVE_TAG) {
      rb.setActivationState(WANTS_DEACTIVATION);
      rb.setDeactivationTime(std::max(rb.getDeactivationTime(), b->settledFor));
    }
  }
}

void PhysicsWorld::Impl::CheckBounds() {
  const float bound = settings.worldBound;
  for (size_t i = 0; i < dynamic.size();) {
    BodySlot* b = dynamic[i];
    if (!b->preActive && !b->rb->isActive()) {  // asleep through the step: it has not moved
      ++i;
      continue;
    }
    const btTransform& t = b->rb->getWorldTransform();
    const char* why = nullptr;
    if (!Finite(t) || !Finite(b->rb->getLinearVelocity()) || !Finite(b->rb->getAngularVelocity()))
      why = "became NaN or infinite";
    else if (std::abs(t.getOrigin().x()) > bound || std::abs(t.getOrigin().y()) > bound ||
             std::abs(t.getOrigin().z()) > bound)
      why = "left the world bounds";
    if (why)
      Lose(*b, why);  // swaps another body into slot i
    else
      ++i;
  }
}

void PhysicsWorld::Impl::Step(float dt) {
  AssertUnlocked();
  stepping = true;
  beganCount = 0;
  lostCount = 0;
  bool stirring = false;  // some body was awake in the step
  for (BodySlot* b : dynamic) {
    b->prePose = b->rb->getWorldTransform();
    b->preVelocity = b->rb->getLinearVelocity();
    b->preActive = b->rb->isActive();
    stirring = stirring || b->preActive;
  }
  world.stepSimulation(dt, 0);
  SweepCompounds();
  CheckBounds();
  if (settings.sleepSettled) Settle(dt);
  // Trigger companions follow bodies that moved: a sleeping body or an idle rig's kinematic bones
  // (the same target step after step) leave theirs, and their bounds, as they are.
  for (BodySlot* b : dynamic) {
    const bool active = b->rb->isActive();
    stirring = stirring || active;
    if (b->trigger && (b->preActive || active)) SyncTrigger(*b);
  }
  for (BodySlot* b : kinematic) {
    stirring = stirring || b->rb->isActive();
    if (b->trigger) SyncMovedTrigger(*b);
  }
  // A world asleep through the whole step touches as it did: its contacts are not read again.
  if (stirring || !pending.empty()) CollectContacts();
  ++steps;
  stepping = false;
}

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsSettings& PhysicsWorld::settings() const {
  return impl_->settings;
}

const PhysicsLayers& PhysicsWorld::layers() const {
  return impl_->settings.layers;
}

void PhysicsWorld::Step(float dt) {
  impl_->Step(dt);
}

bool PhysicsWorld::IsStepping() const {
  return impl_->stepping;
}

// A view into the world's own buffer, which the next Step overwrites; copy what must last longer.
std::span<const PairContact> PhysicsWorld::BeganContacts() const {
  return {impl_->began.data(), impl_->beganCount};
}

std::span<const LostBody> PhysicsWorld::LostBodies() const {
  return {impl_->lost.data(), impl_->lostCount};
}

uint64_t PhysicsWorld::StepCount() const {
  return impl_->steps;
}

std::vector<BodyId> PhysicsWorld::Bodies() const {
  std::vector<BodyId> out;
  for (const auto& b : impl_->bodies)
    if (b && b->alive) out.push_back(impl_->IdOf(*b));
  return out;
}

BodyDesc PhysicsWorld::Describe(BodyId id) const {
  const BodySlot& b = impl_->Must(id);
  BodyDesc d;
  d.type = b.type;
  d.mass = b.mass;
  d.useGravity = b.useGravity;
  d.collisionDetection = b.ccd;
  d.linearDamping = b.linearDrag;
  d.angularDamping = b.angularDrag;
  d.layer = b.layer;
  d.position = Position(id);
  d.rotation = Rotation(id);
  d.shapes = b.shapes;
  d.userId = b.userId;
  d.name = b.name;
  return d;
}

void PhysicsWorld::ForEachMovedBody(
    const std::function<void(BodyId, uint64_t, const Vec3&, const Quat&)>& fn) const {
  const Impl& w = *impl_;
  for (const BodySlot* b : w.dynamic) {
    // A body that fell asleep in this step still reports its final pose; one that slept throughout
    // is left out.
    if (!b->rb->isActive() && !b->preActive) continue;
    // The rigid body's origin is its centre of mass, so its own transform would be the wrong pose
    // for the node.
    const btTransform t = b->NodeTransform();
    fn(w.IdOf(*b), b->userId, ToVec3(t.getOrigin()), glm::normalize(ToQuat(t.getRotation())));
  }
}

}  // namespace engine
