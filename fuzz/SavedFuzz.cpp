// The saved owned sets: "SavedProjectiles" ("Kind:tier,...") and "SavedCharacters" ("Kind,..."),
// both read from the same input.
#include <algorithm>

#include "FuzzInput.h"
#include "game/characters/SavedCharacters.h"
#include "game/throwing/SavedProjectiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);

  // Every piece is either read or reported, and what is read is written back the same way.
  const SavedProjectilesRead projectiles = ReadSavedProjectiles(text);
  FUZZ_CHECK(projectiles.entries.size() + projectiles.damaged.size() ==
             static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1);
  const std::string written = WriteSavedProjectiles(projectiles.entries);
  const SavedProjectilesRead again = ReadSavedProjectiles(written);
  FUZZ_CHECK(again.entries == projectiles.entries);
  FUZZ_CHECK(again.damaged.empty() || projectiles.entries.empty());
  if (projectiles.damaged.empty()) FUZZ_CHECK(written.size() <= text.size());

  const SavedCharactersRead characters = ReadSavedCharacters(text);
  FUZZ_CHECK(characters.kinds.size() + characters.dropped.size() ==
             static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1);
  FUZZ_CHECK(characters.kinds.size() <= static_cast<size_t>(kCharacterTypesCount));
  const std::string kinds = WriteSavedCharacters(characters.kinds);
  const SavedCharactersRead back = ReadSavedCharacters(kinds);
  FUZZ_CHECK(back.kinds == characters.kinds);
  FUZZ_CHECK(back.dropped.empty() || characters.kinds.empty());
  if (characters.dropped.empty()) FUZZ_CHECK(kinds == text);
  return 0;
}
