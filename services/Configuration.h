#pragma once
// The publisher configuration: the per-platform keys and ad unit ids of the outside SDKs
// ("BrellowSettings"), and the SDK-level constants ("BrellowConstants"). Both are design data under
// the asset folder's config/; no key or id lives in code.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Brellow::Internal::Configuration {

enum class ConfigType : int32_t { Ios = 0, Android = 1 };

/// Publishing state of the game.
enum class GameStateDto : int32_t { SL = 1, Live = 2, Killed = 3 };
/// "SL", "Live", "Killed"; "Unknown" for any other value.
std::string_view GameStateName(GameStateDto pState);

/// One manifest or build-script value (build tooling only).
struct ConfigurationRelated {
  std::string ManifestType;
  std::string Name;
  std::string Value;
};

/// An installed SDK package (build tooling only).
struct SDKVersion {
  std::string Name;
  std::string Version;
};

/// A mediation adapter package (build tooling only).
struct MediationAdapter {
  std::string AdapterName;
  std::string IosPod;
  std::string AndroidPackage;
};

/// The values of one platform.
struct GameConfiguration {
  std::vector<std::string> SocialAppIds;  ///< the social SDK's app ids; the first is used
  std::string AnalyticsSecretKey;         ///< credential
  std::string AnalyticsGameKey;
  std::string MediationAppId;  ///< the mediation SDK key; credential
  std::string MediationName;
  std::string AdNetworkAppId;
  std::string SecondAttributionToken;
  std::string RewardedVideoId;
  std::string InterstitialId;
  std::string BannerId;
  std::string AttributionKey;  ///< credential
  std::string AttributionAppId;
  std::string CrossPromotionBundle;
  std::vector<ConfigurationRelated> AndroidManifestValues;
  std::vector<ConfigurationRelated> BuildScriptValues;
  std::vector<SDKVersion> SdkList;
  std::vector<MediationAdapter> MediationAdapters;
};

/// The configuration asset "BrellowSettings".
struct GameInfos {
  std::string StudioName;
  std::string GameName;
  int32_t GameId = 0;
  GameConfiguration IosConfiguration;
  GameConfiguration AndroidConfiguration;
  std::vector<std::string> SKAdNetworksId;
  float BannerHeight = 0;  ///< declared for the game; the runtime uses the constants asset's
  GameStateDto GameState = GameStateDto::SL;

  /// The Android values when running on Android, the iOS values on every other platform.
  const GameConfiguration& GetConfigurationForCurrentPlatform() const;
  /// Reads the asset's JSON document. Every field is optional (an absent one keeps its default); a
  /// field of the wrong type fails the whole asset with `error` naming it.
  static std::shared_ptr<const GameInfos> FromJson(const nlohmann::json& pDoc, std::string* pError);
};

/// The constants asset "BrellowConstants".
struct BrellowCustomConstants {
  int32_t InterstitialDelay = 30;  ///< seconds: the SDK-level minimum gap before an interstitial
  int32_t BannerHeight = 168;      ///< height of the banner strip, in layout units
  static std::shared_ptr<const BrellowCustomConstants> FromJson(const nlohmann::json& pDoc,
                                                                std::string* pError);
};

/// True when this build runs on Android.
bool RunningOnAndroid();

/// A credential as logs and panels show it: every character but the last four replaced by '*'.
std::string MaskSecret(std::string_view pValue);

}  // namespace Brellow::Internal::Configuration
