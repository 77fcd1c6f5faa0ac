#pragma once
// Build information: the platform and build type of this build (the build type switches the ad
// policy's log and the ad suppression of user-acquisition builds), its version and build number.
// Data assets under config/: "BuildHelpersSetting" and "ScriptingSymbolManaged".
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/SingletonDataAsset.h"

namespace BrellowTools::Core::BuildHelpers {

enum class Platforms : int32_t { iOs = 0, Android = 1 };
enum class BuildTypes : int32_t { Development = 0, UA = 1, SoftLaunch = 2, Launch = 3 };

std::string_view PlatformName(Platforms pPlatform);
/// "Development", "UA", "SoftLaunch", "Launch"; "Unknown" for any other value.
std::string_view BuildTypeName(BuildTypes pType);

class BuildSetting : public SingletonDataAsset<BuildSetting> {
 public:
  static constexpr SingletonDataAssetAttribute singletonDataAsset{"BuildHelpersSetting"};

  Platforms platform = Platforms::iOs;
  BuildTypes buildType = BuildTypes::Development;
  std::string versionNumber = "0.0.0";
  std::string buildNumber = "0";

  Platforms Platform() const { return platform; }
  BuildTypes BuildType() const { return buildType; }
  const std::string& VersionNumber() const { return versionNumber; }
  const std::string& BuildNumber() const { return buildNumber; }

  /// Fields by name; the enumerations as names ("Android", "UA") or numbers. Absent fields keep
  /// their defaults; a wrong type or unknown name fails the asset.
  bool Read(const nlohmann::json& pDoc, std::string* pError) override;
};

/// The same four values as text, for the build tooling.
struct BuildSettingJSON {
  std::string Platform = "iOs";
  std::string BuildType = "Development";
  std::string VersionNumber = "0.0.0";
  std::string BuildNumber = "0";
  static BuildSettingJSON From(const BuildSetting& pSetting);
};

/// The scripting symbols the build tooling defines for this build.
class ScriptingSymbolManaged : public SingletonDataAsset<ScriptingSymbolManaged> {
 public:
  static constexpr SingletonDataAssetAttribute singletonDataAsset{"ScriptingSymbolManaged"};
  std::vector<std::string> symbols;
  bool Read(const nlohmann::json& pDoc, std::string* pError) override;
};

/// Lists both assets for the start-up load.
void RegisterBuildAssets();

}  // namespace BrellowTools::Core::BuildHelpers
