#pragma once
// The publisher layer's internal access point: the configuration assets, filled on first use and kept
// for the run (the internal managers of ads, analytics and cross-promotion are reached through it too).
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

/// Filled on first use, in this order: the internal analytics manager, the internal advertisement
/// manager, the configuration asset, the constants asset; each step is a "bootstrap" trace line.
class BrellowInternal {
 public:
  /// The internal analytics manager. Lives for the run.
  static Analytics::AnalyticsManager& Analytics();
  /// The internal advertisement manager (and its mediation bridge), kept for the run; its impressions
  /// go to the internal analytics manager.
  static ::Brellow::Internal::Advertisement::AdvertisementManager& Advertisement();
  /// Forgets the advertisement manager (the app's end: it goes while the world of its views is there).
  static void ResetAdvertisement();
  /// The internal cross-promotion manager, set by the cross-promotion facade when it is enabled;
  /// null before that (and in runs without the publisher start-up).
  static CrossPromo::CrossPromoManager* CrossPromo();
  static void SetCrossPromo(CrossPromo::CrossPromoManager* pManager);
  /// The "BrellowSettings" asset; null when it is missing or bad (reported once). Whatever reads a key
  /// or id from it then fails at that point: there is no default configuration.
  static const Configuration::GameInfos* ConfigurationObject();
  /// The "BrellowConstants" asset, or the defaults (30 s, 168) when there is none.
  static const Configuration::BrellowCustomConstants& ConfigurationConstants();
  /// Forgets the loaded assets (another asset folder, tests).
  static void ResetConfiguration();
  /// Forgets everything: managers and assets (a new run in the same process: tests).
  static void ResetForNewRun();
};

}  // namespace Brellow::Internal
