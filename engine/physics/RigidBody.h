#pragma once
#include "engine/core/Math.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsIds.h"
#include "engine/scene/Component.h"

namespace engine {

/// Makes its object a simulated body. Dynamic bodies drive their node after each step; kinematic
/// bodies follow their node (and so their parents). The body exists while the component is live;
/// until the first step after it became live, reads give zeros and forces wait for it.
class RigidBody : public Component {
 public:
  float mass() const { return mass_; }
  void SetMass(float mass);
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  bool isKinematic() const { return isKinematic_; }
  /// Switching keeps the pose; a body turned dynamic starts at rest.
  void SetIsKinematic(bool kinematic);
  CollisionDetectionMode collisionDetectionMode() const { return collisionDetection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode);

  Vec3 velocity() const;
  void SetVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  ///< radians per second
  void SetAngularVelocity(const Vec3& w);
  Vec3 worldCenterOfMass() const;

  /// Forces wake the body; ignored while it is kinematic.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  /// The explosion push of PhysicsWorld::AddExplosionForce on this body.
  void AddExplosionForce(float force, const Vec3& centre, float radius, float upwards = 0,
                         ForceMode mode = ForceMode::Force);
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  /// The body in the physics world (empty until built).
  BodyId bodyId() const;

  void Reflect(Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
};

}  // namespace engine
