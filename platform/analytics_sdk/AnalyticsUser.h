#pragma once
// Who the analytics SDK reports as: a user id made once on this device and kept in the data folder,
// and the number of sessions it has opened. The file is the SDK's own; a missing or damaged file
// gives no user (a new one is made), never a crash.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct AnalyticsUser {
  std::string userId;    ///< 32 lower-case hexadecimal digits
  int64_t sessions = 0;  ///< sessions opened before the current one
};

/// Reads the user file's text: a JSON object with "userId" (32 hex digits) and "sessions" (a
/// non-negative integer). Anything else, nothing. Pure; O(text).
std::optional<AnalyticsUser> ParseAnalyticsUser(std::string_view pText);
/// The file text for `pUser` (ParseAnalyticsUser reads it back unchanged).
std::string WriteAnalyticsUser(const AnalyticsUser& pUser);
/// A new random id of 32 hex digits (from the system's random device).
std::string MakeAnalyticsUserId();

}  // namespace platform
