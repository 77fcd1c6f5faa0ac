/*
 * Turns consent and profile text into values and consent back into text, without touching a file.
 * Parsing is all or nothing: a wrong type or an out-of-range value gives nullopt, and unknown keys
 * are ignored. ParseConsent and WriteConsent share the same three answer words, so they must
 * change together.
 */
#include "platform/crosspromo/CrossPromoFiles.h"

#include <nlohmann/json.hpp>

namespace platform {

std::optional<ConsentState> ParseConsent(std::string_view pText) {
  // The false argument turns a syntax error into a discarded value instead of an exception;
  // is_object() then refuses it.
  const auto doc = nlohmann::json::parse(pText, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  const auto answer = doc.find("answer");
  const auto sessions = doc.find("sessions");
  if (answer == doc.end() || !answer->is_string() || sessions == doc.end() || !sessions->is_number_integer()) {
    return std::nullopt;
  }
  ConsentState state;
  if (*answer == "accepted") state.answer = ConsentAnswer::Accepted;
  else if (*answer == "refused") state.answer = ConsentAnswer::Refused;
  else if (*answer != "none") return std::nullopt;
  if (sessions->is_number_unsigned()) {
    // Checked before the cast: 9223372036854775808, one above INT64_MAX, would turn negative.
    if (sessions->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    state.sessions = static_cast<int64_t>(sessions->get<uint64_t>());
  } else {
    state.sessions = sessions->get<int64_t>();
  }
  if (state.sessions < 0) return std::nullopt;
  return state;
}

std::string WriteConsent(const ConsentState& pState) {
  const char* answer = !pState.answer ? "none" : *pState.answer == ConsentAnswer::Accepted ? "accepted" : "refused";
  return nlohmann::ordered_json{{"answer", answer}, {"sessions", pState.sessions}}.dump() + "\n";
}

std::optional<CrossPromoProfile> ParseProfile(std::string_view pText) {
  const auto doc = nlohmann::json::parse(pText, nullptr, false);
  if (!doc.is_object()) return std::nullopt;
  CrossPromoProfile profile;
  // An absent key keeps the struct's default, but a present one of the wrong type discards the
  // whole profile.
  if (const auto r = doc.find("consentRegion"); r != doc.end()) {
    if (!r->is_boolean()) return std::nullopt;
    profile.consentRegion = r->get<bool>();
  }
  if (const auto a = doc.find("gdprAge"); a != doc.end()) {
    if (!a->is_number_integer()) return std::nullopt;
    const int64_t age = a->get<int64_t>();
    if (age < 0 || age > 120) return std::nullopt;
    profile.gdprAge = static_cast<int>(age);
  }
  return profile;
}

}  // namespace platform
