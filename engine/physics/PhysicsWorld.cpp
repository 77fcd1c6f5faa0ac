#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdio>
#include <cassert>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

namespace {

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int {
  kSolid = 0,        // the body's own rigid body with its solid shapes
  kTrigger = 1,      // the companion object holding the body's trigger shapes
  kPlaceholder = 2,  // the rigid body of a body without solid shapes: touches nothing, never queried
};

// Manifold points closer than this, or that carried an impulse, count as touching.
constexpr float kTouchDistance = 0.001f;

// Kinematic bodies read their target from here once per step; dynamic bodies are read straight from
// the rigid body, so nothing needs writing back.
class TargetMotionState : public btMotionState {
 public:
  btTransform target = btTransform::getIdentity();
  void getWorldTransform(btTransform& t) const override { t = target; }
  void setWorldTransform(const btTransform&) override {}
};

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }
bool Finite(const btTransform& t) {
  const btQuaternion q = t.getRotation();
  return Finite(t.getOrigin()) && std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()) &&
         std::isfinite(q.w());
}

// A drag d slows a body by 1 / (1 + d·dt) each step; Bullet's damping c by (1 − c)^dt.
float DragToDamping(float drag) {
  if (!(drag > 0)) return 0;
  const float dt = Time::kFixedDeltaTime;
  return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

struct BodySlot {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool alive = false;
  uint32_t serial = 0;  // creation order, for stable pair keys and query order
  BodyType type = BodyType::Dynamic;
  float mass = 1;
  bool useGravity = true;
  CollisionDetectionMode ccd = CollisionDetectionMode::Discrete;
  float linearDrag = 0, angularDrag = 0.05f;
  int layer = 0;
  uint64_t userId = 0;
  std::string name;
  std::vector<ShapeDesc> shapes;

  std::vector<std::unique_ptr<btCollisionShape>> owned;
  btCollisionShape* solidShape = nullptr;
  bool solidCompound = false;
  bool hasSolid = false;
  std::vector<int> solidChild;    // child index of the solid shape → index into `shapes`
  std::vector<int> triggerChild;  // same for the trigger object
  std::vector<btConvexShape*> convexOf;  // per shape index, its convex Bullet shape
  btTransform comOffset = btTransform::getIdentity();  // node frame → centre-of-mass frame
  btTransform comInverse = btTransform::getIdentity();
  btTransform triggerOffset = btTransform::getIdentity();  // node frame → trigger object frame
  btVector3 unitInertia{1, 1, 1};  // inertia for a mass of 1 kg
  float inscribed = 0.1f;

  std::unique_ptr<TargetMotionState> motion;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCollisionObject> trigger;
  bool inWorld = false;
  bool lost = false;
  int dynamicIndex = -1;  // position in Impl::dynamic while a dynamic body is in the world
  btTransform prePose = btTransform::getIdentity();
  btVector3 preVelocity{0, 0, 0};
  bool preActive = false;
  std::vector<JointId> joints;

  btTransform NodeTransform() const { return rb->getWorldTransform() * comInverse; }
};

struct JointSlot {
  uint32_t generation = 0;
  bool alive = false;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyId a, b;
  bool inWorld = false;
  bool disableCollision = true;
};

namespace {

const ShapeDesc* ShapeOfWrapper(const btCollisionObjectWrapper* w, int index) {
  const btCollisionObject* o = w->getCollisionObject();
  const auto* body = static_cast<const BodySlot*>(o->getUserPointer());
  if (!body) return nullptr;
  const std::vector<int>& map = o->getUserIndex() == kTrigger ? body->triggerChild : body->solidChild;
  if (map.empty()) return nullptr;
  int child = index < 0 || index >= int(map.size()) ? 0 : index;
  return &body->shapes[map[child]];
}

// Friction and bounciness of two colliders combine as their average, per collider of a compound.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
  const ShapeDesc* s0 = ShapeOfWrapper(w0, index0);
  const ShapeDesc* s1 = ShapeOfWrapper(w1, index1);
  float f0 = s0 ? s0->friction : w0->getCollisionObject()->getFriction();
  float f1 = s1 ? s1->friction : w1->getCollisionObject()->getFriction();
  float r0 = s0 ? s0->bounciness : w0->getCollisionObject()->getRestitution();
  float r1 = s1 ? s1->bounciness : w1->getCollisionObject()->getRestitution();
  cp.m_combinedFriction = 0.5f * (f0 + f1);
  cp.m_combinedRestitution = 0.5f * (r0 + r1);
  return true;
}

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

// Queries test the object's layer against the query mask, one way only.
bool QueryAccepts(const btBroadphaseProxy* proxy, uint32_t mask) {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (o->getUserIndex() == kPlaceholder) return false;
  auto* body = static_cast<const BodySlot*>(o->getUserPointer());
  return body && ((mask >> body->layer) & 1u);
}

int ShapeIndexOf(const btCollisionObject* o, int child) {
  auto* body = static_cast<const BodySlot*>(o->getUserPointer());
  const std::vector<int>& map = o->getUserIndex() == kTrigger ? body->triggerChild : body->solidChild;
  if (map.empty()) return 0;
  return map[child < 0 || child >= int(map.size()) ? 0 : child];
}

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  uint32_t mask;
  int child = -1;
  RayCallback(const btVector3& from, const btVector3& to, uint32_t m)
      : ClosestRayResultCallback(from, to), mask(m) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return QueryAccepts(proxy, mask); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  uint32_t mask;
  const btCollisionObject* probe;
  std::vector<std::pair<const BodySlot*, int>> found;
  OverlapCallback(uint32_t m, const btCollisionObject* p) : mask(m), probe(p) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return proxy->m_clientObject != probe && QueryAccepts(proxy, mask);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    if (cp.getDistance() > 0) return 0;
    bool firstIsProbe = w0->getCollisionObject() == probe;
    const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
    int child = firstIsProbe ? index1 : index0;
    found.emplace_back(static_cast<const BodySlot*>(other->getUserPointer()), ShapeIndexOf(other, child));
    return 0;
  }
};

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
    btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (normal.dot(m_convexToWorld - m_convexFromWorld) >= 0) return 1;  // moving away
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
  }
};

