/*
 * Reads the two build assets from JSON and turns the build enumerations into text and back. The
 * same name tables serve both ways: ReadEnum searches them to get a value from a name, and
 * PlatformName and BuildTypeName index them by value. A reader stops at the first bad entry,
 * returns false with the reason in the error text, and leaves what it had already stored in place.
 */
#include "toolkit/BuildSetting.h"

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

namespace BrellowTools::Core::BuildHelpers {

namespace {
// A name's position is its enumerator's number, so both tables must keep the order of the
// enumerations in the header.
constexpr std::string_view kPlatformNames[] = {"iOs", "Android"};
constexpr std::string_view kBuildTypeNames[] = {"Development", "UA", "SoftLaunch", "Launch"};

template <class E, size_t N>
bool ReadEnum(const nlohmann::json& doc, const char* key, const std::string_view (&names)[N], E& out,
              std::string* error) {
  if (!doc.contains(key)) return true;
  const nlohmann::json& v = doc[key];
  if (v.is_number_integer()) {
    // The accepted range follows the table's length: four build types allow 0 to 3, so 4 is
    // refused with a message.
    const auto i = engine::JsonInteger(v, 0, static_cast<int64_t>(N) - 1);
    if (!i) {
      *error = std::string(key) + ": " + v.dump() + " is not one of the " + std::to_string(N) + " values";
      return false;
    }
    out = static_cast<E>(*i);
    return true;
  }
  if (v.is_string()) {
    for (size_t i = 0; i < N; ++i) {
      if (v.get<std::string>() == names[i]) {
        out = static_cast<E>(i);
        return true;
      }
    }
  }
  *error = std::string("'") + key + "' is not one of its names or a number";
  return false;
}

bool ReadString(const nlohmann::json& doc, const char* key, std::string& out, std::string* error) {
  if (!doc.contains(key)) return true;
  if (!doc[key].is_string()) {
    *error = std::string("'") + key + "' is not a string";
    return false;
  }
  out = doc[key].get<std::string>();
  return true;
}
}  // namespace

std::string_view PlatformName(Platforms p) {
  const auto i = static_cast<size_t>(p);
  // A negative value turns into a very large size_t, so this one comparison guards both ends of
  // the table.
  return i < std::size(kPlatformNames) ? kPlatformNames[i] : "Unknown";
}

std::string_view BuildTypeName(BuildTypes t) {
  const auto i = static_cast<size_t>(t);
  return i < std::size(kBuildTypeNames) ? kBuildTypeNames[i] : "Unknown";
}

bool BuildSetting::Read(const nlohmann::json& doc, std::string* error) {
  if (!doc.is_object()) {
    *error = "not a JSON object";
    return false;
  }
  return ReadEnum(doc, "platform", kPlatformNames, platform, error) &&
         ReadEnum(doc, "buildType", kBuildTypeNames, buildType, error) &&
         ReadString(doc, "versionNumber", versionNumber, error) &&
         ReadString(doc, "buildNumber", buildNumber, error);
}

BuildSettingJSON BuildSettingJSON::From(const BuildSetting& s) {
  return {std::string(PlatformName(s.platform)), std::string(BuildTypeName(s.buildType)), s.versionNumber,
          s.buildNumber};
}

bool ScriptingSymbolManaged::Read(const nlohmann::json& doc, std::string* error) {
  // A document without "symbols" is accepted and adds nothing; only a present value that is not an
  // array fails.
  if (!doc.is_object() || (doc.contains("symbols") && !doc["symbols"].is_array())) {
    *error = "'symbols' is not a list";
    return false;
  }
  for (const auto& s : doc.value("symbols", nlohmann::json::array())) {
    if (!s.is_string()) {
      *error = "'symbols' holds a value that is not a string";
      return false;
    }
    // Symbols are appended in document order, duplicates included.
    symbols.push_back(s.get<std::string>());
  }
  return true;
}

void RegisterBuildAssets() {
  RegisterDataAsset<BuildSetting>();
  RegisterDataAsset<ScriptingSymbolManaged>();
}

}  // namespace BrellowTools::Core::BuildHelpers
