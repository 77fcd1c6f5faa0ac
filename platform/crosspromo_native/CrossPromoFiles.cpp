/*
 * Converts consent and profile data between JSON text and structs. LoadInitialData passes in the
 * text it has read and treats nullopt as a damaged file, while Save writes what WriteConsent
 * returns. Each parser fills a local value and returns it only after its checks pass, so no
 * partial result gets out.
 */
#include "platform/crosspromo_native/CrossPromoFiles.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"

namespace platform {
namespace {
/// A non-negative integer field.
bool ReadCount(const nlohmann::json& pDoc, const char* pKey, int64_t& pOut) {
  const auto it = pDoc.find(pKey);
  if (it == pDoc.end() || !it->is_number_integer()) return false;
  if (it->is_number_unsigned()) {
    if (it->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX)) return false;
    pOut = static_cast<int64_t>(it->get<uint64_t>());
    return true;
  }
  pOut = it->get<int64_t>();
  // On a negative number pOut is already overwritten when this returns false, so the caller must
  // discard it, as ParseConsent does with its whole state.
  return pOut >= 0;
}
}  // namespace

std::optional<ConsentState> ParseConsent(std::string_view pText) {
  nlohmann::json doc;
  if (!engine::ParseJsonObject(pText, doc)) return std::nullopt;
  const auto answer = doc.find("answer");
  ConsentState state;
  // Both counters are required: {"answer":"none","sessions":3} is refused for lack of firstSeen.
  if (answer == doc.end() || !answer->is_string() || !ReadCount(doc, "sessions", state.sessions) ||
      !ReadCount(doc, "firstSeen", state.firstSeen)) {
    return std::nullopt;
  }
  // The word "none" matches neither branch and leaves answer empty, which is a valid state, unlike
  // the nullopt for an unknown word.
  if (*answer == "accepted")
    state.answer = ConsentAnswer::Accepted;
  else if (*answer == "refused")
    state.answer = ConsentAnswer::Refused;
  else if (*answer != "none")
    return std::nullopt;
  return state;
}

std::string WriteConsent(const ConsentState& pState) {
  const char* answer = !pState.answer                              ? "none"
                       : *pState.answer == ConsentAnswer::Accepted ? "accepted"
                                                                   : "refused";
  return nlohmann::ordered_json{
             {"answer", answer}, {"sessions", pState.sessions}, {"firstSeen", pState.firstSeen}}
             .dump() +
         "\n";
}

std::optional<CrossPromoProfile> ParseProfile(std::string_view pText) {
  nlohmann::json doc;
  if (!engine::ParseJsonObject(pText, doc)) return std::nullopt;
  CrossPromoProfile profile;
  if (const auto r = doc.find("consentRegion"); r != doc.end()) {
    if (!r->is_boolean()) return std::nullopt;
    profile.consentRegion = r->get<bool>();
  }
  if (const auto a = doc.find("gdprAge"); a != doc.end()) {
    if (!a->is_number_integer()) return std::nullopt;
    // An unsigned value above INT64_MAX turns negative here, so the range check refuses it too.
    const int64_t age = a->get<int64_t>();
    if (age < 0 || age > 120) return std::nullopt;
    profile.gdprAge = static_cast<int>(age);
  }
  return profile;
}

}  // namespace platform
