#pragma once
#include "engine/core/Math.h"
#include "engine/physics/JointDesc.h"
#include "engine/scene/Component.h"

namespace engine {

class RigidBody;

/// Base of the joint components: links this object's RigidBody to `connectedBody` (empty: the world)
/// as they are posed when the joint is made. Anchor and axes are in this node's frame.
class Joint : public Component {
 public:
  Ref<RigidBody> connectedBody;
  Vec3 anchor{0};
  Vec3 axis{1, 0, 0};
  bool enableCollision = false;

  /// The joint in the physics world (empty until both bodies exist).
  JointId jointId() const { return id_; }

  void Reflect(Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  virtual void Describe(JointDesc& desc) const = 0;

 private:
  friend class PhysicsSystem;
  JointId id_;
};

/// One rotation axis with limits in degrees (knees, elbows, spine).
class HingeJoint : public Joint {
 public:
  bool useLimits = true;
  float minLimit = -45.0f;
  float maxLimit = 45.0f;
  void Reflect(Reflector& r) override;

 protected:
  void Describe(JointDesc& desc) const override;
};

/// A swing cone about `axis` and a twist range (hips, shoulders, neck); degrees.
class ConeTwistJoint : public Joint {
 public:
  Vec3 swingAxis{0, 1, 0};
  float lowTwistLimit = -20.0f;
  float highTwistLimit = 20.0f;
  float swing1Limit = 30.0f;
  float swing2Limit = 30.0f;
  void Reflect(Reflector& r) override;

 protected:
  void Describe(JointDesc& desc) const override;
};

}  // namespace engine
