#include "services/BrellowSDK.h"

namespace Brellow {

NiloSDK::Advertisement::AdvertisementManager& BrellowSDK::Advertisement() {
  static NiloSDK::Advertisement::AdvertisementManager manager;
  return manager;
}

NiloSDK::Analytics::AnalyticsManager& BrellowSDK::Analytics() {
  static NiloSDK::Analytics::AnalyticsManager manager;
  return manager;
}

NiloSDK::CrossPromo::CrossPromoManager& BrellowSDK::CrossPromo() {
  static NiloSDK::CrossPromo::CrossPromoManager manager;
  return manager;
}

void BrellowSDK::ResetForNewRun() {
  Analytics().Clear();
  CrossPromo().Clear();
  Advertisement().Clear();
}

}  // namespace Brellow
