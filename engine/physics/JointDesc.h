#pragma once
#include "engine/core/Math.h"
#include "engine/physics/PhysicsIds.h"

namespace engine {

enum class JointType {
  Hinge,      ///< one rotation axis with a low..high limit (knees, elbows, spine)
  ConeTwist,  ///< a swing cone and a twist range about the axis (hips, shoulders, neck)
};

/// A joint between body A and body B (or the world when B is empty), posed as the bodies are when it is
/// created. Anchor and axes are in A's node frame; angles in degrees.
struct JointDesc {
  JointType type = JointType::Hinge;
  BodyId bodyA;
  BodyId bodyB;
  Vec3 anchor{0};
  Vec3 axis{1, 0, 0};       ///< hinge axis, or the twist axis of a cone-twist joint
  Vec3 swingAxis{0, 1, 0};  ///< cone-twist: the axis of the first swing limit
  bool useLimits = true;
  float lowLimit = -45.0f;       ///< hinge angle, or low twist
  float highLimit = 45.0f;       ///< hinge angle, or high twist
  float swing1Limit = 30.0f;     ///< cone-twist: swing about swingAxis
  float swing2Limit = 30.0f;     ///< cone-twist: swing about axis × swingAxis
  bool enableCollision = false;  ///< whether the two linked bodies still collide with each other
};

}  // namespace engine