btMatrix3x3 BasisFromAxes(const btVector3& x, const btVector3& yHint) {
  btVector3 ax = x.fuzzyZero() ? btVector3(1, 0, 0) : x.normalized();
  btVector3 z = ax.cross(yHint);
  if (z.fuzzyZero()) z = ax.cross(std::abs(ax.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(1, 0, 0));
  z.normalize();
  btVector3 y = z.cross(ax);
  return btMatrix3x3(ax.x(), y.x(), z.x(), ax.y(), y.y(), z.y(), ax.z(), y.z(), z.z());
}

}  // namespace

struct PhysicsWorld::Impl {
  PhysicsSettings settings;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;

  std::vector<std::unique_ptr<BodySlot>> bodies;  // slot 0 unused
  std::vector<uint32_t> freeBodies;
  std::vector<std::unique_ptr<JointSlot>> joints;
  std::vector<uint32_t> freeJoints;
  std::vector<BodySlot*> dynamic;  // dynamic bodies in the simulation
  uint32_t nextSerial = 1;
  size_t liveBodies = 0;
  bool stepping = false;

  std::vector<uint64_t> touching;  // sorted pair keys of the last step
  std::vector<PairContact> began;  // pool; the first beganCount are this step's
  size_t beganCount = 0;
  std::vector<LostBody> lost;
  std::function<std::string(uint64_t)> namer;
  struct Entry {
    uint64_t key;
    int order;
    btPersistentManifold* manifold;
  };
  std::vector<Entry> entries;
  std::vector<uint64_t> keys;
  std::vector<uint64_t> seen;  // pair keys with manifold points this step
  struct Pending {
    btVector3 impulse{0, 0, 0};           // predictive pushes before the pair touched
    btVector3 relativeVelocity{0, 0, 0};  // as it was when the first push came
  };
  std::vector<std::pair<uint64_t, Pending>> pending;  // few at a time: a flat list, no allocation once warm
  Pending* FindPending(uint64_t key) {
    for (auto& [k, p] : pending) {
      if (k == key) return &p;
    }
    return nullptr;
  }

  explicit Impl(const PhysicsSettings& s) : settings(s) {
    world.setGravity(ToBt(s.gravity));
    world.getSolverInfo().m_numIterations = s.solverIterations;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    gContactAddedCallback = &CombineMaterials;
  }

  ~Impl() {
    for (auto& j : joints)
      if (j && j->alive && j->inWorld) world.removeConstraint(j->constraint.get());
    for (auto& b : bodies)
      if (b && b->alive && b->inWorld) RemoveFromWorld(*b);
  }

  BodySlot* Get(BodyId id) const {
    if (id.index == 0 || id.index >= bodies.size()) return nullptr;
    BodySlot* b = bodies[id.index].get();
    return b->alive && b->generation == id.generation ? b : nullptr;
  }
  BodySlot& Must(BodyId id) const {
    BodySlot* b = Get(id);
    assert(b && "stale or empty BodyId");
    return *b;
  }
  BodyId IdOf(const BodySlot& b) const { return BodyId{b.index, b.generation}; }
  void AssertUnlocked() const { assert(!stepping && "the physics world cannot change while it steps"); }
  // The body behind `id` for a call that changes the world.
  BodySlot& Mutable(BodyId id) {
    AssertUnlocked();
    return Must(id);
  }
  template <typename T>
  static uint32_t AllocateSlot(std::vector<std::unique_ptr<T>>& slots, std::vector<uint32_t>& freeSlots) {
    if (!freeSlots.empty()) {
      uint32_t index = freeSlots.back();
      freeSlots.pop_back();
      return index;
    }
    if (slots.empty()) slots.emplace_back(std::make_unique<T>());  // slot 0 is never used
    slots.emplace_back(std::make_unique<T>());
    return uint32_t(slots.size() - 1);
  }

  // ---- shapes ----

