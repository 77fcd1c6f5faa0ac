#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class RigidBody;
}

/// The loose piece set of a broken prop: one physical fragment that flies off when the prop breaks.
/// Added by `Breakable` when it wakes, to the first child of each shatter group.
class BreakableShatter : public engine::Component {
 public:
  /// Takes the rigid body on this node. Runs once when the piece set wakes (at its first activation).
  void Awake() override;

  /// Adds `pForce` to the piece's velocity (mass-independent). Waits for the body when it is not
  /// built yet.
  void AddForce(const engine::Vec3& pForce);
  /// Pushes the piece away from an explosion of strength `pForce` at `pPosition` with radius
  /// `pRadius` (upward modifier 5, plain force mode: mass-dependent, over one physics step).
  void Explode(const engine::Vec3& pPosition, float pForce, float pRadius);

  /// The piece's rigid body (absent before wake or once removed).
  engine::RigidBody* rigidBody() const;

 private:
  engine::Ref<engine::RigidBody> _rb;
};
