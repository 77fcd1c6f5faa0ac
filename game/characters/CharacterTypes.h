/*
 * Defines the character kinds as consecutive integers and converts them to and from the text kept
 * in saves. The enumerators and the name table are tied only by position: a kind's number is its
 * index in the table. Writing looks the name up by that index, and reading scans the table for an
 * equal string and turns the index back into a kind. Neither direction throws; failure is an empty
 * view or an empty optional.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

/// The kind (look) of a character. The names are stored in the saved character list, so they are
/// spelled exactly as here (value 5 keeps its historical spelling).
enum class CharacterTypes : int32_t {
  // The values must run from 0 without gaps, because each one indexes kCharacterTypesNames.
  Normal = 0,
  Robber = 1,
  Boss = 2,
  Hipster = 3,
  Pimp = 4,
  // The table repeats this spelling. Changing it there would make ParseCharacterTypes reject saves
  // that hold the old name, and ReadSavedCharacters would drop that entry.
  UmimplementedNormal0 = 5,
  Deadpool = 6,
  Batman = 7,
  CaptainAmerica = 8,
  Hogman = 9,
  Thor = 10,
  Cyclops = 11,
  Vampire = 12,
  Effreet = 13,
  Void = 14,
  Scarecrow = 15,
  WhiteWalker = 16,
  UnimplementedSpecial1 = 17,
  Homer = 18,
  Marge = 19,
  UnimplementedMovies0 = 20,
  UnimplementedMovies1 = 21,
  UnimplementedMovies2 = 22,
  // A kind added after this one takes 24, and needs the count raised to 25 and its name appended
  // to the table.
  UnimplementedMovies3 = 23,
};

// One more than the highest value, 23. Raising it without adding a name still compiles and leaves
// an empty last entry, which an empty string would then match when parsed.
inline constexpr int32_t kCharacterTypesCount = 24;

// Entry i names value i, so "Thor" stands at index 10.
inline constexpr std::string_view kCharacterTypesNames[kCharacterTypesCount] = {"Normal",
                                                                                "Robber",
                                                                                "Boss",
                                                                                "Hipster",
                                                                                "Pimp",
                                                                                "UmimplementedNormal0",
                                                                                "Deadpool",
                                                                                "Batman",
                                                                                "CaptainAmerica",
                                                                                "Hogman",
                                                                                "Thor",
                                                                                "Cyclops",
                                                                                "Vampire",
                                                                                "Effreet",
                                                                                "Void",
                                                                                "Scarecrow",
                                                                                "WhiteWalker",
                                                                                "UnimplementedSpecial1",
                                                                                "Homer",
                                                                                "Marge",
                                                                                "UnimplementedMovies0",
                                                                                "UnimplementedMovies1",
                                                                                "UnimplementedMovies2",
                                                                                "UnimplementedMovies3"};

/// The saved name of a kind; "" for a value outside the enumeration.
constexpr std::string_view CharacterTypesName(CharacterTypes pType) {
  const auto i = static_cast<int32_t>(pType);
  // An enum with a fixed underlying type can hold any int32_t, so the range is checked before
  // indexing: 23 gives the last name, while 24 and -1 give the empty view.
  return i >= 0 && i < kCharacterTypesCount ? kCharacterTypesNames[i] : std::string_view();
}

/// Parses a saved name (exact, case-sensitive); empty for anything that is not a member.
constexpr std::optional<CharacterTypes> ParseCharacterTypes(std::string_view pName) {
  for (int32_t i = 0; i < kCharacterTypesCount; ++i) {
    // "Boss" matches at i = 2 and returns CharacterTypes::Boss; "boss" matches nothing.
    if (kCharacterTypesNames[i] == pName) return static_cast<CharacterTypes>(i);
  }
  return std::nullopt;
}
