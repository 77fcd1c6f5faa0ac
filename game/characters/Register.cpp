#include "game/characters/CharactersModule.h"

#include "engine/scene/Component.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/CharacterParticle.h"
#include "game/characters/CharacterSkin.h"

void RegisterCharactersComponents() {
  engine::RegisterComponent<Character>("Character");
  engine::RegisterComponent<CharacterParticle>("CharacterParticle");
  engine::RegisterComponent<CharacterSkin>("CharacterSkin");
  engine::RegisterComponent<CharacterManager>("CharacterManager");
}