  void BuildShapes(BodySlot& b) {
    b.owned.clear();
    b.solidChild.clear();
    b.triggerChild.clear();
    b.convexOf.assign(b.shapes.size(), nullptr);
    std::vector<BuiltShape> built(b.shapes.size());
    float solidVolume = 0;
    for (size_t i = 0; i < b.shapes.size(); ++i) {
      built[i] = BuildConvexShape(b.shapes[i], b.name);
      b.convexOf[i] = built[i].shape.get();
      (b.shapes[i].isTrigger ? b.triggerChild : b.solidChild).push_back(int(i));
      if (!b.shapes[i].isTrigger) solidVolume += built[i].volume;
    }
    auto local = [&](int i) { return ToBt(b.shapes[i].center, b.shapes[i].rotation); };

    b.hasSolid = !b.solidChild.empty();
    b.solidCompound = b.solidChild.size() > 1;
    if (!b.hasSolid) {
      auto placeholder = std::make_unique<btSphereShape>(0.05f);
      b.solidShape = placeholder.get();
      b.owned.push_back(std::move(placeholder));
      b.comOffset.setIdentity();
      b.unitInertia = btVector3(0.001f, 0.001f, 0.001f);
      b.inscribed = 0.05f;
    } else if (!b.solidCompound) {
      int i = b.solidChild[0];
      b.solidShape = built[i].shape.get();
      b.comOffset = local(i);
      b.solidShape->calculateLocalInertia(1, b.unitInertia);
      b.inscribed = built[i].inscribed;
    } else {
      auto compound = std::make_unique<btCompoundShape>(true, int(b.solidChild.size()));
      std::vector<btScalar> masses;
      for (int i : b.solidChild) {
        compound->addChildShape(local(i), built[i].shape.get());
        masses.push_back(solidVolume > 0 ? built[i].volume / solidVolume : 1.0f / float(b.solidChild.size()));
      }
      btTransform principal;
      btVector3 inertia;
      compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
      // Children move into the principal frame so the rigid body's origin is the centre of mass.
      btTransform toPrincipal = principal.inverse();
      for (int c = 0; c < compound->getNumChildShapes(); ++c)
        compound->updateChildTransform(c, toPrincipal * compound->getChildTransform(c), false);
      compound->recalculateLocalAabb();
      b.comOffset = principal;
      b.unitInertia = inertia.absolute();
      btVector3 lo, hi;
      compound->getAabb(btTransform::getIdentity(), lo, hi);
      btVector3 ext = hi - lo;
      b.inscribed = std::max(0.25f * ext[ext.minAxis()], 0.001f);
      b.solidShape = compound.get();
      b.owned.push_back(std::move(compound));
    }
    for (int k = 0; k < 3; ++k) b.unitInertia[k] = std::max(b.unitInertia[k], 1e-6f);
    b.comInverse = b.comOffset.inverse();

    btCollisionShape* triggerShape = nullptr;
    if (b.triggerChild.size() == 1) {
      triggerShape = built[b.triggerChild[0]].shape.get();
      b.triggerOffset = local(b.triggerChild[0]);
    } else if (b.triggerChild.size() > 1) {
      auto compound = std::make_unique<btCompoundShape>(true, int(b.triggerChild.size()));
      for (int i : b.triggerChild) compound->addChildShape(local(i), built[i].shape.get());
      triggerShape = compound.get();
      b.triggerOffset.setIdentity();
      b.owned.push_back(std::move(compound));
    }
    for (auto& s : built) b.owned.push_back(std::move(s.shape));

    if (triggerShape) {
      if (!b.trigger) b.trigger = std::make_unique<btCollisionObject>();
      b.trigger->setCollisionShape(triggerShape);
      b.trigger->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                   btCollisionObject::CF_STATIC_OBJECT);
      b.trigger->setUserPointer(&b);
      b.trigger->setUserIndex(kTrigger);
    } else {
      b.trigger.reset();
    }
  }

  // Applies type, mass, gravity, damping and sweep settings to the (removed) rigid body.
  void ApplyBodyState(BodySlot& b) {
    btRigidBody& rb = *b.rb;
    int flags = rb.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b.type == BodyType::Dynamic) {
      rb.setCollisionFlags(flags);
      rb.setMassProps(b.mass, b.unitInertia * b.mass);
      rb.updateInertiaTensor();
      rb.forceActivationState(ACTIVE_TAG);
      rb.setDeactivationTime(0);
    } else {
      rb.setCollisionFlags(flags | (b.type == BodyType::Kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT
                                                                  : btCollisionObject::CF_STATIC_OBJECT));
      rb.setMassProps(0, btVector3(0, 0, 0));
      rb.updateInertiaTensor();
      rb.setLinearVelocity(btVector3(0, 0, 0));
      rb.setAngularVelocity(btVector3(0, 0, 0));
      rb.forceActivationState(b.type == BodyType::Kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
      b.motion->target = rb.getWorldTransform();
      rb.setInterpolationWorldTransform(rb.getWorldTransform());
    }
    ApplyGravity(b);
    rb.setDamping(DragToDamping(b.linearDrag), DragToDamping(b.angularDrag));
    rb.setSleepingThresholds(settings.sleepLinear, settings.sleepAngular);
    bool sweep = b.type == BodyType::Dynamic && b.ccd != CollisionDetectionMode::Discrete && !b.solidCompound &&
                 b.hasSolid;
    rb.setCcdMotionThreshold(sweep ? b.inscribed : 0);
    rb.setCcdSweptSphereRadius(sweep ? b.inscribed * 0.9f : 0);
    const ShapeDesc* first = b.hasSolid ? &b.shapes[b.solidChild[0]] : nullptr;
    rb.setFriction(first ? first->friction : 0.6f);
    rb.setRestitution(first ? first->bounciness : 0.0f);
  }

  void ApplyGravity(BodySlot& b) {
    btRigidBody& rb = *b.rb;
    if (b.useGravity) {
      rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(world.getGravity());
    } else {
      rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
      rb.setGravity(btVector3(0, 0, 0));
    }
  }

  void AddToWorld(BodySlot& b) {
    assert(!b.inWorld);
    int group = b.hasSolid ? int(1u << b.layer) : 0;
    int mask = b.hasSolid ? int(settings.layers.Row(b.layer)) : 0;
    world.addRigidBody(b.rb.get(), group, mask);
    if (b.trigger) {
      b.trigger->setWorldTransform(b.NodeTransform() * b.triggerOffset);
      world.addCollisionObject(b.trigger.get(), int(1u << b.layer), 0);
    }
    if (b.type == BodyType::Dynamic) {
      b.dynamicIndex = int(dynamic.size());
      dynamic.push_back(&b);
    }
    b.inWorld = true;
  }

  void RemoveFromWorld(BodySlot& b) {
    if (!b.inWorld) return;
    world.removeRigidBody(b.rb.get());
    if (b.trigger) world.removeCollisionObject(b.trigger.get());
    if (b.dynamicIndex >= 0) {
      BodySlot* last = dynamic.back();
      dynamic[b.dynamicIndex] = last;
      last->dynamicIndex = b.dynamicIndex;
      dynamic.pop_back();
      b.dynamicIndex = -1;
    }
    b.inWorld = false;
  }

  // Takes the body out and puts it back so Bullet picks up new flags, filters or shapes.
  void Readd(BodySlot& b) {
    bool wasIn = b.inWorld;
    RemoveFromWorld(b);
    ApplyBodyState(b);
    if (wasIn) AddToWorld(b);
  }

  void ForgetPairs(const BodySlot& b) {
    std::erase_if(touching, [&](uint64_t key) { return uint32_t(key >> 32) == b.serial || uint32_t(key) == b.serial; });
  }

  void SyncTrigger(BodySlot& b) {
    if (!b.trigger || !b.inWorld) return;
    b.trigger->setWorldTransform(b.NodeTransform() * b.triggerOffset);
    world.updateSingleAabb(b.trigger.get());
  }

  // ---- joints ----

  void AttachJoint(JointSlot& j) {
    if (j.inWorld) return;
    BodySlot* a = Get(j.a);
    BodySlot* b = Get(j.b);
    if (!a || !a->inWorld || (j.b && (!b || !b->inWorld))) return;
    world.addConstraint(j.constraint.get(), j.disableCollision);
    j.inWorld = true;
  }
  void DetachJoint(JointSlot& j) {
    if (!j.inWorld) return;
    world.removeConstraint(j.constraint.get());
    j.inWorld = false;
  }
  JointSlot* GetJoint(JointId id) const {
    if (id.index == 0 || id.index >= joints.size()) return nullptr;
    JointSlot* j = joints[id.index].get();
    return j->alive && j->generation == id.generation ? j : nullptr;
  }
  void DetachJointsOf(BodySlot& b) {
    for (JointId id : b.joints)
      if (JointSlot* j = GetJoint(id)) DetachJoint(*j);
  }
  void AttachJointsOf(BodySlot& b) {
    for (JointId id : b.joints)
      if (JointSlot* j = GetJoint(id)) AttachJoint(*j);
  }

  // ---- stepping ----

  void Lose(BodySlot& b, const char* why) {
    const btVector3 at = b.rb->getWorldTransform().getOrigin();
    const btVector3 v = b.rb->getLinearVelocity();
    char where[160];
    std::snprintf(where, sizeof where, " at (%.3g, %.3g, %.3g) moving (%.3g, %.3g, %.3g) m/s", at.x(), at.y(), at.z(),
                  v.x(), v.y(), v.z());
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
    std::string name = namer ? namer(b.userId) : std::string();
    if (name.empty()) name = b.name;
    Log::Warning("physics: body '" + name + "' " + why + where + "; frozen and removed from the simulation");
    lost.push_back(LostBody{IdOf(b), b.userId, b.name});
  }

  void SweepCompounds() {
    for (BodySlot* b : dynamic) {
      if (!b->solidCompound || b->ccd == CollisionDetectionMode::Discrete) continue;
      btVector3 from = b->prePose.getOrigin();
      btVector3 to = b->rb->getWorldTransform().getOrigin();
      if ((to - from).length2() <= b->inscribed * b->inscribed) continue;
      btSphereShape probe(b->inscribed * 0.9f);
      SweepCallback cb(b->rb.get(), from, to);
      cb.m_collisionFilterGroup = b->rb->getBroadphaseProxy()->m_collisionFilterGroup;
      cb.m_collisionFilterMask = b->rb->getBroadphaseProxy()->m_collisionFilterMask;
      btTransform t0(b->prePose.getBasis(), from), t1(b->prePose.getBasis(), to);
      world.convexSweepTest(&probe, t0, t1, cb);
      if (!cb.hasHit() || cb.m_closestHitFraction >= 1) continue;
      btTransform clamped = b->rb->getWorldTransform();
      clamped.setOrigin(from.lerp(to, cb.m_closestHitFraction));
      b->rb->setWorldTransform(clamped);
      b->rb->setInterpolationWorldTransform(clamped);
      world.updateSingleAabb(b->rb.get());
    }
  }

  void CheckBounds() {
    const float bound = settings.worldBound;
    for (size_t i = 0; i < dynamic.size();) {
      BodySlot* b = dynamic[i];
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

  static uint64_t PairKey(uint32_t s0, uint32_t s1) {
    return s0 < s1 ? (uint64_t(s0) << 32) | s1 : (uint64_t(s1) << 32) | s0;
  }

  btVector3 VelocityBeforeStep(const BodySlot& b) const {
    return b.type == BodyType::Dynamic ? b.preVelocity : b.rb->getLinearVelocity();
  }

  // A pair begins touching in the first step one of its points is within the touch distance. Fast
  // bodies are often slowed a step earlier by a predictive point still far from the surface; that
  // impulse belongs to the same impact, so it is kept and added to the one reported when they touch.
  void CollectContacts() {
    entries.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0) continue;
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      if (o0->getUserIndex() != kSolid || o1->getUserIndex() != kSolid) continue;
      auto* b0 = static_cast<const BodySlot*>(o0->getUserPointer());
      auto* b1 = static_cast<const BodySlot*>(o1->getUserPointer());
      entries.push_back(Entry{PairKey(b0->serial, b1->serial), i, m});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& x, const Entry& y) { return x.key != y.key ? x.key < y.key : x.order < y.order; });
    keys.clear();
    seen.clear();
    for (size_t e = 0; e < entries.size();) {
      size_t end = e;
      bool real = false, pushed = false;
      while (end < entries.size() && entries[end].key == entries[e].key) {
        real = real || InTouch(*entries[end].manifold);
        pushed = pushed || Pushed(*entries[end].manifold);
        ++end;
      }
      const uint64_t key = entries[e].key;
      seen.push_back(key);
      if (real) {
        keys.push_back(key);
        if (!std::binary_search(touching.begin(), touching.end(), key)) {
          if (Pending* p = FindPending(key)) {
            Report(e, end, p->impulse, &p->relativeVelocity);
            std::erase_if(pending, [key](const auto& kp) { return kp.first == key; });
          } else {
            Report(e, end, btVector3(0, 0, 0), nullptr);
          }
        }
      } else if (pushed) {
        Pending* p = FindPending(key);
        if (!p) {
          pending.push_back({key, Pending{btVector3(0, 0, 0), PairRelativeVelocity(entries[e].manifold)}});
          p = &pending.back().second;
        }
        p->impulse += PairImpulse(e, end);
      }
      e = end;
    }
    touching.swap(keys);
    // A predictive push whose pair has gone without ever touching was no impact.
    if (!pending.empty()) {
      std::sort(seen.begin(), seen.end());
      std::erase_if(pending, [this](const auto& kp) { return !std::binary_search(seen.begin(), seen.end(), kp.first); });
    }
  }

  static bool InTouch(const btPersistentManifold& m) {
    for (int p = 0; p < m.getNumContacts(); ++p) {
      if (m.getContactPoint(p).getDistance() <= kTouchDistance) return true;
    }
    return false;
  }
  static bool Pushed(const btPersistentManifold& m) {
    for (int p = 0; p < m.getNumContacts(); ++p) {
      if (m.getContactPoint(p).getAppliedImpulse() > 0) return true;
    }
    return false;
  }

  /// The pair's lower-serial body first, as Report orders them.
  std::pair<const BodySlot*, const BodySlot*> Ordered(const btPersistentManifold* m) const {
    auto* x = static_cast<const BodySlot*>(m->getBody0()->getUserPointer());
    auto* y = static_cast<const BodySlot*>(m->getBody1()->getUserPointer());
    return x->serial < y->serial ? std::pair{x, y} : std::pair{y, x};
  }
  btVector3 PairRelativeVelocity(const btPersistentManifold* m) const {
    auto [a, b] = Ordered(m);
    return VelocityBeforeStep(*b) - VelocityBeforeStep(*a);
  }
  btVector3 PairImpulse(size_t first, size_t end) const {
    const BodySlot* a = Ordered(entries[first].manifold).first;
    btVector3 impulse(0, 0, 0);
    for (size_t e = first; e < end; ++e) {
      const btPersistentManifold* m = entries[e].manifold;
      const float sign = m->getBody0()->getUserPointer() == a ? 1.0f : -1.0f;
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        impulse += (pt.m_normalWorldOnB * pt.getAppliedImpulse() + pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                    pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2) *
                   sign;
      }
    }
    return impulse;
  }

  void Report(size_t first, size_t end, const btVector3& earlier, const btVector3* firstRelativeVelocity) {
    // Began contacts live in a pool whose point lists keep their capacity: no allocation per step.
    if (beganCount == began.size()) began.emplace_back();
    PairContact& c = began[beganCount++];
    c.points.clear();
    const btPersistentManifold* m0 = entries[first].manifold;
    auto* x = static_cast<BodySlot*>(m0->getBody0()->getUserPointer());
    auto* y = static_cast<BodySlot*>(m0->getBody1()->getUserPointer());
    BodySlot* a = x->serial < y->serial ? x : y;
    BodySlot* b = a == x ? y : x;
    btVector3 impulse(0, 0, 0);
    for (size_t e = first; e < end; ++e) {
      const btPersistentManifold* m = entries[e].manifold;
      const bool aIs0 = m->getBody0()->getUserPointer() == a;
      const float sign = aIs0 ? 1.0f : -1.0f;
      for (int p = 0; p < m->getNumContacts(); ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        btVector3 j = pt.m_normalWorldOnB * pt.getAppliedImpulse() +
                      pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                      pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2;
        impulse += j * sign;
        if (pt.getDistance() > kTouchDistance && pt.getAppliedImpulse() <= 0) continue;
        PairPoint pp;
        pp.point = ToVec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        pp.normal = ToVec3(pt.m_normalWorldOnB * sign);
        pp.separation = pt.getDistance();
        int i0 = ShapeIndexOf(m->getBody0(), pt.m_index0);
        int i1 = ShapeIndexOf(m->getBody1(), pt.m_index1);
        pp.shapeA = aIs0 ? i0 : i1;
        pp.shapeB = aIs0 ? i1 : i0;
        c.points.push_back(pp);
      }
    }
    // Deepest first, equal depths in manifold order (an insertion sort: few points, no buffer).
    for (size_t i = 1; i < c.points.size(); ++i) {
      for (size_t j = i; j > 0 && c.points[j].separation < c.points[j - 1].separation; --j) {
        std::swap(c.points[j], c.points[j - 1]);
      }
    }
    c.a = IdOf(*a);
    c.b = IdOf(*b);
    c.userA = a->userId;
    c.userB = b->userId;
    c.impulse = ToVec3(impulse + earlier);
    c.relativeVelocity =
        ToVec3(firstRelativeVelocity ? *firstRelativeVelocity : VelocityBeforeStep(*b) - VelocityBeforeStep(*a));
  }

  void Step(float dt) {
    AssertUnlocked();
    stepping = true;
    beganCount = 0;
    lost.clear();
    for (BodySlot* b : dynamic) {
      b->prePose = b->rb->getWorldTransform();
      b->preVelocity = b->rb->getLinearVelocity();
      b->preActive = b->rb->isActive();
    }
    world.stepSimulation(dt, 0);
    SweepCompounds();
    CheckBounds();
    for (BodySlot* b : dynamic) SyncTrigger(*b);
    for (auto& s : bodies)
      if (s && s->alive && s->type == BodyType::Kinematic) SyncTrigger(*s);
    CollectContacts();
    stepping = false;
  }
};

