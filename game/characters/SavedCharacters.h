#pragma once
// The saved form of the owned character kinds ("SavedCharacters"): `CharacterTypes` names in the
// order the kinds were acquired, joined by ",".
#include <string>
#include <string_view>
#include <vector>

#include "game/characters/CharacterTypes.h"

/// What a saved string holds: each kind once, in order, and one line for every piece that was
/// dropped (a name that is no kind, or a kind listed again), in order.
struct SavedCharactersRead {
  std::vector<CharacterTypes> kinds;
  std::vector<std::string> dropped;
};

/// Reads a saved string; never fails as a whole. O(length × kinds).
SavedCharactersRead ReadSavedCharacters(std::string_view pSaved);
/// The saved string of `pKinds` ("" for none).
std::string WriteSavedCharacters(const std::vector<CharacterTypes>& pKinds);
