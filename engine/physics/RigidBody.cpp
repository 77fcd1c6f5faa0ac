/*
 * Keeps a body's settings in the component and passes changes on to the physics world. The setters
 * for mass, drag, gravity, type and detection mode store their value first and then push it
 * through OnBody; velocities, forces and sleep calls have no field here and go straight through.
 * Simulated values are read back through ReadBody, which answers with a fallback while there is no
 * valid body. Enabling and disabling just mark the body tree dirty in the physics system.
 */
#include "engine/physics/RigidBody.h"

#include <array>
#include <string_view>

#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 4> kModeNames = {"Discrete", "Continuous", "ContinuousDynamic",
                                                        "ContinuousSpeculative"};

// Runs `op` on the body when there is a physics system (values are kept for the body's creation).
template <typename Op>
void OnBody(RigidBody& rb, Op op) {
  // While the component is not live, a setter's stored field is all that remains of the change; a
  // force or velocity given then is dropped.
  if (!rb.isActiveAndEnabled()) return;
  if (PhysicsSystem* s = PhysicsSystem::CurrentOrNull()) s->WithBody(rb.object(), op);
}

// Unlike OnBody this does not ask whether the component is enabled: the answer depends on whether
// the id held for the object is valid in the world.
template <typename Read, typename T>
T ReadBody(const RigidBody& rb, Read read, T fallback) {
  PhysicsSystem* s = PhysicsSystem::CurrentOrNull();
  if (!s) return fallback;
  const BodyId id = s->BodyOf(rb.object());
  return s->world().IsValid(id) ? read(s->world(), id) : fallback;
}

}  // namespace

void RigidBody::SetMass(float mass) {
  mass_ = mass;
  OnBody(*this, [mass](PhysicsWorld& w, BodyId id) { w.SetMass(id, mass); });
}
void RigidBody::SetDrag(float drag) {
  drag_ = drag;
  // SetDamping takes both values together, so the unchanged one is sent along: a drag of 0.2 on a
  // fresh component sends 0.2 and 0.05.
  OnBody(*this, [l = drag_, a = angularDrag_](PhysicsWorld& w, BodyId id) { w.SetDamping(id, l, a); });
}
void RigidBody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  OnBody(*this, [l = drag_, a = angularDrag_](PhysicsWorld& w, BodyId id) { w.SetDamping(id, l, a); });
}
void RigidBody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  OnBody(*this, [useGravity](PhysicsWorld& w, BodyId id) { w.SetUseGravity(id, useGravity); });
}
void RigidBody::SetIsKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  OnBody(*this, [kinematic](PhysicsWorld& w, BodyId id) {
    w.SetType(id, kinematic ? BodyType::Kinematic : BodyType::Dynamic);
  });
}
void RigidBody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
  collisionDetection_ = mode;
  OnBody(*this, [mode](PhysicsWorld& w, BodyId id) { w.SetCollisionDetection(id, mode); });
}

Vec3 RigidBody::velocity() const {
  return ReadBody(
      *this, [](const PhysicsWorld& w, BodyId id) { return w.LinearVelocity(id); }, Vec3(0));
}
void RigidBody::SetVelocity(const Vec3& v) {
  OnBody(*this, [v](PhysicsWorld& w, BodyId id) { w.SetLinearVelocity(id, v); });
}
Vec3 RigidBody::angularVelocity() const {
  return ReadBody(
      *this, [](const PhysicsWorld& w, BodyId id) { return w.AngularVelocity(id); }, Vec3(0));
}
void RigidBody::SetAngularVelocity(const Vec3& av) {
  OnBody(*this, [av](PhysicsWorld& w, BodyId id) { w.SetAngularVelocity(id, av); });
}
Vec3 RigidBody::worldCenterOfMass() const {
  // The node's position stands in while there is no body. It is computed on every call, because
  // the argument is evaluated before ReadBody runs.
  return ReadBody(
      *this, [](const PhysicsWorld& w, BodyId id) { return w.CenterOfMass(id); }, node().position());
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
  // The vector is captured by copy, so the operation stays valid even if it runs after this call
  // has returned.
  OnBody(*this, [force, mode](PhysicsWorld& w, BodyId id) { w.AddForce(id, force, mode); });
}
void RigidBody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
  OnBody(*this, [=](PhysicsWorld& w, BodyId id) { w.AddForceAtPosition(id, force, position, mode); });
}
void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
  OnBody(*this, [torque, mode](PhysicsWorld& w, BodyId id) { w.AddTorque(id, torque, mode); });
}
void RigidBody::AddExplosionForce(float force, const Vec3& centre, float radius, float upwards,
                                  ForceMode mode) {
  OnBody(*this,
         [=](PhysicsWorld& w, BodyId id) { w.AddExplosionForce(id, force, centre, radius, upwards, mode); });
}
void RigidBody::Sleep() {
  OnBody(*this, [](PhysicsWorld& w, BodyId id) { w.Sleep(id); });
}
void RigidBody::WakeUp() {
  OnBody(*this, [](PhysicsWorld& w, BodyId id) { w.WakeUp(id); });
}
bool RigidBody::IsSleeping() const {
  return ReadBody(
      *this, [](const PhysicsWorld& w, BodyId id) { return w.IsSleeping(id); }, false);
}

BodyId RigidBody::bodyId() const {
  PhysicsSystem* s = PhysicsSystem::CurrentOrNull();
  // The id is handed on without the IsValid check that ReadBody makes.
  return s ? s->BodyOf(object()) : BodyId{};
}

void RigidBody::Reflect(Reflector& r) {
  // The fields are bound directly, not through the setters, so a value written by the reflector is
  // not pushed to a live body from here.
  r.Field("mass", mass_);
  r.Field("drag", drag_);
  r.Field("angularDrag", angularDrag_);
  r.Field("useGravity", useGravity_);
  r.Field("isKinematic", isKinematic_);
  r.Enum("collisionDetectionMode", collisionDetection_, kModeNames);
}

void RigidBody::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::CurrentOrNull()) s->MarkBodyTreeDirty(*this);
}
void RigidBody::OnDisable() {
  if (PhysicsSystem* s = PhysicsSystem::CurrentOrNull()) s->MarkBodyTreeDirty(*this);
}

}  // namespace engine
