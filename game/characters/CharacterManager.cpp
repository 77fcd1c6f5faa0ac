/*
 * Keeps the list of owned character kinds and the coin price of the next one, and hands out looks
 * and colourways to characters. Awake has to run first: it builds the roster's meshes, then
 * restores the owned list and price from the save. UnlockCharacter checks a request, takes payment
 * through Buy and writes the list back. Colourways are tracked apart in `_worn`, where each
 * WearColourway should be matched by a ReleaseColourway when the wearer goes.
 */
#include "game/characters/CharacterManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/scene/Reflect.h"
#include "engine/storage/KeyValueStore.h"
#include "game/characters/CharacterLook.h"
#include "game/characters/LevelPort.h"
#include "game/characters/SavedCharacters.h"
#include "game/flow/Saved.h"
#include "game/flow/SceneSingleton.h"
#include "game/flow/Screens.h"

void CharacterManager::Reflect(engine::Reflector& r) {
  r.Field("characterSkin", characterSkin);
  r.Field("charactersData", charactersData);
  r.EnumList("baseCharacters", baseCharacters, kCharacterTypesNames);
  r.Field("basePrice", basePrice);
  r.Field("priceAddition", priceAddition);
}

void CharacterManager::Awake() {
  if (!InitSingleton(*this, _instance)) return;
  // Colourways draw from a stream of their own, made from the shared source's state without taking
  // from it: the same seed dresses a room the same way, and dressing it changes nothing of play.
  _colourwayRandom = engine::Random::Shared();
  // NextU32 runs on the copy, so the shared source does not advance; reseeding with an altered
  // value keeps the copy from replaying the shared sequence.
  _colourwayRandom.Seed(_colourwayRandom.NextU32() ^ 0x9e3779b9u);
  // Must come before the owned list is filled: GetCharacterData returns copies, and an entry
  // copied earlier would keep a null mesh.
  for (CharacterData& d : charactersData) {
    if (!d.mesh && !d.look.empty()) d.mesh = LoadCharacterLook(d.look);
  }
  currentCharacters.clear();
  const engine::KeyValueStore& store = Saved();
  const std::string saved = store.ReadString(SAVED_CHARACTERS, SavedSetRule());
  if (!saved.empty()) currentCharacters = LoadSavedCharacters(saved);
  // The base kinds are not saved at this point; the first unlock writes them along with the new
  // kind.
  if (currentCharacters.empty()) {
    for (CharacterTypes kind : baseCharacters) currentCharacters.push_back(GetCharacterData(kind));
  }
  _price = store.ReadInt(CHARACTER_PRICE, PriceRule());
}

void CharacterManager::Start() {
  ShowPrice();
}

void CharacterManager::ShowPrice() const {
  if (Screens* ui = Screens::CurrentOrNull()) ui->UpdateCharacterPrice(_price);
}

void CharacterManager::OnDestroy() {
  ReleaseSingleton(*this, _instance);
}

// Returns a copy. A kind the roster lacks is logged and gives a default entry, whose kind is
// Normal and whose mesh is null.
CharacterData CharacterManager::GetCharacterData(CharacterTypes pCharacterType) const {
  for (const CharacterData& d : charactersData) {
    if (d.characterType == pCharacterType) return d;
  }
  engine::Log::Error("CharacterData " + std::string(CharacterTypesName(pCharacterType)) +
                     " was not found in the List.");
  return CharacterData{};
}

engine::StringRule CharacterManager::SavedSetRule() {
  return SavedRules::OwnedSet(
      "the base characters", [](std::string_view pEntry, const std::vector<std::string_view>& pKept) {
        // Accepts an entry that names a kind and is not among those already kept, so the second
        // occurrence of a name fails.
        return ParseCharacterTypes(pEntry) && std::find(pKept.begin(), pKept.end(), pEntry) == pKept.end();
      });
}

engine::IntRule CharacterManager::PriceRule() const {
  return SavedRules::Price(basePrice);
}

