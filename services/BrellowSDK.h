#pragma once
// The static access point to the publisher services.
#include "services/Analytics.h"
#include "services/CrossPromo.h"
#include "services/ads/AdvertisementManager.h"

namespace Brellow {

class BrellowSDK {
 public:
  /// Ads: interstitials, rewarded videos, the banner and its strip. Lives for the run.
  static NiloSDK::Advertisement::AdvertisementManager& Advertisement();
  /// Level analytics. Lives for the run.
  static NiloSDK::Analytics::AnalyticsManager& Analytics();
  /// Cross-promotion and consent. Lives for the run.
  static NiloSDK::CrossPromo::CrossPromoManager& CrossPromo();
  /// Forgets the level objects and request counts (a new run in the same process: tests).
  static void ResetForNewRun();
};

}  // namespace Brellow
