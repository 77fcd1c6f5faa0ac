/*
 * Keeps a particle effect silent until its own kind is activated, then replays it on later
 * enables.
 */
#include "game/characters/CharacterParticle.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"

void CharacterParticle::Reflect(engine::Reflector& r) {
  r.Enum("characterType", characterType, kCharacterTypesNames);
  r.Field("setParentNode", setParentNode);
}

void CharacterParticle::Awake() {
  _ps = object().GetComponentInChildren<engine::ParticleSystem>(true);
}

void CharacterParticle::OnEnable() {
  if (_activated) {
    if (engine::ParticleSystem* ps = _ps.Get()) ps->Play();
  }
}

void CharacterParticle::Activate(CharacterTypes pCharacterType) {
  if (pCharacterType != characterType) return;
  // Set even when no particle system was found; a call for another kind returns above, so OnEnable
  // stays quiet for it.
  _activated = true;
  if (engine::SceneObject* parent = setParentNode.Get()) node().SetParent(&parent->node(), true);
  if (engine::ParticleSystem* ps = _ps.Get()) ps->Play();
}
