#include "game/throwing/SavedProjectiles.h"

#include <charconv>

#include "game/flow/SavedList.h"

namespace {
// A decimal integer and nothing else (no sign, no spaces): the only form the saved list is written in.
bool ParseTier(std::string_view pText, int32_t& pTier) {
  // from_chars would take a leading minus.
  if (pText.empty() || pText[0] < '0' || pText[0] > '9') return false;
  const auto [end, ec] = std::from_chars(pText.data(), pText.data() + pText.size(), pTier);
  return ec == std::errc() && end == pText.data() + pText.size();
}
}  // namespace

SavedProjectilesRead ReadSavedProjectiles(std::string_view pSaved) {
  SavedProjectilesRead read;
  for (const std::string_view piece : SplitSavedList(pSaved)) {
    const size_t colon = piece.find(':');
    const auto kind =
        colon == std::string_view::npos ? std::nullopt : ParseProjectileTypes(piece.substr(0, colon));
    int32_t tier = 0;
    if (kind && ParseTier(piece.substr(colon + 1), tier)) {
      read.entries.push_back({*kind, tier});
    } else {
      read.damaged.emplace_back(piece);
    }
  }
  return read;
}

std::string WriteSavedProjectiles(const std::vector<SavedProjectile>& pEntries) {
  std::string s;
  for (const SavedProjectile& e : pEntries) {
    AppendSavedEntry(s, std::string(ProjectileTypesName(e.type)) + ":" + std::to_string(e.tier));
  }
  return s;
}
