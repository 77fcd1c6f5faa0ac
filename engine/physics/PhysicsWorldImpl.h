#pragma once
// Inside the physics world: the slots behind body and joint handles and the world's private state.
// Only the physics world's own source files include this; the rest of the engine sees PhysicsWorld.h.
#include <btBulletDynamicsCommon.h>

#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BulletAllocator.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletWorldRules.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

enum ObjectKind : int {
  kSolid = 0,        // the body's own rigid body with its solid shapes
  kTrigger = 1,      // the companion object holding the body's trigger shapes
  kPlaceholder = 2,  // the rigid body of a body without solid shapes: touches nothing, never queried
};

// Kinematic bodies read their target from here once per step; dynamic bodies are read straight from
// the rigid body, so nothing needs writing back.
class TargetMotionState : public btMotionState {
 public:
  btTransform target = btTransform::getIdentity();
  void getWorldTransform(btTransform& t) const override { t = target; }
  void setWorldTransform(const btTransform&) override {}
};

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
  std::vector<int> solidChild;           // child index of the solid shape → index into `shapes`
  std::vector<int> triggerChild;         // same for the trigger object
  std::vector<btConvexShape*> convexOf;  // per shape index, its convex Bullet shape
  btTransform comOffset = btTransform::getIdentity();  // node frame → centre-of-mass frame
  btTransform comInverse = btTransform::getIdentity();
  btTransform triggerOffset = btTransform::getIdentity();  // node frame → trigger object frame
  btVector3 unitInertia{1, 1, 1};                          // inertia for a mass of 1 kg
  float inscribed = 0.1f;

  std::unique_ptr<TargetMotionState> motion;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCollisionObject> trigger;
  bool inWorld = false;
  bool lost = false;
  int dynamicIndex = -1;         // position in Impl::dynamic while a dynamic body is in the world
  bool listedKinematic = false;  // in Impl::kinematic (as a kinematic body in the world)
  btTransform prePose = btTransform::getIdentity();
  btVector3 preVelocity{0, 0, 0};
  bool preActive = false;
  // Settling: where the body stood when it last moved away, and how long it has stayed near it.
  btTransform settleAnchor = btTransform::getIdentity();
  float settledFor = 0;
  std::vector<JointId> joints;

  btTransform NodeTransform() const { return rb->getWorldTransform() * comInverse; }

  /// Back to a fresh slot of the same generation, keeping the storage of its lists, its name and
  /// its motion state, so a body made again in this slot allocates nothing.
  void Reset() {
    BodySlot fresh;
    fresh.generation = generation;
    fresh.name.swap(name);
    fresh.name.clear();
    fresh.shapes.swap(shapes);  // kept whole: the next body's shapes are assigned over them
    rb.reset();                 // the body goes before the shapes it points at
    trigger.reset();
    fresh.owned.swap(owned);
    fresh.owned.clear();
    fresh.solidChild.swap(solidChild);
    fresh.solidChild.clear();
    fresh.triggerChild.swap(triggerChild);
    fresh.triggerChild.clear();
    fresh.convexOf.swap(convexOf);
    fresh.convexOf.clear();
    fresh.joints.swap(joints);
    fresh.joints.clear();
    fresh.motion = std::move(motion);
    *this = std::move(fresh);
  }
};

struct JointSlot {
  uint32_t generation = 0;
  bool alive = false;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyId a, b;
  bool inWorld = false;
  bool disableCollision = true;
};

/// The collider of `shapes` behind child `child` of a Bullet object (its solid or its trigger object).
int ShapeIndexOf(const btCollisionObject* o, int child);

struct PhysicsWorld::Impl {
  // First, so Bullet's heap is recycled before any of the members below allocates.
  struct UseRecycledHeap {
    UseRecycledHeap() { InstallBulletAllocator(); }
  } recycledHeap;
  PhysicsSettings settings;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  GameDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  std::vector<std::unique_ptr<BodySlot>> bodies;  // slot 0 unused
  std::vector<uint32_t> freeBodies;
  std::vector<std::unique_ptr<JointSlot>> joints;
  std::vector<uint32_t> freeJoints;
  std::vector<BodySlot*> dynamic;    // dynamic bodies in the simulation
  std::vector<BodySlot*> kinematic;  // kinematic bodies in the simulation, by slot
  uint32_t nextSerial = 1;
  size_t liveBodies = 0;
  bool stepping = false;
  uint64_t steps = 0;
  struct Touch {
    uint64_t key;
    const BodySlot* a;  // the pair's bodies, to tell a pair that sleeps
    const BodySlot* b;
    bool operator<(const Touch& o) const { return key < o.key; }
  };
  std::vector<Touch> touching;     // the pairs touching in the last step, by key
  std::vector<PairContact> began;  // pool; the first beganCount are this step's
  size_t beganCount = 0;
  std::vector<LostBody> lost;  // the first lostCount are this step's; the rest keep their storage
  size_t lostCount = 0;
  std::function<void(uint64_t, std::string&)> namer;
  std::string lostName, lostLine;
  struct Entry {
    uint64_t key;
    int order;
    btPersistentManifold* manifold;
  };
  std::vector<Entry> entries;
  std::vector<Touch> keys, asleep;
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

  explicit Impl(const PhysicsSettings& s);
  ~Impl();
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

  void BuildShapes(BodySlot& b);
  std::vector<BuiltShape> built;                              // BuildShapes' own, kept between calls
  std::vector<std::pair<const BodySlot*, int>> overlapFound;  // the overlap queries' own
  std::vector<btScalar> masses;
  void ApplyBodyState(BodySlot& b);
  void ApplyGravity(BodySlot& b);
  void AddToWorld(BodySlot& b);
  void RemoveFromWorld(BodySlot& b);
  void Readd(BodySlot& b);
  void ForgetPairs(const BodySlot& b);
  void SyncTrigger(BodySlot& b);
  /// SyncTrigger when the body's pose differs from its trigger's last one (idle bodies cost nothing).
  void SyncMovedTrigger(BodySlot& b);

  // ---- joints ----

  void AttachJoint(JointSlot& j);
  void DetachJoint(JointSlot& j);
  JointSlot* GetJoint(JointId id) const {
    if (id.index == 0 || id.index >= joints.size()) return nullptr;
    JointSlot* j = joints[id.index].get();
    return j->alive && j->generation == id.generation ? j : nullptr;
  }
  void DetachJointsOf(BodySlot& b);
  void AttachJointsOf(BodySlot& b);

  // ---- stepping ----

  void Lose(BodySlot& b, const char* why);
  void SweepCompounds();
  void Settle(float dt);
  void CheckBounds();
  static uint64_t PairKey(uint32_t s0, uint32_t s1);
  /// Asleep before the step and after it (a static body always).
  static bool SleptThrough(const BodySlot& b);
  btVector3 VelocityBeforeStep(const BodySlot& b) const;
  void CollectContacts();
  static bool InTouch(const btPersistentManifold& m);
  static bool Pushed(const btPersistentManifold& m);
  std::pair<const BodySlot*, const BodySlot*> Ordered(const btPersistentManifold* m) const;
  btVector3 PairRelativeVelocity(const btPersistentManifold* m) const;
  btVector3 PairImpulse(size_t first, size_t end) const;
  void Report(size_t first, size_t end, const btVector3& earlier, const btVector3* firstRelativeVelocity);
  void Step(float dt);
};

}  // namespace engine
