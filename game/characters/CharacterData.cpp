#include "game/characters/CharacterData.h"

#include "engine/scene/Reflect.h"

// The mesh is not a reflected value: it is built from `look` (a copied roster builds it again, from
// the shared cache of looks).
void CharacterData::Reflect(engine::Reflector& r) {
  r.Enum("characterType", characterType, kCharacterTypesNames);
  r.Field("look", look);
  r.Field("unlockWithRewarded", unlockWithRewarded);
}
