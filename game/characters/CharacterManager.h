#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/characters/CharacterData.h"
#include "game/characters/CharacterLook.h"
#include "game/characters/CharacterTypes.h"
#include "game/flow/SavedKeys.h"

/// The roster of character looks: every kind with its mesh, which kinds the player owns and the one
/// coin price of the next unlock. Characters draw their look from the owned kinds; the character
/// shop unlocks more. The owned set ("SavedCharacters") and the price ("CharacterPrice") are saved
/// the moment they change. A scene singleton.
class CharacterManager : public engine::Component {
 public:
  static constexpr const char* SAVED_CHARACTERS = SavedKeys::SAVED_CHARACTERS;
  static constexpr const char* CHARACTER_PRICE = SavedKeys::CHARACTER_PRICE;

  /// The display model the shop copies for each cell and the preview: a template asset name (its
  /// root carries a CharacterSkin and a SkinnedMeshRenderer).
  std::string characterSkin = "Characters/CharacterSkin";
  /// The roster, in shop order.
  std::vector<CharacterData> charactersData;
  /// The kinds a new player owns.
  std::vector<CharacterTypes> baseCharacters;
  /// The owned kinds, in the order acquired; at most one entry per kind.
  std::vector<CharacterData> currentCharacters;
  int32_t basePrice = 200;
  int32_t priceAddition = 100;

  /// The scene's roster, or nullptr.
  static CharacterManager* instance() { return _instance.Get(); }

  void Reflect(engine::Reflector& r) override;
  /// Claims the singleton, builds the looks, reads the owned set and the price. Writes nothing.
  void Awake() override;
  /// Shows the price on the shop's buttons.
  void Start() override;
  void OnDestroy() override;

  int32_t price() const { return _price; }
  /// A copy of a uniformly random owned entry (an empty entry when nothing is owned).
  CharacterData GetRandomCharacter() const;
  /// The mesh of that kind in the roster, or none (no message).
  engine::MeshPtr GetCharacterMesh(CharacterTypes pCharactertype) const;
  /// Unlocks a kind, paid with coins or (`pWithRewarded`) by a rewarded video; `pOnlyRVCharacter`
  /// reports a video-only kind whose videos were all watched. True when the kind is newly owned;
  /// false (nothing changed) when the coins do not reach the price or the kind is already owned.
  bool UnlockCharacter(CharacterTypes pCharactertype, bool pWithRewarded, bool pOnlyRVCharacter);
  /// A colourway of `pLook` for a character of that kind coming into the room, drawn from a stream
  /// seeded from the shared random source (without taking from it): never one another character of the room
  /// wears in the same kind while the look has one left, and a shirt of its own while the shirts last. It is
  /// worn until `ReleaseColourway`.
  Colourway WearColourway(CharacterTypes pKind, const LookColourways& pLook);
  /// The character wearing it left the room.
  void ReleaseColourway(CharacterTypes pKind, const Colourway& pColourway);
  /// Colourways worn now (tests).
  size_t colourwaysWorn() const { return _worn.size(); }

  /// Whether an entry of that kind is owned.
  bool Owns(CharacterTypes pCharactertype) const;

  /// What "SavedCharacters" can rightly hold: `CharacterTypes` names, each once.
  static engine::StringRule SavedSetRule();
  /// What "CharacterPrice" can rightly hold (a price from 0 up; a negative one reads as `basePrice`).
  engine::IntRule PriceRule() const;

 private:
  CharacterData GetCharacterData(CharacterTypes pCharacterType) const;
  void Buy();
  /// The character shop shows the price (nothing without screens).
  void ShowPrice() const;
  void SaveCurrentCharacters();
  std::vector<CharacterData> LoadSavedCharacters(std::string_view pSaved) const;

  int32_t _price = 0;
  std::vector<std::pair<CharacterTypes, Colourway>> _worn;
  engine::Random _colourwayRandom;
  static inline engine::Ref<CharacterManager> _instance;
};
