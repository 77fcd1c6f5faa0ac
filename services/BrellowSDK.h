#pragma once
// The static access point to the publisher services, and the component of the persistent "BrellowSDK"
// object whose wake-up brings them up: the cross-promotion library first, then (once it is ready) the
// ads with the stored consent, then analytics when consent was given.
#include <functional>

#include "engine/scene/Component.h"
#include "services/Analytics.h"
#include "services/CrossPromo.h"
#include "services/ads/AdvertisementManager.h"

namespace Brellow {

class BrellowSDK final : public engine::Component {
 public:
  static constexpr const char* MainObjectName = "BrellowSDK";

  /// The component of the "BrellowSDK" object; null before the start-up hook ran.
  static BrellowSDK* Instance();
  /// Ads: interstitials, rewarded videos, the banner and its strip, of the run's publisher services
  /// (services/PublisherServices.h; asserts that they are made).
  static NiloSDK::Advertisement::AdvertisementManager& Advertisement();
  /// Level analytics of the run's publisher services.
  static NiloSDK::Analytics::AnalyticsManager& Analytics();
  /// Cross-promotion and consent of the run's publisher services.
  static NiloSDK::CrossPromo::CrossPromoManager& CrossPromo();

  /// Brings up the internal cross-promotion manager on this object, then Initialize().
  void Awake() override;
  void OnDestroy() override;
  /// Cross-promotion ready → ads (startAds) → analytics (when consent was given).
  static void Initialize();

  /// Starts the ads (the internal advertisement manager's Initialize); set by the app before the
  /// start-up hook runs. Empty: this build has no ads, which the trace says.
  static inline std::function<void()> startAds;
};

/// The publisher services' start-up hook, once when the app starts (no game code calls it).
class SDKSetup {
 public:
  static constexpr const char* MainObjectName = BrellowSDK::MainObjectName;
  /// Name of the analytics SDK's persistent object.
  static constexpr const char* AnalyticsObjectName = "GameAnalytics";
  /// Makes, unless a "BrellowSDK" object exists already: the attribution adapter's object, the
  /// "BrellowSDK" object (which wakes at once) and the analytics SDK's object, in that order, each
  /// kept across scene loads.
  static void SetupSDK();
};

}  // namespace Brellow