namespace {
// A mass too small (or NaN) for the solver becomes the smallest usable one, with a warning.
float UsableMass(const std::string& name, float mass) {
  if (mass >= 1e-4f) return mass;
  Log::Warning("physics: body '" + name + "' has mass " + std::to_string(mass) + "; using 0.0001");
  return 1e-4f;
}
}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings; }
const PhysicsLayers& PhysicsWorld::layers() const { return impl_->settings.layers; }

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  Impl& w = *impl_;
  w.AssertUnlocked();
  const uint32_t index = Impl::AllocateSlot(w.bodies, w.freeBodies);
  BodySlot& b = *w.bodies[index];
  uint32_t generation = b.generation + 1;
  b = BodySlot{};
  b.index = index;
  b.generation = generation;
  b.alive = true;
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
  b.name = desc.name;
  b.shapes = desc.shapes;
  w.BuildShapes(b);

  btTransform pose = ToBt(desc.position, desc.rotation) * b.comOffset;
  b.motion = std::make_unique<TargetMotionState>();
  b.motion->target = pose;
  btRigidBody::btRigidBodyConstructionInfo info(0, b.motion.get(), b.solidShape, btVector3(0, 0, 0));
  b.rb = std::make_unique<btRigidBody>(info);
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
  for (JointId j : b->joints) DestroyJoint(j);
  w.RemoveFromWorld(*b);
  w.ForgetPairs(*b);
  uint32_t generation = b->generation;
  *b = BodySlot{};
  b->generation = generation;
  w.freeBodies.push_back(id.index);
  --w.liveBodies;
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Get(id) != nullptr; }
bool PhysicsWorld::IsSimulated(BodyId id) const {
  BodySlot* b = impl_->Get(id);
  return b && !b->lost;
}
size_t PhysicsWorld::BodyCount() const { return impl_->liveBodies; }

