/*
 * Passes a kind to the effects gathered at wake; each effect decides for itself whether to play.
 */
#include "game/characters/CharacterSkin.h"

#include "game/characters/ActiveBelow.h"
#include "game/characters/CharacterParticle.h"

void CharacterSkin::Awake() {
  _particleActivators = characters::ActiveBelow<CharacterParticle>(object());
}

void CharacterSkin::Activate(CharacterTypes pCharacterType, float pScale) {
  for (const auto& ref : _particleActivators) {
    CharacterParticle* p = ref.Get();
    if (!p) continue;
    p->Activate(pCharacterType);
    // Multiplies the current scale, so repeated calls compound: 0.5 twice leaves a quarter.
    p->node().SetLocalScale(p->node().localScale() * pScale);
  }
}
