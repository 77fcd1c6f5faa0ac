#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BodyDesc.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/JointDesc.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

/// The rigid-body simulation: bodies made of box, sphere, capsule and convex-hull shapes, joints, layer
/// filtering, ray and sphere queries, and the pairs that began touching in each step.
///
/// Knows nothing of scene objects: each body carries an opaque user id for the layer above. Main thread
/// only. The world never changes while it steps: every mutating call asserts that no step is running.
/// A BodyId stays valid until DestroyBody, also after the body was lost (NaN or out of bounds): a lost
/// body is out of the simulation and every setter on it is ignored until it is given a new pose.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  const PhysicsSettings& settings() const;
  const PhysicsLayers& layers() const;

  // ---- bodies -------------------------------------------------------------------------------------

  /// Creates a body and puts it into the simulation. O(shapes) plus a broadphase insert. A body without
  /// any shape still moves (gravity, forces) but touches nothing and no query finds it.
  BodyId CreateBody(const BodyDesc& desc);
  /// Removes the body and every joint attached to it. Stale or empty ids are ignored.
  void DestroyBody(BodyId id);
  /// True while `id` names a body that was created and not yet destroyed.
  bool IsValid(BodyId id) const;
  /// False once the body was lost (NaN or out of bounds) until SetPose puts it back.
  bool IsSimulated(BodyId id) const;
  /// Number of bodies created and not destroyed.
  size_t BodyCount() const;

  /// Replaces every shape of the body (a collider added, removed, resized or toggled); the mass stays,
  /// the inertia follows the new shapes, contacts of the body begin again. O(shapes).
  void SetShapes(BodyId id, const std::vector<ShapeDesc>& shapes);
  const std::vector<ShapeDesc>& Shapes(BodyId id) const;

  /// Switches static/kinematic/dynamic keeping the pose; a body turned dynamic starts at rest.
  void SetType(BodyId id, BodyType type);
  BodyType Type(BodyId id) const;
  /// Mass in kg (> 0; smaller values are clamped to 1e-4 and logged). Inertia follows.
  void SetMass(BodyId id, float mass);
  float Mass(BodyId id) const;
  void SetUseGravity(BodyId id, bool useGravity);
  bool UseGravity(BodyId id) const;
  void SetDamping(BodyId id, float linear, float angular);
  void SetCollisionDetection(BodyId id, CollisionDetectionMode mode);
  CollisionDetectionMode CollisionDetection(BodyId id) const;
  /// Moves the body to another layer (0..31) keeping everything else.
  void SetLayer(BodyId id, int layer);
  int Layer(BodyId id) const;
  uint64_t UserId(BodyId id) const;
  const std::string& Name(BodyId id) const;
  /// How a lost body is named in its log line: `namer(userId)` at that moment (what the body is
  /// now, which may differ from the name it was created with); an empty result or no namer keeps
  /// the creation name.
  /// `namer` writes the name into the string it is given (kept storage: a lost body's line allocates
  /// nothing once its strings have grown).
  void SetNamer(std::function<void(uint64_t userId, std::string& name)> namer);

  // ---- pose and motion ------------------------------------------------------------------------------

  /// Pose of the body's origin (its node), not of its centre of mass.
  Vec3 Position(BodyId id) const;
  Quat Rotation(BodyId id) const;
  /// Teleports the body (no velocity change, no sweep); brings a lost body back. O(1).
  void SetPose(BodyId id, const Vec3& position, const Quat& rotation);
  /// Kinematic bodies: the pose to reach at the end of the next step; the body moves there with the
  /// matching velocity, so it pushes dynamic bodies out of its way. Other types: same as SetPose.
  void MoveKinematic(BodyId id, const Vec3& position, const Quat& rotation);
  /// World position of the centre of mass.
  Vec3 CenterOfMass(BodyId id) const;

  Vec3 LinearVelocity(BodyId id) const;
  void SetLinearVelocity(BodyId id, const Vec3& v);
  Vec3 AngularVelocity(BodyId id) const;  ///< radians per second
  void SetAngularVelocity(BodyId id, const Vec3& w);

  /// Adds a force at the centre of mass in `mode`; wakes the body. Ignored for static, kinematic and lost
  /// bodies.
  void AddForce(BodyId id, const Vec3& force, ForceMode mode);
  /// Adds a force at a world point (it also spins the body).
  void AddForceAtPosition(BodyId id, const Vec3& force, const Vec3& position, ForceMode mode);
  void AddTorque(BodyId id, const Vec3& torque, ForceMode mode);
  /// The explosion push of strength `force` from `centre` within `radius` (0: no falloff), raised by
  /// `upwards` metres below the centre: nothing when every shape is farther than `radius`; otherwise
  /// F·(1 − d/radius) along normalize(p − (centre − upwards·ŷ)) at the closest point p of the shapes
  /// (the centre of mass when `centre` is inside a shape). O(shapes).
  void AddExplosionForce(BodyId id, float force, const Vec3& centre, float radius, float upwards,
                         ForceMode mode);
  /// Closest point of the body's shapes to `point`; `point` itself when it is inside one. O(shapes).
  Vec3 ClosestPoint(BodyId id, const Vec3& point) const;

  void Sleep(BodyId id);
  void WakeUp(BodyId id);
  bool IsSleeping(BodyId id) const;

  // ---- joints ---------------------------------------------------------------------------------------

  /// Links two bodies (B empty: the world) posed as they are now. Returns an empty id (and logs) when A
  /// is not a dynamic body.
  JointId CreateJoint(const JointDesc& desc);
  void DestroyJoint(JointId id);
  bool IsValid(JointId id) const;

  // ---- stepping -------------------------------------------------------------------------------------

  /// Advances the simulation by exactly `dt` seconds (one solver step), then collects the pairs that
  /// began touching and the bodies that were lost. The results of the previous step are replaced.
  void Step(float dt);
  /// True while Step runs (nothing may change the world then).
  bool IsStepping() const;
  /// Pairs that began touching in the last step, in a stable order.
  std::span<const PairContact> BeganContacts() const;
  /// Bodies lost in the last step (each also logged once, by name).
  std::span<const LostBody> LostBodies() const;
  /// Steps taken since the world was made.
  uint64_t StepCount() const;
  /// Every body created and not destroyed, by slot. O(slots); allocates (tools, benchmarks).
  std::vector<BodyId> Bodies() const;
  /// The body as it is now, as a description it could be made again from. O(shapes).
  BodyDesc Describe(BodyId id) const;
  /// Calls `fn` for every awake dynamic body with its node pose, in creation order. O(awake bodies).
  void ForEachMovedBody(const std::function<void(BodyId, uint64_t userId, const Vec3& position,
                                                 const Quat& rotation)>& fn) const;

  // ---- queries --------------------------------------------------------------------------------------

  /// The nearest shape (triggers included) hit by the ray whose body's layer is in `layerMask`; a ray
  /// starting inside a shape does not hit that shape. `direction` need not be unit. O(log n + hits).
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
               RayHit& hit) const;
  /// Every shape (triggers included) touching the sphere whose body's layer is in `layerMask`, each once,
  /// ordered by body creation and shape index.
  std::vector<ShapeHit> OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask) const;
  /// The same into `out` (nothing allocated once it and the world's own list have room).
  void OverlapSphere(const Vec3& centre, float radius, uint32_t layerMask, std::vector<ShapeHit>& out) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
