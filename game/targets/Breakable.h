#pragma once
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class RigidBody;
class Collider;
class MeshRenderer;
class Outline;
class ParticleSystem;
class SceneObject;
}  // namespace engine

class BreakableParent;
class BreakableShatter;

/// True when `pObject` and every object up to `pRoot` (a node above it, or itself) are active
/// themselves: what "active below the prop" means while a freshly made template is still waking.
bool IsActiveBelow(const engine::SceneObject& pObject, const engine::SceneObject& pRoot);

/// A prop that the player smashes. It loses hit points on every contact (the contact's impulse
/// length) and to explosions, glows when hit hard, shows its cracked look at half strength and breaks
/// at zero: the intact model is swapped for loose physical pieces that fly apart, its break effects
/// and break sound play, and a prop of the level counts the break towards the level's target.
///
/// Template layout: the prop's node carries this component, a rigid body, its colliders and the
/// intact mesh renderer. Direct children whose name contains the prop's name and that hold a rigid
/// body (on themselves or below) are shatter groups: the cracked look (pieces in place), whose first
/// child is the loose piece set. Particle systems below the prop are its break effects. The prop or
/// an ancestor carries a `BreakableParent`.
///
/// The wake handler and `Break()` can be overridden (an exploding prop adds its blast).
class Breakable : public engine::Component {
 public:
  /// Full strength; also sets the level's coin reward and the break sound's volume.
  float hitpoints = 10;
  /// A load-bearing prop: its break counts against its group.
  bool important = false;
  /// Set by the level when it wakes: the break is reported to the level manager.
  bool isInLevel = false;

  void Reflect(engine::Reflector& r) override;
  /// Caches every renderer, collider, shatter group, effect and outline once; damage handling only
  /// walks these lists.
  void Awake() override;
  /// Every new contact, with any body, deals the length of its impulse.
  void OnContact(const engine::Contact& pContact) override;
  /// Whether a hit of `pDamage` on a prop of full strength `pMaxHP` makes it glow: at least a tenth.
  static bool IsHardHit(float pDamage, float pMaxHP);

  /// Whether a contact of `pDamage` shows as a hit (flash or glow, dust, hit sound); lighter ones are
  /// things settling against the prop.
  static bool IsShownHit(float pDamage);
  /// The damage step a prop wears at `pHp` of `pMaxHP`: 0 intact, then one more each fifth lost (4 at most).
  static int DamageStage(float pHp, float pMaxHP);
  /// The hit sound's volume for a hit that took `pShare` of the prop's full strength (0..1).
  static float HitVolume(float pShare);

  /// Whether the prop has broken.
  bool broke() const { return _broke; }

  /// Loses `pDamage` hit points; glows when `pDamage` is at least a tenth of full strength; breaks at
  /// zero or below, else cracks at half strength or below.
  void TakeDamage(float pDamage);
  /// Loses `pDamage` hit points from a blast at `pPosition`; when that leaves the prop at zero or
  /// below (or it had already broken) it breaks and its pieces are blown away with `pForce` within
  /// `pRadius`. A blast that leaves hit points can only crack it.
  void TakeExplosionDamage(float pDamage, const engine::Vec3& pPosition, float pForce, float pRadius);
  /// Shows a red outline, over everything, on the prop and each of its shatter groups.
  void RedOutline();
  /// Breaks now (nothing when already broken): pieces fly off, effects and sound play, the group and
  /// the level are told.
  virtual void Break();

  // Read-only views, for the level, the debug tools and tests.
  float hp() const { return _hp; }
  float maxHP() const { return _maxHP; }
  bool cracked() const { return _cracked; }
  int damageStage() const { return _damageStage; }
  BreakableParent* breakableParent() const;
  const std::vector<engine::Ref<engine::SceneObject>>& visualShatters() const { return _visualShatters; }
  const std::vector<engine::Ref<BreakableShatter>>& shatters() const { return _shatters; }
  const std::vector<engine::Ref<engine::Outline>>& quickOutlines() const { return _quickOutlines; }

 protected:
  bool _broke = false;
  engine::Ref<engine::RigidBody> _rb;
  engine::Ref<engine::MeshRenderer> _mr;
  std::vector<engine::Ref<engine::MeshRenderer>> _shatterMRs;
  std::vector<engine::Ref<engine::Collider>> _colliders;
  std::vector<engine::Ref<engine::Outline>> _quickOutlines;
  engine::Ref<BreakableParent> _breakableParent;
  std::vector<engine::Ref<engine::SceneObject>> _visualShatters;
  std::vector<engine::Ref<BreakableShatter>> _shatters;
  std::vector<engine::Ref<engine::ParticleSystem>> _breakFXs;
  bool _cracked = false;
  float _hp = 0;
  float _maxHP = 0;

 private:
  void Glow(const engine::Color& pColor, float pSeconds);
  /// What a shown contact adds to the rules: a flash, the damage step, the hit sound, the dust cue.
  void ShowHit(float pDamage, const engine::Vec3& pAt);
  /// The damage step of the hit points left (none once broken) onto every renderer's material.
  void ShowDamageStage();
  int _damageStage = 0;
  void Crack();
  void Explode(const engine::Vec3& pPosition, float pForce, float pRadius);
  void PlayBreakSound();
  /// Where the loose pieces go when the prop breaks: beside its group (else beside the prop).
  engine::Node* PiecesParent() const;
};
