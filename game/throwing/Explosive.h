#pragma once
#include "engine/routines/Routine.h"
#include "game/throwing/Projectile.h"

namespace engine {
class ParticleSystem;
}

/// A throwable object that blows up: its first contact lights the fuse, and `explosionTimer` seconds
/// later, wherever it has rolled to by then, its effect plays and the blast damages and pushes every
/// prop, loose piece and character within `explosionRadius`. It then disappears, unless
/// `remainAfterExplosion` is set. Thrown like any other object (`Shoot`), with the same contact rules.
///
/// Template layout: as `Projectile`, plus the blast's particle system on a child node (not playing on
/// wake); the effect leaves the object when it plays, so it outlives it.
class Explosive : public Projectile {
 public:
  engine::Ref<engine::ParticleSystem> explosionEffect;
  float explosionForce = 300;
  float explosionRadius = 2;
  /// Hit points taken from each prop or character reached, once per collider of theirs in the sphere.
  float damage = 10;
  /// Kept from the object's data; nothing reads it.
  float percentageAffected = 1;
  /// Fuse time in seconds, from the first contact to the blast.
  float explosionTimer = 1;
  bool remainAfterExplosion = false;

  void Reflect(engine::Reflector& r) override;
  /// As any thrown object; keeps where its effect sits on it.
  void Awake() override;
  /// The contact rules of any thrown object; the first contact while enabled also lights the fuse.
  void OnContact(const engine::Contact& pContact) override;
  /// As any thrown object, with the fuse unlit and its effect, stopped and cleared, back in its
  /// place on it.
  void Recycle() override;

  /// The fuse is lit (it is lit once).
  bool exploded() const { return _exploded; }

 private:
  engine::Routine Fuse();

  bool _exploded = false;
  // The effect's place on the object and whether it was on, as the template made them.
  engine::Vec3 _effectPosition{0}, _effectScale{1};
  engine::Quat _effectRotation{1, 0, 0, 0};
  bool _effectActive = true;
};

/// Registers `Explosive` under its type name.
void RegisterExplosive();
