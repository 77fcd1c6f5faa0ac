/*
 * Ties each character component class to the string that data uses for it.
 */
#include "game/characters/Register.h"

#include "engine/scene/Component.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/CharacterParticle.h"
#include "game/characters/CharacterSkin.h"

void RegisterCharacters() {
  // The string is independent of the C++ class name, so renaming a class need not change it.
  engine::RegisterComponent<Character>("Character");
  engine::RegisterComponent<CharacterParticle>("CharacterParticle");
  engine::RegisterComponent<CharacterSkin>("CharacterSkin");
  engine::RegisterComponent<CharacterManager>("CharacterManager");
}
