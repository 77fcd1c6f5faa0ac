#pragma once
// The cross-promotion library's own small files in the data folder: `crosspromo/consent.json`, the
// player's consent answer, and `crosspromo/profile.json`, what the device says about the player (in a
// consent region or not, the consent age). A missing or damaged file gives no value, never a crash.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The stored answer: accepted (0) or refused (1). No file: first launch.
enum class ConsentAnswer { Accepted = 0, Refused = 1 };

/// What the library keeps: the answer (none before the player gave one), how many sessions it has
/// seen on this device and when it first ran there (UTC seconds since 1970).
struct ConsentState {
  std::optional<ConsentAnswer> answer;
  int64_t sessions = 0;
  int64_t firstSeen = 0;
  bool operator==(const ConsentState&) const = default;
};

/// Without a profile the device does not place the player in a consent region.
struct CrossPromoProfile {
  bool consentRegion = false;  ///< the player is where the consent window must be shown
  int gdprAge = 16;            ///< age threshold the consent window states
};

/// {"answer":"accepted"|"refused"|"none","sessions":int >= 0,"firstSeen":int >= 0}; anything else:
/// nothing (no answer, no session seen). Pure.
std::optional<ConsentState> ParseConsent(std::string_view pText);
/// The file text for `pState` (ParseConsent reads it back unchanged).
std::string WriteConsent(const ConsentState& pState);
/// {"consentRegion":bool,"gdprAge":int 0..120} (each optional, defaults above); anything else: no
/// profile. Pure.
std::optional<CrossPromoProfile> ParseProfile(std::string_view pText);

}  // namespace platform
