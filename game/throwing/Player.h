#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/characters/ThrowerPort.h"
#include "game/throwing/LayerMask.h"
#include "game/throwing/ProjectilePool.h"

class Projectile;
namespace engine {
class MeshRenderer;
class SceneObject;
class Node;
}  // namespace engine

/// The thrower standing at a fixed point of the room. It holds one object in hand, turns left and right
/// within `maxHorizontalAngle` (by swipe tweens or by the joystick), and on a tap throws the object at
/// the point under the finger; after `shootInterval` it takes a new one at random among the owned
/// objects, or among the explosive ones once three quarters of the level are done. A scene singleton,
/// and the characters' thrower port while it lives.
class Player : public engine::Component, public characters::ThrowerPort {
 public:
  float throwForce = 18;          ///< launch speed of a throw, m/s
  float shootInterval = 0.5f;     ///< seconds from a throw until the next object is in hand
  float rotationSpeed = 6;        ///< joystick turn: fraction of the remaining turn per second
  float maxHorizontalAngle = 50;  ///< yaw limit to each side of straight ahead, degrees
  engine::Ref<engine::SceneObject> projectileContainer;  ///< where the object in hand is held
  LayerMask targetLayerMask;                             ///< what the aiming ray can hit
  LayerMask breakableLayerMask;                          ///< breakable props, handed to the thrown object
  LayerMask characterLayerMask;                          ///< characters, handed to the thrown object
  /// The longest side, in metres, an object shows while in hand (larger ones are held scaled down so
  /// they hide little of the room; a throw lets it go at its full size). 0: every object as it is.
  float handSize = 0;

  /// Every owned throwable template, and the owned ones of an explosive kind (also in the first list).
  std::vector<engine::Ref<Projectile>> projectilePrefabs;
  std::vector<engine::Ref<Projectile>> explosivePrefabs;

  /// Length of the aiming ray.
  static constexpr float kAimDistance = 100;
  /// Degrees of yaw a swipe asks for per screen width dragged.
  static constexpr float kSwipeDegrees = 750;
  /// Seconds of one swipe turn tween.
  static constexpr float kSwipeSeconds = 0.5f;
  /// Level progression from which only explosive objects are handed out while playing.
  static constexpr float kExplosiveProgression = 0.75f;

  /// The scene's player, or nullptr before it woke.
  static Player* instance();

  void Reflect(engine::Reflector& r) override;
  /// Claims the instance and installs itself as the characters' thrower port.
  void Awake() override;
  /// Subscribes to the game's reset, builds the lists and takes the first object.
  void Start() override;
  /// The joystick turn, then the yaw clamp.
  void Update() override;
  void OnDestroy() override;
  /// Where the player stands (a taunting character turns to face it).
  engine::Vec3 PlayerPosition() const override;

  /// Rebuilds both lists from the catalogue's owned set; the object in hand stays.
  void UpdateCurrentProjectiles();
  /// Throws the object in hand at the point under the pointer, when one is in hand and the aiming ray
  /// hits the target layers within 100 m; otherwise nothing happens.
  void Shoot();
  /// Swipe turn: tweens the yaw by `pAngleValue` × 750 degrees over 0.5 s (shortest way).
  void SetRotation(float pAngleValue);
  /// Joystick turn: steers towards `pAngleRatio` × `maxHorizontalAngle` (-1..1).
  void SetJoystickRotation(float pAngleRatio);
  /// Straight ahead, a fresh object in hand, no shoot interval running (the game's reset).
  void Reset();
  /// Takes back every thrown object still in the level, for later throws: the level is about to go.
  /// The object in hand stays. Call before the level is destroyed.
  void TakeBackThrown();
  /// Makes ahead, at a level's load, the objects its throws will take (see `ProjectilePool`).
  void PrepareThrowables();
  /// Puts a copy of `pTemplate` in hand at once in place of the object held or awaited (the debug
  /// tools and scripts choose what is thrown next); the pool rules apply again after the next throw.
  void TakeInHand(const Projectile& pTemplate);

  // Read-only views, for the bot, the debug tools and tests.
  bool canShoot() const { return _canShoot; }
  const ProjectilePool& pool() const { return _pool; }
  Projectile* currentProjectile() const;
  /// The yaw in (-180, 180], degrees.
  float yaw() const;
  bool joystickRotation() const { return _joystickRotation; }
  /// The last swipe turn asked for, degrees.
  float horizontalAngle() const { return _horizontalAngle; }

  /// `pDegrees` read in [0, 360) mapped to (-180, 180] (350 reads as -10).
  static float SignedYaw(float pDegrees);

 private:
  void SpawnProjectile();
  void Hold(const Projectile& pTemplate);
  void ClampYaw();
  engine::Routine ShootInterval();

  bool _joystickRotation = false;
  engine::Node* _transform = nullptr;  // own node
  float _horizontalAngle = 0;
  float _horizontalJoystickAngle = 0;
  bool _canShoot = false;
  engine::Ref<Projectile> _currentProjectile;
  engine::Vec3 _fullScale{1};  ///< the object in hand's own local scale, given back at the throw
  std::vector<engine::MeshRenderer*> _handRenderers;  ///< kept: measuring what is held reuses it
  engine::RoutineHandle _shootIntervalRoutine;
  ProjectilePool _pool;  ///< every object held or thrown comes from here
};

/// Registers `Player` under its type name.
void RegisterPlayer();
