#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/characters/CharacterTypes.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

/// An effect that belongs to one character kind (the flames of one look, the aura of another): it
/// plays only once a character or display model of that kind activates it.
class CharacterParticle : public engine::Component {
 public:
  CharacterTypes characterType = CharacterTypes::Normal;
  /// Where the effect moves when activated (optional), keeping its world position.
  engine::Ref<engine::SceneObject> setParentNode;

  void Reflect(engine::Reflector& r) override;
  /// Caches the first particle system on this object or below.
  void Awake() override;
  /// Plays again when re-enabled after it was activated.
  void OnEnable() override;

  /// Plays the effect when `pCharacterType` is its kind (moving it under `setParentNode` first);
  /// nothing otherwise.
  void Activate(CharacterTypes pCharacterType);
  bool activated() const { return _activated; }

 private:
  engine::Ref<engine::ParticleSystem> _ps;
  bool _activated = false;
};
