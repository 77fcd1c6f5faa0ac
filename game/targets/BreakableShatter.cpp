#include "game/targets/BreakableShatter.h"

#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

namespace {
// Blasts lift loose pieces as if the centre were this far below them, so they fly up and out.
constexpr float kExplosionUpwards = 5.0f;
}  // namespace

void BreakableShatter::Awake() {
  _rb = object().GetComponent<engine::RigidBody>();
}

engine::RigidBody* BreakableShatter::rigidBody() const {
  return _rb.Get();
}

void BreakableShatter::AddForce(const engine::Vec3& pForce) {
  if (engine::RigidBody* rb = _rb.Get()) rb->AddForce(pForce, engine::ForceMode::VelocityChange);
}

void BreakableShatter::Explode(const engine::Vec3& pPosition, float pForce, float pRadius) {
  if (engine::RigidBody* rb = _rb.Get()) {
    rb->AddExplosionForce(pForce, pPosition, pRadius, kExplosionUpwards, engine::ForceMode::Force);
  }
}