void PhysicsWorld::SetShapes(BodyId id, std::vector<ShapeDesc> shapes) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  btTransform node = b.NodeTransform();
  btVector3 v = b.rb->getLinearVelocity(), av = b.rb->getAngularVelocity();
  bool wasIn = b.inWorld;
  w.RemoveFromWorld(b);
  b.shapes = std::move(shapes);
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

const std::vector<ShapeDesc>& PhysicsWorld::Shapes(BodyId id) const { return impl_->Must(id).shapes; }

void PhysicsWorld::SetType(BodyId id, BodyType type) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  if (b.type == type) return;
  b.type = type;
  w.Readd(b);
}
BodyType PhysicsWorld::Type(BodyId id) const { return impl_->Must(id).type; }

void PhysicsWorld::SetMass(BodyId id, float mass) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  mass = UsableMass(b.name, mass);
  b.mass = mass;
  if (b.type == BodyType::Dynamic) {
    b.rb->setMassProps(mass, b.unitInertia * mass);
    b.rb->updateInertiaTensor();
  }
}
float PhysicsWorld::Mass(BodyId id) const { return impl_->Must(id).mass; }

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  if (b.useGravity == useGravity) return;
  b.useGravity = useGravity;
  w.ApplyGravity(b);
  if (b.type == BodyType::Dynamic) b.rb->activate(true);
}
bool PhysicsWorld::UseGravity(BodyId id) const { return impl_->Must(id).useGravity; }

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
  w.ApplyBodyState(b);
}
CollisionDetectionMode PhysicsWorld::CollisionDetection(BodyId id) const { return impl_->Must(id).ccd; }

