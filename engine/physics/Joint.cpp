/*
 * Connects joint components to the physics system: enabling one adds it, disabling removes it, and
 * both do nothing when no system exists. Derived classes extend Reflect by calling the base first,
 * and write their own settings into a JointDesc through Describe.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Reflect.h"

namespace engine {

void Joint::Reflect(Reflector& r) {
  r.Field("connectedBody", connectedBody);
  r.Field("anchor", anchor);
  r.Field("axis", axis);
  r.Field("enableCollision", enableCollision);
}
void Joint::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::CurrentOrNull()) s->AddJoint(*this);
}
void Joint::OnDisable() {
  if (PhysicsSystem* s = PhysicsSystem::CurrentOrNull()) s->RemoveJoint(*this);
}

void HingeJoint::Reflect(Reflector& r) {
  Joint::Reflect(r);
  r.Field("useLimits", useLimits);
  r.Field("minLimit", minLimit);
  r.Field("maxLimit", maxLimit);
}
void HingeJoint::Describe(JointDesc& d) const {
  // Anchor, axis and bodies are not written here; this override covers the hinge's own settings.
  d.type = JointType::Hinge;
  d.useLimits = useLimits;
  d.lowLimit = minLimit;
  d.highLimit = maxLimit;
}

void ConeTwistJoint::Reflect(Reflector& r) {
  Joint::Reflect(r);
  r.Field("swingAxis", swingAxis);
  r.Field("lowTwistLimit", lowTwistLimit);
  r.Field("highTwistLimit", highTwistLimit);
  r.Field("swing1Limit", swing1Limit);
  r.Field("swing2Limit", swing2Limit);
}
void ConeTwistJoint::Describe(JointDesc& d) const {
  d.type = JointType::ConeTwist;
  d.swingAxis = swingAxis;
  // The twist range shares the limit fields with the hinge angle, so the type decides how they are
  // read.
  d.lowLimit = lowTwistLimit;
  d.highLimit = highTwistLimit;
  d.swing1Limit = swing1Limit;
  d.swing2Limit = swing2Limit;
}

}  // namespace engine
