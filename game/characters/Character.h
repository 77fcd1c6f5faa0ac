#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/characters/CharacterLook.h"
#include "game/characters/CharacterTypes.h"
#include "game/targets/IDamageable.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
class RigidBody;
class SceneObject;
class SkinnedMeshRenderer;
}  // namespace engine

class CharacterParticle;

/// A person placed in a level. It idles in its activity, takes its look from the player's owned
/// kinds, and reacts to hits: a hard enough hit or any blast turns it into a rag doll that falls;
/// after a while it gets up again (taunting the player when hurt, or when it was sitting or
/// asleep), unless its hit points are gone: then it stays down, knocked out.
///
/// Rig (see the Characters templates): `armature` carries the body; under it, the rag doll skeleton
/// rooted at `armatureRoot` (bodies and colliders, the bones the look is skinned to) and the
/// animated skeleton rooted at `animatedArmatureRoot` (driven by the animator); bone i of one
/// corresponds to bone i of the other. While standing, the rag doll copies the animated pose every
/// frame; while down, the animated body follows the rag doll along the floor (height 0).
class Character : public engine::Component, public IDamageable {
 public:
  /// The idle activity.
  enum class Actions : int32_t {
    LookingAround = 0,
    Sitting = 1,
    SillyDancing = 2,
    Breakdancing = 3,
    Sleeping = 4
  };
  static constexpr std::string_view kActionsNames[] = {"LookingAround", "Sitting", "SillyDancing",
                                                       "Breakdancing", "Sleeping"};

  float hp = 100;
  float getupDelay = 2;
  bool forceCharacterType = false;
  CharacterTypes forcedCharacterType = CharacterTypes::Normal;
  engine::Ref<engine::SceneObject> armature;
  engine::Ref<engine::SceneObject> armatureRoot;
  engine::Ref<engine::SceneObject> animatedArmatureRoot;
  engine::Ref<engine::SceneObject> head;
  engine::Ref<engine::ParticleSystem> knowkoutFX;
  engine::Ref<engine::ParticleSystem> knowdownFX;
  engine::Ref<engine::ParticleSystem> exclamationFX;
  engine::Ref<engine::ParticleSystem> cursingFX;
  Actions action = Actions::LookingAround;
  /// Animator controller asset names, one per activity, each named (last path segment) as its action.
  std::vector<std::string> animatorControllers;

  void Reflect(engine::Reflector& r) override;
  /// Caches the rig (bodies, colliders, both bone lists, effects), makes the body triggers, picks the
  /// controller of the activity and moves the four effects under `head`.
  void Awake() override;
  /// Subscribes to play starting and takes its look (the forced kind, or a random owned one).
  void Start() override;
  /// `Animate`: after the animator posed the animated skeleton this frame.
  void LateUpdate() override;
  /// Gives its colourway back to the roster (another character may wear it).
  void OnDestroy() override;

  /// Loses `pDamage` hit points; falls when that leaves none, or when the hit is at least a 25th of
  /// full strength, the body pushed by −`pForceVector` (the thrown object's contact impulse).
  void TakeDamage(float pDamage, engine::Vec3 pForceVector) override;
  /// Loses `pDamage` hit points and always falls, every body pushed away from `pPosition`
  /// (strength `pForce` × 0.5 within `pRadius`, upward modifier 1).
  void TakeExplosionDamage(float pDamage, const engine::Vec3& pPosition, float pForce, float pRadius);

  CharacterTypes characterType() const { return _characterType; }
  /// The colourway of its look it wears (chosen when it starts).
  const Colourway& colourway() const { return _colourway; }
  float maxHp() const { return _maxHp; }
  /// Lying as a rag doll (down, or knocked out).
  bool fallen() const { return _fall; }
  /// In the 0.25 s blend back to the animated pose.
  bool gettingUp() const { return _getup; }
  /// Down for good.
  bool knockedOut() const { return _fall && hp <= 0; }
  engine::Animator* animator() const;
  const std::vector<engine::Ref<engine::SceneObject>>& bones() const { return _bones; }
  const std::vector<engine::Ref<engine::SceneObject>>& animatedBones() const { return _animatedBones; }
  const std::vector<engine::Ref<engine::RigidBody>>& rigidbodies() const { return _rigidbodies; }
  const std::vector<engine::Ref<engine::Collider>>& colliders() const { return _colliders; }

 private:
  void Animate();
  void ActivatePhysics(bool pActive);
  void ActivateColliders(bool pActive);
  void ActivateRagdoll(const engine::Vec3& pForceVector);
  void CrossFadeAnim();
  void Play();
  engine::Routine GetUpRoutine();
  engine::Routine ChangeMoves();
  void TraceEvent(const char* pEvent) const;

  CharacterTypes _characterType = CharacterTypes::Normal;
  Colourway _colourway;
  bool _wearsColourway = false;
  engine::Ref<engine::SkinnedMeshRenderer> _mr;
  engine::Ref<engine::Animator> _animator;
  std::vector<engine::Ref<engine::RigidBody>> _rigidbodies;
  std::vector<engine::Ref<engine::Collider>> _colliders;
  std::vector<engine::Ref<engine::SceneObject>> _bones;
  std::vector<engine::Ref<engine::SceneObject>> _animatedBones;
  std::vector<engine::Ref<CharacterParticle>> _particleActivators;
  engine::RoutineHandle _getUpRoutine;
  engine::RoutineHandle _changeMovesRoutine;
  float _maxHp = 0;
  bool _fall = false;
  bool _getup = false;
};