void PhysicsWorld::SetLayer(BodyId id, int layer) {
  Impl& w = *impl_;
  w.AssertUnlocked();
  assert(layer >= 0 && layer < PhysicsLayers::kCount);
  BodySlot& b = w.Must(id);
  if (b.layer == layer) return;
  b.layer = layer;
  w.Readd(b);
}
int PhysicsWorld::Layer(BodyId id) const { return impl_->Must(id).layer; }
uint64_t PhysicsWorld::UserId(BodyId id) const { return impl_->Must(id).userId; }
const std::string& PhysicsWorld::Name(BodyId id) const { return impl_->Must(id).name; }
void PhysicsWorld::SetNamer(std::function<std::string(uint64_t userId)> namer) { impl_->namer = std::move(namer); }

Vec3 PhysicsWorld::Position(BodyId id) const { return ToVec3(impl_->Must(id).NodeTransform().getOrigin()); }
Quat PhysicsWorld::Rotation(BodyId id) const {
  return glm::normalize(ToQuat(impl_->Must(id).NodeTransform().getRotation()));
}

void PhysicsWorld::SetPose(BodyId id, const Vec3& position, const Quat& rotation) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  btTransform pose = ToBt(position, rotation) * b.comOffset;
  b.rb->setWorldTransform(pose);
  b.rb->setInterpolationWorldTransform(pose);
  b.motion->target = pose;
  if (b.lost) {
    b.lost = false;
    w.AddToWorld(b);
    w.AttachJointsOf(b);
  } else if (b.inWorld) {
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
  b.motion->target = ToBt(position, rotation) * b.comOffset;
}

