/*
 * Parses the two publisher assets from JSON into immutable structures, refusing a document at the
 * first bad field. The small Read overloads share one convention: an absent key leaves the default
 * and succeeds, a wrong type writes the error and returns false. ReadList and ReadPlatform build
 * on them and put their own key in front of the message, so it carries the path to the field. The
 * two FromJson functions chain these calls and hand out a result only when all of them succeed.
 */
#include "services/Configuration.h"

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

namespace Brellow::Internal::Configuration {

namespace {

// Reads the optional field `key` of `obj` into `out`; false (with `error` naming the field) when it is
// there with the wrong type.
bool Read(const nlohmann::json& obj, const char* key, std::string& out, std::string& error) {
  // A key that is present with a JSON null is not treated as absent: it fails the type test.
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_string()) {
    error = std::string(key) + ": expected a string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool Read(const nlohmann::json& obj, const char* key, int32_t& out, std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  // Both a non-integer and a value outside the 32-bit range end up as nullopt and share one
  // message. A value written 30.0 is refused too, since JSON parsing stores it as floating point.
  const auto v = it->is_number_integer() ? engine::JsonInteger(*it, INT32_MIN, INT32_MAX) : std::nullopt;
  if (!v) {
    error = std::string(key) + ": expected a 32-bit integer";
    return false;
  }
  out = static_cast<int32_t>(*v);
  return true;
}

bool Read(const nlohmann::json& obj, const char* key, float& out, std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  // Whole numbers pass as well, so 168 is read as 168.0f.
  if (!it->is_number()) {
    error = std::string(key) + ": expected a number";
    return false;
  }
  out = it->get<float>();
  return true;
}

bool Read(const nlohmann::json& obj, const char* key, std::vector<std::string>& out, std::string& error) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_array()) {
    error = std::string(key) + ": expected a list of strings";
    return false;
  }
  for (const auto& e : *it) {
    if (!e.is_string()) {
      error = std::string(key) + ": expected a list of strings";
      return false;
    }
    // Entries are appended as they are checked, so those before a bad one stay in the output. This
    // does no harm because the failure makes FromJson drop the whole object.
    out.push_back(e.get<std::string>());
  }
  return true;
}

// A list of records, each read by `one`.
template <class T, class F>
bool ReadList(const nlohmann::json& obj, const char* key, std::vector<T>& out, std::string& error, F one) {
  auto it = obj.find(key);
  if (it == obj.end()) return true;
  if (!it->is_array()) {
    error = std::string(key) + ": expected a list";
    return false;
  }
  for (const auto& e : *it) {
    T record;
    // The object test comes first, so the record reader is never called on a plain value.
    if (!e.is_object() || !one(e, record, error)) {
      // An empty error means the entry was not an object, since a failing record reader sets the
      // text itself. This needs the error to be empty on entry, which holds because reading stops
      // at the first failure.
      if (error.empty())
        error = std::string(key) + ": expected a list of objects";
      else
        error = std::string(key) + "." + error;
      return false;
    }
    out.push_back(std::move(record));
  }
  return true;
}

bool ReadPlatform(const nlohmann::json& doc, const char* key, GameConfiguration& c, std::string& error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_object()) {
    error = std::string(key) + ": expected an object";
    return false;
  }
  const nlohmann::json& o = *it;
  // The && chain stops at the first failing field, so the error names that field and is not
  // overwritten by a later one.
  const bool ok = Read(o, "SocialAppIds", c.SocialAppIds, error) &&
                  Read(o, "AnalyticsSecretKey", c.AnalyticsSecretKey, error) &&
                  Read(o, "AnalyticsGameKey", c.AnalyticsGameKey, error) &&
                  Read(o, "MediationAppId", c.MediationAppId, error) &&
                  Read(o, "MediationName", c.MediationName, error) &&
                  Read(o, "AdNetworkAppId", c.AdNetworkAppId, error) &&
                  Read(o, "SecondAttributionToken", c.SecondAttributionToken, error) &&
                  Read(o, "RewardedVideoId", c.RewardedVideoId, error) &&
                  Read(o, "InterstitialId", c.InterstitialId, error) &&
                  Read(o, "BannerId", c.BannerId, error) &&
                  Read(o, "AttributionKey", c.AttributionKey, error) &&
                  Read(o, "AttributionAppId", c.AttributionAppId, error) &&
                  Read(o, "CrossPromotionBundle", c.CrossPromotionBundle, error);
  // Shared by the two lists whose entries have the same three fields.
  auto related = [](const nlohmann::json& e, ConfigurationRelated& r, std::string& err) {
    return Read(e, "ManifestType", r.ManifestType, err) && Read(e, "Name", r.Name, err) &&
           Read(e, "Value", r.Value, err);
  };
  const bool lists = ok && ReadList(o, "AndroidManifestValues", c.AndroidManifestValues, error, related) &&
                     ReadList(o, "BuildScriptValues", c.BuildScriptValues, error, related) &&
                     ReadList(o, "SdkList", c.SdkList, error,
                              [](const nlohmann::json& e, SDKVersion& v, std::string& err) {
                                return Read(e, "Name", v.Name, err) && Read(e, "Version", v.Version, err);
                              }) &&
                     ReadList(o, "MediationAdapters", c.MediationAdapters, error,
                              [](const nlohmann::json& e, MediationAdapter& a, std::string& err) {
                                return Read(e, "AdapterName", a.AdapterName, err) &&
                                       Read(e, "IosPod", a.IosPod, err) &&
                                       Read(e, "AndroidPackage", a.AndroidPackage, err);
                              });
  // Also reached when a plain field failed, because a false ok makes lists false. A bad version in
  // the package list thus reads "IosConfiguration.SdkList.Version: expected a string".
  if (!lists) error = std::string(key) + "." + error;
  return lists;
}

}  // namespace

