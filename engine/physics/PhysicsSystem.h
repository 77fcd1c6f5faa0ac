#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Installed.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Object.h"

namespace engine {

class SceneObject;
class Component;
class Collider;
class RigidBody;
class Joint;

/// Binds the physics world to the scene: one body per live RigidBody (its colliders and those of its
/// children without their own body as one compound), one static body per object whose colliders have
/// no body above them, joints between bodies, and contact dispatch to components.
///
/// One instance, owned by the engine context and installed by it; components register themselves
/// in OnEnable and leave in OnDisable, the system never scans the scene. Frame order, per fixed step:
/// SyncFromNodes() → Step(dt) → AfterStep() (dynamic bodies drive their nodes, then DispatchContacts()).
/// Changes made by contact handlers (objects destroyed, deactivated or re-parented, colliders and
/// bodies toggled) are queued and applied right after the last handler. Main thread only.
class PhysicsSystem : public Installed<PhysicsSystem> {
 public:
  explicit PhysicsSystem(const PhysicsSettings& settings);
  /// Reads `config/physics.json` of the assets.
  PhysicsSystem();
  ~PhysicsSystem();
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  PhysicsWorld& world() { return *world_; }
  const PhysicsWorld& world() const { return *world_; }

  /// Before each step: applies queued changes, lets kinematic bodies follow their nodes, teleports
  /// bodies whose nodes were moved by code, follows layer and scale changes. O(bodies).
  void SyncFromNodes();
  /// One fixed step of the simulation (the world is locked meanwhile).
  void Step(float dt);
  /// After each step: moved dynamic bodies write their pose to their nodes, then DispatchContacts().
  void AfterStep();
  /// Calls OnContact on every component of both objects of each pair that began touching in the last
  /// step, then applies the changes the handlers queued.
  void DispatchContacts();
  /// Applies queued body, collider and joint changes now (not while contact handlers run).
  void Flush();

  // ---- used by the components -------------------------------------------------------------------
  void MarkDirty(SceneObject& owner);
  void MarkColliderDirty(Collider& collider);
  void MarkBodyTreeDirty(RigidBody& body);
  void AddJoint(Joint& joint);
  void RemoveJoint(Joint& joint);
  /// The body of `owner` (an object with a RigidBody, or with colliders and no body above), or an
  /// empty id when it has none yet.
  BodyId BodyOf(const SceneObject& owner) const;
  /// True while contact handlers run (structural changes are queued).
  bool dispatching() const { return dispatching_; }
  /// A call kept for a body still queued (a force given inside a contact handler): the callable's
  /// bytes held in place, so keeping one allocates nothing.
  class BodyOp {
   public:
    template <typename Op>
    explicit BodyOp(const Op& op) {
      static_assert(sizeof(Op) <= kBytes && alignof(Op) <= alignof(std::max_align_t) &&
                        std::is_trivially_copyable_v<Op> && std::is_trivially_destructible_v<Op>,
                    "a body's call holds a few plain values");
      ::new (static_cast<void*>(bytes_)) Op(op);
      call_ = [](const void* f, PhysicsWorld& w, BodyId id) { (*static_cast<const Op*>(f))(w, id); };
    }
    void operator()(PhysicsWorld& w, BodyId id) const { call_(bytes_, w, id); }

   private:
    static constexpr size_t kBytes = 48;
    alignas(std::max_align_t) unsigned char bytes_[kBytes];
    void (*call_)(const void*, PhysicsWorld&, BodyId);
  };

  /// Runs `op` on the object's body now, or once the body exists when it is still queued (kept in a
  /// list that keeps its storage: neither allocates once the list has grown).
  template <typename Op>
  void WithBody(SceneObject& owner, const Op& op) {
    const BodyId id = FlushedBodyOf(owner);
    if (world_->IsValid(id)) {
      op(*world_, id);
      return;
    }
    QueueForBody(owner, BodyOp(op));
  }
  /// The collider behind a query result, or nullptr once it is gone or disabled.
  Collider* ColliderOf(uint64_t bodyUser, int shape) const;

 private:
  struct Record;
  Record* Find(uint64_t key);
  /// Applies queued changes, then the object's body, or an empty id.
  BodyId FlushedBodyOf(SceneObject& owner);
  void QueueForBody(SceneObject& owner, const BodyOp& op);
  void Rebuild(uint64_t key);
  void CollectColliders(SceneObject& object, bool isRoot, std::vector<Collider*>& out);
  void UpdateJoints();
  /// Queues the object's body to be built again (once); false when it already is.
  bool AddDirty(uint64_t key);
  Record& AddRecord(uint64_t key);
  void AddContactEvent();
  void RemoveRecord(uint64_t key);

  std::unique_ptr<PhysicsWorld> world_;
  std::unordered_map<uint64_t, std::unique_ptr<Record>> records_;  // by owner object handle
  std::vector<uint64_t> dirty_, flushBatch_;
  std::unordered_set<uint64_t> dirtySet_;
  // Bodies come and go as objects are made and pieces break loose: the nodes of the sets and maps,
  // the records and the lists a body is built from are kept for the next, so that allocates nothing.
  std::vector<std::unordered_set<uint64_t>::node_type> spareDirty_;
  std::vector<std::unordered_map<uint64_t, std::unique_ptr<Record>>::node_type> spareRecords_;
  std::vector<Collider*> colliders_, treeColliders_;
  std::vector<ShapeDesc> shapes_;
  ShapeDesc probeShape_;  // a child collider's shape, to see whether it moved
  BodyDesc desc_;
  struct PendingOp {
    uint64_t key;
    BodyOp op;
  };
  std::vector<PendingOp> pendingOps_, runOps_;  // in the order given
  std::vector<Ref<Joint>> joints_;
  bool jointsDirty_ = false;
  struct MovedBody {
    Record* rec;
    int depth;
    size_t order;  // position in the world's report, so equal depths keep it
    Vec3 position;
    Quat rotation;
  };
  std::vector<MovedBody> moved_;
  // Contact dispatch buffers, kept between steps so dispatch allocates nothing once warm.
  struct ContactSide {
    Ref<SceneObject> bodyObject;
    Ref<Collider> collider;
  };
  struct ContactEvent {
    ContactSide a, b;
    std::vector<ContactPoint> pointsA, pointsB;
    Vec3 impulse{0}, relativeVelocity{0};
  };
  std::vector<ContactEvent> events_;
  std::vector<Ref<Component>> receivers_;
  bool dispatching_ = false;
  bool flushing_ = false;
};

/// The handle of an object as one 64-bit key (the user id of its body).
uint64_t ObjectKey(const Object& object);

}  // namespace engine
