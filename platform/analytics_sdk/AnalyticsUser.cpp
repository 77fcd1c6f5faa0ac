/*
 * Converts the analytics user to and from the JSON text of its file, and makes random ids. Parsing
 * is strict, so a damaged file yields no user rather than a half-read one.
 */
#include "platform/analytics_sdk/AnalyticsUser.h"

#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"

namespace platform {

std::optional<AnalyticsUser> ParseAnalyticsUser(std::string_view pText) {
  nlohmann::json doc;
  if (!engine::ParseJsonObject(pText, doc)) return std::nullopt;
  const auto id = doc.find("userId");
  const auto sessions = doc.find("sessions");
  // A count written as 3.0 is a floating-point number in JSON terms and is refused.
  if (id == doc.end() || !id->is_string() || sessions == doc.end() || !sessions->is_number_integer()) {
    return std::nullopt;
  }
  AnalyticsUser user;
  user.userId = id->get<std::string>();
  if (user.userId.size() != 32) return std::nullopt;
  for (char c : user.userId) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
  }
  // The library holds a count above INT64_MAX as unsigned; it is refused here, before the cast
  // could turn it negative.
  if (sessions->is_number_unsigned()) {
    const uint64_t n = sessions->get<uint64_t>();
    if (n > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    user.sessions = static_cast<int64_t>(n);
  } else {
    user.sessions = sessions->get<int64_t>();
  }
  if (user.sessions < 0) return std::nullopt;
  return user;
}

std::string WriteAnalyticsUser(const AnalyticsUser& pUser) {
  nlohmann::json doc = {{"userId", pUser.userId}, {"sessions", pUser.sessions}};
  return doc.dump() + "\n";
}

std::string MakeAnalyticsUserId() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  // Eight random words give four digits each, from their low 16 bits: 32 digits, the length
  // ParseAnalyticsUser demands.
  for (int i = 0; i < 8; ++i) {
    uint32_t word = device();
    for (int j = 0; j < 4; ++j, word >>= 4) id += kHex[word & 15];
  }
  return id;
}

}  // namespace platform