std::string_view GameStateName(GameStateDto pState) {
  switch (pState) {
    case GameStateDto::SL:
      return "SL";
    case GameStateDto::Live:
      return "Live";
    case GameStateDto::Killed:
      return "Killed";
  }
  // Reachable because FromJson casts whatever integer the asset holds: a GameState of 7 is kept
  // and named "Unknown" here.
  return "Unknown";
}

// Settled when the code is compiled, so one build always picks the same platform's values.
bool RunningOnAndroid() {
#ifdef __ANDROID__
  return true;
#else
  return false;
#endif
}

const GameConfiguration& GameInfos::GetConfigurationForCurrentPlatform() const {
  return RunningOnAndroid() ? AndroidConfiguration : IosConfiguration;
}

// Fills a fresh object and returns it only if every field was accepted; on failure the partly
// filled object is discarded. pError may be null and is written only on failure.
std::shared_ptr<const GameInfos> GameInfos::FromJson(const nlohmann::json& pDoc, std::string* pError) {
  auto infos = std::make_shared<GameInfos>();
  std::string error;
  // Read as a plain integer, starting from the default, so an absent "GameState" leaves SL (1) in
  // place.
  int32_t state = static_cast<int32_t>(infos->GameState);
  const bool ok =
      pDoc.is_object() && Read(pDoc, "StudioName", infos->StudioName, error) &&
      Read(pDoc, "GameName", infos->GameName, error) && Read(pDoc, "GameId", infos->GameId, error) &&
      ReadPlatform(pDoc, "IosConfiguration", infos->IosConfiguration, error) &&
      ReadPlatform(pDoc, "AndroidConfiguration", infos->AndroidConfiguration, error) &&
      Read(pDoc, "SKAdNetworksId", infos->SKAdNetworksId, error) &&
      Read(pDoc, "BannerHeight", infos->BannerHeight, error) && Read(pDoc, "GameState", state, error);
  if (!ok) {
    // The text is still empty only when the document itself is not an object, as no field was read
    // then.
    if (pError) *pError = error.empty() ? "expected an object" : error;
    return nullptr;
  }
  infos->GameState = static_cast<GameStateDto>(state);
  return infos;
}

std::shared_ptr<const BrellowCustomConstants> BrellowCustomConstants::FromJson(const nlohmann::json& pDoc,
                                                                               std::string* pError) {
  auto constants = std::make_shared<BrellowCustomConstants>();
  std::string error;
  const bool ok = pDoc.is_object() && Read(pDoc, "InterstitialDelay", constants->InterstitialDelay, error) &&
                  Read(pDoc, "BannerHeight", constants->BannerHeight, error);
  // Range checks run only after both fields were read successfully. Zero is allowed; if both
  // values are negative, the delay is the one reported.
  if (ok && (constants->InterstitialDelay < 0 || constants->BannerHeight < 0)) {
    error = constants->InterstitialDelay < 0 ? "InterstitialDelay: must not be negative"
                                             : "BannerHeight: must not be negative";
  }
  // Covers wrong types and negative values alike, so the caller gets either valid constants or
  // null. ReadConstants then replaces null with the defaults.
  if (!ok || !error.empty()) {
    if (pError) *pError = error.empty() ? "expected an object" : error;
    return nullptr;
  }
  return constants;
}

std::string MaskSecret(std::string_view pValue) {
  std::string masked(pValue);
  // Adding 4 to i, rather than subtracting it from the size, keeps the unsigned arithmetic from
  // wrapping on short values. With "abcdefgh" the loop covers indexes 0 to 3 and gives "****efgh".
  for (size_t i = 0; i + 4 < masked.size(); ++i) masked[i] = '*';
  return masked;
}

}  // namespace Brellow::Internal::Configuration
