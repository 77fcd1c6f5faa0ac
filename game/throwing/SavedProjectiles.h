#pragma once
// The saved form of the owned projectiles ("SavedProjectiles"): entries "Kind:tier" in the order the
// kinds were acquired, joined by ",". Reading it needs no template: which entries name a template
// that exists is the catalogue's question.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/throwing/ProjectileTypes.h"

/// The highest upgrade tier a projectile has (tiers 0, 1, 2: one to three stars).
inline constexpr int32_t kTopUpgradeTier = 2;

struct SavedProjectile {
  ProjectileTypes type = ProjectileTypes::Nokia;
  int32_t tier = 0;
  bool operator==(const SavedProjectile&) const = default;
};

/// What a saved string holds: the entries it could read, in order, and the pieces it could not
/// (damaged storage), in order. Repeats are kept: the catalogue decides which copy counts.
struct SavedProjectilesRead {
  std::vector<SavedProjectile> entries;
  std::vector<std::string> damaged;
};

/// Reads a saved string. An entry is a `ProjectileTypes` name, ':' and a decimal tier that fits an
/// int32. Never fails as a whole. O(length).
SavedProjectilesRead ReadSavedProjectiles(std::string_view pSaved);
/// The saved string of `pEntries` ("" for none); reading it gives the same entries back.
std::string WriteSavedProjectiles(const std::vector<SavedProjectile>& pEntries);
