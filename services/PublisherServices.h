#pragma once
// The publisher services of one run, in one object: the partner SDKs (attribution, social), the bridge
// to the native cross-promotion library, the internal access point's configuration and managers, and
// the three services the game reaches through `BrellowSDK` (ads, analytics, cross-promotion), and the
// state of the app-version check that is there for them. The app's
// platform services make it once the engine and the ad network are there and before the game scene
// starts, and drop it after the scene is gone and before the ad network goes; a test makes its own, so
// each starts from nothing. It installs itself and its parts as it is made and takes them out as it
// goes (members go in reverse order: the services first, the partner SDKs last).
#include "engine/core/Installed.h"
#include "platform/analytics_sdk/PartnerSdks.h"
#include "services/Analytics.h"
#include "services/BrellowInternal.h"
#include "services/CrossPromo.h"
#include "services/ads/AdvertisementManager.h"
#include "services/crosspromo_bridge/BrellowPromo.h"
#include "toolkit/Analytics.h"
#include "toolkit/AppVersion.h"

namespace Brellow {

class PublisherServices final : public engine::Installed<PublisherServices> {
 public:
  /// Reads the publisher configuration assets of the current asset folder and installs everything.
  PublisherServices();
  ~PublisherServices();
  PublisherServices(const PublisherServices&) = delete;
  PublisherServices& operator=(const PublisherServices&) = delete;

  BrellowTools::Core::Helpers::AppVersion::State appVersion;
  BrellowTools::NiloManager::Analytics::Levels toolkitLevels;
  platform::AttributionSdk attribution;
  platform::SocialSdk social;
  BrellowCrossPromotion::NativeSDK::BrellowPromo promo;
  Internal::BrellowInternal::State internal;
  NiloSDK::Advertisement::AdvertisementManager advertisement;
  NiloSDK::Analytics::AnalyticsManager analytics;
  NiloSDK::CrossPromo::CrossPromoManager crossPromo;
};

}  // namespace Brellow
