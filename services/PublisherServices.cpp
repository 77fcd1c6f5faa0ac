#include "services/PublisherServices.h"

#include "services/ads/InternalAdvertisementManager.h"
#include "services/analytics_adapters/InternalAnalyticsManager.h"

namespace Brellow {

PublisherServices::PublisherServices() {
  BrellowTools::Core::Helpers::AppVersion::State::Install(appVersion);
  BrellowTools::NiloManager::Analytics::Levels::Install(toolkitLevels);
  platform::AttributionSdk::Install(attribution);
  platform::SocialSdk::Install(social);
  BrellowCrossPromotion::NativeSDK::BrellowPromo::Install(promo);
  Install(*this);
}

PublisherServices::~PublisherServices() {
  // The internal managers go while the rest is still installed (the ad manager's views leave the
  // interface, the mediation bridge stops), then the parts are taken out.
  internal.advertisement.reset();
  internal.analytics.reset();
  Uninstall(*this);
}

}  // namespace Brellow
