#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/throwing/ProjectileTypes.h"
#include "game/throwing/ThrowHeaviness.h"
#include "toolkit/AudioTypes.h"

namespace engine {
class RigidBody;
class Collider;
class Node;
}  // namespace engine

/// The component on every throwable object. In the player's hand it is a still model: kinematic, no
/// gravity, its collider off. `Shoot` turns it into a free body flying at the aimed point; its contacts
/// then damage characters, report missed throws, and the first one gives a light haptic tap and an
/// impact sound (its material's) as loud as the object is heavy. Breakable props take their own damage from
/// the same contact. Explosive kinds derive from it and extend `Awake` and `OnContact`.
///
/// Template layout: this component, a `RigidBody` (its mass is the object's weight) and at least one
/// collider on the same node; the first collider is the one switched on at the throw.
class Projectile : public engine::Component {
 public:
  ProjectileTypes projectileType = ProjectileTypes::Nokia;
  int32_t upgradeTier = 0;
  ThrowHeaviness throwHeaviness = ThrowHeaviness::Light;
  /// What the first contact sounds like: the sound of the object's material (the plain thud by default).
  BrellowTools::AudioManager::SFX_Impact impactSound = BrellowTools::AudioManager::SFX_Impact::Impact;

  void Reflect(engine::Reflector& r) override;
  /// Shows the object 25 % larger than its template and makes it an inert model in hand.
  void Awake() override;
  /// Every new contact, whatever was hit: character damage, misses, the first-contact feedback.
  void OnContact(const engine::Contact& pContact) override;
  /// Makes a held or thrown object as `Awake` left it, for the hand again: its pose in hand, an
  /// inert model (kinematic, no gravity, its collider off), no contact yet. Call while it is inactive
  /// (its body gone), so it comes back at rest; it draws no random numbers and wakes nothing.
  virtual void Recycle();

  /// Launches the object at the world point `pDestination` (aimed 0.1 above it) at `pForce` metres per
  /// second, whatever its mass, with gravity; keeps the two masks for its contacts and plays the throw
  /// sound of its heaviness. Call once, after it left the hand.
  void Shoot(const engine::Vec3& pDestination, float pForce, uint32_t pBreakableLayerMask,
             uint32_t pCharacterLayerMask);
  /// Switches gravity on 0.2 s from now (a timed routine of this component).
  void GravityAfterTime();

  /// The volume of the impact sound for a body of `pMass` kg: 0 at 0.1 kg or less, 1 at 4 kg or more.
  static float ImpactVolume(float pMass);

  // Read-only views, for the player, the debug tools and tests.
  bool collided() const { return _collided; }
  engine::RigidBody* rigidbody() const;
  engine::Collider* mainCollider() const;

 protected:
  engine::Node* _transform = nullptr;  // own node: lives as long as this component
  engine::Ref<engine::RigidBody> _rb;
  engine::Ref<engine::Collider> _collider;
  uint32_t _breakableLayerMask = 0;
  uint32_t _characterLayerMask = 0;
  bool _collided = false;

 private:
  /// The local rotation and scale `Awake` left, given back by `Recycle`.
  engine::Quat _madeRotation{1, 0, 0, 0};
  engine::Vec3 _madeScale{1};
  /// The inert model in hand: kinematic, no gravity, its collider off.
  void MakeInert();
  engine::Routine GravityRoutine();
  /// Counts a missed throw with the level (nothing without a level manager).
  static void Missed();
};

/// Registers `Projectile` under its type name.
void RegisterProjectile();
