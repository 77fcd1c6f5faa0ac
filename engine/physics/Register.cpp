/*
 * Gives the component classes of the physics module their string names: the rigid body, four
 * collider kinds and two joints. Each name is spelled exactly like its C++ class.
 */
#include "engine/physics/Register.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"

namespace engine {

void RegisterPhysics() {
  RegisterComponent<RigidBody>("RigidBody");
  RegisterComponent<BoxCollider>("BoxCollider");
  RegisterComponent<SphereCollider>("SphereCollider");
  RegisterComponent<CapsuleCollider>("CapsuleCollider");
  RegisterComponent<MeshCollider>("MeshCollider");
  RegisterComponent<HingeJoint>("HingeJoint");
  RegisterComponent<ConeTwistJoint>("ConeTwistJoint");
}

}  // namespace engine
