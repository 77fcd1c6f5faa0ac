#include "game/characters/SavedCharacters.h"

#include <algorithm>

#include "game/flow/SavedList.h"

SavedCharactersRead ReadSavedCharacters(std::string_view pSaved) {
  // The string is only ever written by the roster, but a damaged save must not cost the player the
  // rest of the collection: a piece that names no kind (or repeats one) is dropped alone.
  SavedCharactersRead read;
  for (const std::string_view piece : SplitSavedList(pSaved)) {
    const std::optional<CharacterTypes> kind = ParseCharacterTypes(piece);
    if (!kind) {
      read.dropped.push_back("'" + std::string(piece) + "' is not a character kind; entry dropped");
    } else if (std::find(read.kinds.begin(), read.kinds.end(), *kind) != read.kinds.end()) {
      read.dropped.push_back(std::string(piece) + " is listed twice; the repeat is dropped");
    } else {
      read.kinds.push_back(*kind);
    }
  }
  return read;
}

std::string WriteSavedCharacters(const std::vector<CharacterTypes>& pKinds) {
  std::string s;
  for (const CharacterTypes kind : pKinds) AppendSavedEntry(s, CharacterTypesName(kind));
  return s;
}