Vec3 PhysicsWorld::CenterOfMass(BodyId id) const {
  return ToVec3(impl_->Must(id).rb->getWorldTransform().getOrigin());
}

Vec3 PhysicsWorld::LinearVelocity(BodyId id) const { return ToVec3(impl_->Must(id).rb->getLinearVelocity()); }
Vec3 PhysicsWorld::AngularVelocity(BodyId id) const { return ToVec3(impl_->Must(id).rb->getAngularVelocity()); }

void PhysicsWorld::SetLinearVelocity(BodyId id, const Vec3& v) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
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
    case ForceMode::Force: rb.applyCentralForce(f); break;
    case ForceMode::Acceleration: rb.applyCentralForce(f * b.mass); break;
    case ForceMode::Impulse: rb.applyCentralImpulse(f); break;
    case ForceMode::VelocityChange: rb.setLinearVelocity(rb.getLinearVelocity() + f); break;
  }
  rb.activate(true);
}

void PhysicsWorld::AddForceAtPosition(BodyId id, const Vec3& force, const Vec3& position, ForceMode mode) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  if (b.type != BodyType::Dynamic || b.lost) return;
  btRigidBody& rb = *b.rb;
  const btVector3 f = ToBt(force);
  const btVector3 rel = ToBt(position) - rb.getCenterOfMassPosition();
  switch (mode) {
    case ForceMode::Force: rb.applyForce(f, rel); break;
    case ForceMode::Acceleration: rb.applyForce(f * b.mass, rel); break;
    case ForceMode::Impulse: rb.applyImpulse(f, rel); break;
    case ForceMode::VelocityChange: rb.applyImpulse(f * b.mass, rel); break;
  }
  rb.activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, const Vec3& torque, ForceMode mode) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  if (b.type != BodyType::Dynamic || b.lost) return;
  btRigidBody& rb = *b.rb;
  const btVector3 t = ToBt(torque);
  const btMatrix3x3 inertia = rb.getInvInertiaTensorWorld().inverse();
  switch (mode) {
    case ForceMode::Force: rb.applyTorque(t); break;
    case ForceMode::Acceleration: rb.applyTorque(inertia * t); break;
    case ForceMode::Impulse: rb.applyTorqueImpulse(t); break;
    case ForceMode::VelocityChange: rb.setAngularVelocity(rb.getAngularVelocity() + t); break;
  }
  rb.activate(true);
}

