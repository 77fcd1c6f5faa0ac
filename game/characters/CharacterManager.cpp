#include "game/characters/CharacterManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Reflect.h"
#include "engine/storage/KeyValueStore.h"
#include "game/characters/CharacterLinks.h"
#include "game/characters/CharacterLook.h"
#include "game/flow/Saved.h"
#include "game/flow/SceneSingleton.h"

void CharacterManager::Reflect(engine::Reflector& r) {
  r.Field("characterSkin", characterSkin);
  r.Field("charactersData", charactersData);
  r.EnumList("baseCharacters", baseCharacters, kCharacterTypesNames);
  r.Field("basePrice", basePrice);
  r.Field("priceAddition", priceAddition);
}

void CharacterManager::Awake() {
  if (!InitSingleton(*this, _instance)) return;
  for (CharacterData& d : charactersData) {
    if (!d.mesh && !d.look.empty()) d.mesh = LoadCharacterLook(d.look);
  }
  currentCharacters.clear();
  if (Saved().Has(SAVED_CHARACTERS)) currentCharacters = LoadSavedCharacters();
  if (currentCharacters.empty()) {
    for (CharacterTypes kind : baseCharacters) currentCharacters.push_back(GetCharacterData(kind));
  }
  _price = Saved().Has(CHARACTER_PRICE) ? Saved().GetInt(CHARACTER_PRICE) : basePrice;
}

void CharacterManager::Start() { characters::UpdateCharacterPrice(_price); }

void CharacterManager::OnDestroy() { ReleaseSingleton(*this, _instance); }

CharacterData CharacterManager::GetCharacterData(CharacterTypes pCharacterType) const {
  for (const CharacterData& d : charactersData) {
    if (d.characterType == pCharacterType) return d;
  }
  engine::Log::Error("CharacterData " + std::string(CharacterTypesName(pCharacterType)) + " was not found in the List.");
  return CharacterData{};
}

std::vector<CharacterData> CharacterManager::LoadSavedCharacters() {
  // The string is only ever written by SaveCurrentCharacters, but a damaged save must not cost the
  // player the rest of the collection: a piece that names no kind (or repeats one) is dropped alone.
  const std::string saved = Saved().GetString(SAVED_CHARACTERS);
  std::vector<CharacterData> out;
  size_t start = 0;
  while (start <= saved.size()) {
    size_t end = saved.find(',', start);
    if (end == std::string::npos) end = saved.size();
    const std::string piece = saved.substr(start, end - start);
    const std::optional<CharacterTypes> parsed = ParseCharacterTypes(piece);
    if (!parsed) {
      engine::Log::Error("SavedCharacters: '" + piece + "' is not a character kind; entry dropped");
    } else {
      const CharacterTypes kind = *parsed;
      bool owned = false;
      for (const CharacterData& d : out) owned = owned || d.characterType == kind;
      if (owned) {
        engine::Log::Error("SavedCharacters: " + piece + " is listed twice; the repeat is dropped");
      } else {
        out.push_back(GetCharacterData(kind));
      }
    }
    start = end + 1;
  }
  if (out.empty()) engine::Log::Error("SavedCharacters: nothing usable in '" + saved + "'; the base characters are owned");
  return out;
}

CharacterData CharacterManager::GetRandomCharacter() const {
  if (currentCharacters.empty()) {
    engine::Log::Error("CharacterManager: no owned character to draw from");
    return CharacterData{};
  }
  const int n = static_cast<int>(currentCharacters.size());
  return currentCharacters[static_cast<size_t>(engine::Random::Shared().Range(0, n))];
}

engine::MeshPtr CharacterManager::GetCharacterMesh(CharacterTypes pCharactertype) const {
  for (const CharacterData& d : charactersData) {
    if (d.characterType == pCharactertype) return d.mesh;
  }
  return nullptr;
}

bool CharacterManager::Owns(CharacterTypes pCharactertype) const {
  for (const CharacterData& d : currentCharacters) {
    if (d.characterType == pCharactertype) return true;
  }
  return false;
}

bool CharacterManager::UnlockCharacter(CharacterTypes pCharactertype, bool pWithRewarded, bool pOnlyRVCharacter) {
  if (!pWithRewarded && characters::Coins() < _price) return false;
  if (Owns(pCharactertype)) return false;
  if (!pWithRewarded) Buy();
  currentCharacters.push_back(GetCharacterData(pCharactertype));
  SaveCurrentCharacters();
  if (pOnlyRVCharacter) characters::OnlyRVCharacterUnlocked(pCharactertype);
  return true;
}

void CharacterManager::Buy() {
  characters::CharacterUnlocked(_price);
  characters::UseCoins(_price);
  _price += priceAddition;
  Saved().SetInt(CHARACTER_PRICE, _price);
  characters::UpdateCharacterPrice(_price);
}

void CharacterManager::SaveCurrentCharacters() {
  std::string s;
  for (const CharacterData& d : currentCharacters) {
    if (!s.empty()) s += ',';
    s += CharacterTypesName(d.characterType);
  }
  Saved().SetString(SAVED_CHARACTERS, s);
}
