#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/characters/CharacterTypes.h"

class CharacterParticle;

/// The display model of a character that the shop copies for each cell and for its preview. The
/// shop sets the mesh; this switches on the effects of a kind.
class CharacterSkin : public engine::Component {
 public:
  /// Caches every active CharacterParticle on this object and below.
  void Awake() override;
  /// Activates the effects of `pCharacterType` and scales every effect's node by `pScale` (whatever
  /// its kind).
  void Activate(CharacterTypes pCharacterType, float pScale);
  const std::vector<engine::Ref<CharacterParticle>>& particleActivators() const {
    return _particleActivators;
  }

 private:
  std::vector<engine::Ref<CharacterParticle>> _particleActivators;
};