Vec3 PhysicsWorld::ClosestPoint(BodyId id, const Vec3& point) const {
  const BodySlot& b = impl_->Must(id);
  const btTransform node = b.NodeTransform();
  const btVector3 p = ToBt(point);
  btVector3 best = b.rb->getWorldTransform().getOrigin();
  float bestDistance = b.shapes.empty() ? 0 : BT_LARGE_FLOAT;
  for (size_t i = 0; i < b.shapes.size(); ++i) {
    const btTransform shapeWorld = node * ToBt(b.shapes[i].center, b.shapes[i].rotation);
    bool inside = false;
    btVector3 q = shapeWorld(ClosestPointOnShape(b.shapes[i], *b.convexOf[i], shapeWorld.invXform(p), inside));
    if (inside) return point;
    float d = (q - p).length2();
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return ToVec3(best);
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
  const float magnitude = radius > 0 ? force * (1.0f - distance / radius) : force;
  const Vec3 direction = SafeNormalize(p - (centre - upwards * kUp));
  if (magnitude == 0 || direction == Vec3(0)) return;
  AddForceAtPosition(id, direction * magnitude, p, mode);
}

void PhysicsWorld::Sleep(BodyId id) {
  Impl& w = *impl_;
  BodySlot& b = w.Mutable(id);
  if (b.type != BodyType::Dynamic || b.lost) return;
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
  return b.type == BodyType::Dynamic && !b.rb->isActive();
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
    btVector3 z = x.cross(ToBt(desc.swingAxis)).cross(x);
    if (z.fuzzyZero()) z = basis.getColumn(2);
    z.normalize();
    btVector3 y = z.cross(x);
    basis = btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    if (desc.useLimits) {
      // Bullet's twist range is symmetric: turn the frame to the middle of ours.
      float mid = 0.5f * (desc.lowLimit + desc.highLimit) * kDeg2Rad;
      basis = basis * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), mid));
    }
  }
  const btTransform jointInA(basis, ToBt(desc.anchor));  // in A's node frame
  const btTransform jointWorld = a->NodeTransform() * jointInA;
  const btTransform frameA = a->comInverse * jointInA;
  const btTransform frameB = b ? b->rb->getWorldTransform().inverse() * jointWorld : jointWorld;

  std::unique_ptr<btTypedConstraint> c;
  if (desc.type == JointType::Hinge) {
    std::unique_ptr<btHingeConstraint> h;
    // Bullet's hinge turns about the frame's z axis.
    const btMatrix3x3 xToZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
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
  w.AttachJoint(j);
  return id;
}

void PhysicsWorld::DestroyJoint(JointId id) {
  Impl& w = *impl_;
  w.AssertUnlocked();
  JointSlot* j = w.GetJoint(id);
  if (!j) return;
  w.DetachJoint(*j);
  for (BodyId bid : {j->a, j->b})
    if (BodySlot* b = w.Get(bid)) std::erase(b->joints, id);
  j->constraint.reset();
  j->alive = false;
  w.freeJoints.push_back(id.index);
}

bool PhysicsWorld::IsValid(JointId id) const { return impl_->GetJoint(id) != nullptr; }

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }
bool PhysicsWorld::IsStepping() const { return impl_->stepping; }
std::span<const PairContact> PhysicsWorld::BeganContacts() const {
  return {impl_->began.data(), impl_->beganCount};
}
const std::vector<LostBody>& PhysicsWorld::LostBodies() const { return impl_->lost; }

void PhysicsWorld::ForEachMovedBody(
    const std::function<void(BodyId, uint64_t, const Vec3&, const Quat&)>& fn) const {
  const Impl& w = *impl_;
  for (const BodySlot* b : w.dynamic) {
    if (!b->rb->isActive() && !b->preActive) continue;
    const btTransform t = b->NodeTransform();
    fn(w.IdOf(*b), b->userId, ToVec3(t.getOrigin()), glm::normalize(ToQuat(t.getRotation())));
  }
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                           RayHit& hit) const {
  const Impl& w = *impl_;
  const Vec3 dir = SafeNormalize(direction);
  if (dir == Vec3(0) || !(maxDistance > 0)) return false;
  const float length = std::min(maxDistance, 1e5f);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  RayCallback cb(from, to, layerMask);
  w.world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  const auto* body = static_cast<const BodySlot*>(cb.m_collisionObject->getUserPointer());
  hit.body = w.IdOf(*body);
  hit.shape = ShapeIndexOf(cb.m_collisionObject, cb.child);
  hit.bodyUser = body->userId;
  hit.shapeUser = body->shapes[hit.shape].userId;
  hit.point = ToVec3(cb.m_hitPointWorld);
  hit.normal = SafeNormalize(ToVec3(cb.m_hitNormalWorld));
  hit.distance = cb.m_closestHitFraction * length;
  return true;
}

std::vector<ShapeHit> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask) const {
  const Impl& w = *impl_;
  std::vector<ShapeHit> out;
  if (!(radius > 0)) return out;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapCallback cb(layerMask, &probe);
  const_cast<btDiscreteDynamicsWorld&>(w.world).contactTest(&probe, cb);
  std::sort(cb.found.begin(), cb.found.end(), [](const auto& x, const auto& y) {
    return x.first->serial != y.first->serial ? x.first->serial < y.first->serial : x.second < y.second;
  });
  cb.found.erase(std::unique(cb.found.begin(), cb.found.end()), cb.found.end());
  out.reserve(cb.found.size());
  for (const auto& [body, shape] : cb.found)
    out.push_back(ShapeHit{w.IdOf(*body), shape, body->userId, body->shapes[shape].userId});
  return out;
}

}  // namespace engine