std::vector<CharacterData> CharacterManager::LoadSavedCharacters(std::string_view pSaved) const {
  // The saved set was read through SavedSetRule: every entry names a kind, and names it once.
  std::vector<CharacterData> out;
  engine::ForEachListEntry(pSaved, [&](std::string_view pEntry) {
    if (const auto kind = ParseCharacterTypes(pEntry)) out.push_back(GetCharacterData(*kind));
  });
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

// Makes up to 24 random picks. Attempts 0 to 11 want a shirt index no one of this kind wears;
// attempts 12 to 23 just want a combination that differs somewhere. With three shirts all taken,
// the first twelve fail and a repeated shirt with, say, other hair is then accepted. If every try
// fails, the last pick is used although it is a duplicate, so the loop always ends.
Colourway CharacterManager::WearColourway(CharacterTypes pKind, const LookColourways& pLook) {
  constexpr int kShirt = 1;
  constexpr int kTries = 24;
  engine::Random& random = _colourwayRandom;
  auto worn = [this, pKind](const Colourway& c, bool pShirtOnly) {
    for (const auto& [kind, w] : _worn) {
      if (kind != pKind) continue;
      if (pShirtOnly ? w.index[kShirt] == c.index[kShirt] : w == c) return true;
    }
    return false;
  };
  Colourway pick;
  for (int attempt = 0; attempt < kTries; ++attempt) {
    for (size_t r = 0; r < pick.index.size(); ++r) {
      const int n = static_cast<int>(pLook.palettes[r].size());
      // A palette with no colour or one leaves nothing to choose: the index stays 0 and no random
      // number is drawn.
      pick.index[r] = static_cast<uint8_t>(n > 1 ? random.Range(0, n) : 0);
    }
    // The first half of the tries also asks for a shirt nobody of this kind wears yet.
    if (!worn(pick, attempt < kTries / 2)) break;
  }
  _worn.emplace_back(pKind, pick);
  return pick;
}

// Removes a single match, because two wearers can hold equal entries and the other one still needs
// its own. It returns straight after erase, which invalidates the iterator.
void CharacterManager::ReleaseColourway(CharacterTypes pKind, const Colourway& pColourway) {
  for (auto it = _worn.begin(); it != _worn.end(); ++it) {
    if (it->first == pKind && it->second == pColourway) {
      _worn.erase(it);
      return;
    }
  }
}

// Unlike GetCharacterData, an unknown kind gives nullptr without a log line.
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

// Returns false, with nothing changed, when coins are short, the kind is already owned or the
// roster lacks it. A rewarded unlock skips both the coin check and Buy, so the price stays where
// it was.
bool CharacterManager::UnlockCharacter(CharacterTypes pCharactertype, bool pWithRewarded,
                                       bool pOnlyRVCharacter) {
  characters::LevelPort* level = characters::LevelPort::CurrentOrNull();
  // Without a level the coins count as 0, so any price above 0 is refused.
  if (!pWithRewarded && (level ? level->Coins() : 0) < _price) return false;
  if (Owns(pCharactertype)) return false;
  // A kind the roster lacks has no look to own: refused before any payment, so the owned set never
  // gains an empty entry in its place.
  const auto known = std::find_if(charactersData.begin(), charactersData.end(),
                                  [&](const CharacterData& d) { return d.characterType == pCharactertype; });
  if (known == charactersData.end()) {
    engine::Log::Error("CharacterManager: " + std::string(CharacterTypesName(pCharactertype)) +
                       " is not in the roster; the unlock is refused");
    return false;
  }
  // The payment, the new price and the owned set reach the save together or not at all.
  engine::KeyValueStore::Group group(Saved());
  if (!pWithRewarded) Buy();
  // Has to precede the save, which writes out whatever currentCharacters holds.
  currentCharacters.push_back(*known);
  SaveCurrentCharacters();
  if (pOnlyRVCharacter && level) level->OnlyRVCharacterUnlocked(pCharactertype);
  return true;
}

// Reports and charges the old price before raising it: at price 100 with an addition of 50, the
// level hears 100 twice, then 150 is stored and shown. SaturatingAdd keeps a large price from
// wrapping round.
void CharacterManager::Buy() {
  if (characters::LevelPort* level = characters::LevelPort::CurrentOrNull()) {
    level->CharacterUnlocked(_price);
    level->UseCoins(_price);
  }
  _price = engine::SaturatingAdd(_price, priceAddition, 0);
  Saved().SetInt(CHARACTER_PRICE, _price);
  ShowPrice();
}

// Rewrites the whole owned set each time, in list order, instead of appending the new kind.
void CharacterManager::SaveCurrentCharacters() {
  std::vector<CharacterTypes> kinds;
  for (const CharacterData& d : currentCharacters) kinds.push_back(d.characterType);
  Saved().SetString(SAVED_CHARACTERS, WriteSavedCharacters(kinds));
}
