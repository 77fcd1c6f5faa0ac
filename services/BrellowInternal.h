#pragma once
// The publisher layer's internal access point: the configuration assets and the internal managers of
// ads, analytics and cross-promotion of the run. What it reaches is held by the run's publisher
// services (services/PublisherServices.h), never made behind an accessor.
#include <memory>

#include "services/Configuration.h"

namespace Brellow::Internal {
namespace Analytics {
class AnalyticsManager;
}
namespace CrossPromo {
class CrossPromoManager;
}
namespace Advertisement {
class AdvertisementManager;
}

class BrellowInternal {
 public:
  /// What the access point holds for one run; kept by the publisher services. Made with the
  /// configuration assets read (a missing or bad one is logged then); the managers come with Start.
  struct State {
    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    std::unique_ptr<Analytics::AnalyticsManager> analytics;
    std::unique_ptr<Advertisement::AdvertisementManager> advertisement;
    CrossPromo::CrossPromoManager* crossPromo = nullptr;
    std::shared_ptr<const Configuration::GameInfos> configuration;
    std::shared_ptr<const Configuration::BrellowCustomConstants> constants;
  };

  /// The start-up hook's step (the "BrellowSDK" object's wake-up): makes the internal analytics
  /// manager, then the internal advertisement manager, each a "bootstrap" trace line, then traces the
  /// configuration steps. Once a run; later calls do nothing.
  static void Start();
  /// True once Start ran.
  static bool Started();
  /// The internal analytics manager; asserts that Start ran.
  static Analytics::AnalyticsManager& Analytics();
  /// The internal advertisement manager (and its mediation bridge); asserts that Start ran. Its
  /// impressions go to the internal analytics manager.
  static ::Brellow::Internal::Advertisement::AdvertisementManager& Advertisement();
  /// The internal cross-promotion manager, set by the cross-promotion facade when it is enabled;
  /// null before that (and in runs without the publisher start-up).
  static CrossPromo::CrossPromoManager* CrossPromo();
  static void SetCrossPromo(CrossPromo::CrossPromoManager* pManager);
  /// The "BrellowSettings" asset; null when it is missing or bad (reported once). Whatever reads a key
  /// or id from it then fails at that point: there is no default configuration.
  static const Configuration::GameInfos* ConfigurationObject();
  /// The "BrellowConstants" asset, or the defaults (30 s, 168) when there is none.
  static const Configuration::BrellowCustomConstants& ConfigurationConstants();
};

}  // namespace Brellow::Internal
