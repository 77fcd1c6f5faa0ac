#pragma once
// The publisher layer's internal access point: the configuration assets, filled on first use and kept
// for the run (the internal managers of ads, analytics and cross-promotion are reached through it too).
#include "services/Configuration.h"

namespace Brellow::Internal::Advertisement {
class AdvertisementManager;
}

namespace Brellow::Internal {

class BrellowInternal {
 public:
  /// The "BrellowSettings" asset; null when it is missing or bad (reported once). Whatever reads a key
  /// or id from it then fails at that point: there is no default configuration.
  static const Configuration::GameInfos* ConfigurationObject();
  /// The "BrellowConstants" asset, or the defaults (30 s, 168) when there is none.
  static const Configuration::BrellowCustomConstants& ConfigurationConstants();
  /// The internal advertisement manager (and its mediation bridge), created on first use and kept
  /// for the run.
  static ::Brellow::Internal::Advertisement::AdvertisementManager& Advertisement();
  /// Forgets the advertisement manager (a new run in the same process: tests).
  static void ResetAdvertisement();
  /// Forgets the loaded assets (another asset folder, tests).
  static void ResetConfiguration();
};

}  // namespace Brellow::Internal
