#include "services/Register.h"

#include "engine/ui/Bindings.h"
#include "services/Advertisement.h"
#include "services/BrellowInternal.h"
#include "services/BrellowSDK.h"
#include "services/ads/InternalAdvertisementManager.h"
#include "services/crosspromo/InternalCrossPromoManager.h"
#include "services/integration/IntegrationChecker.h"

namespace Brellow {

void RegisterServices() {
  engine::RegisterComponent<BrellowTools::NiloManager::Advertisement>("Advertisement");
  engine::RegisterComponent<BrellowTools::NiloManager::Advertisements::LoadingAdsBackground>("LoadingAdsBackground");
  engine::RegisterComponent<BrellowTools::NiloManager::IntegrationCheckers::IntegrationChecker>("IntegrationChecker");
  BrellowTools::NiloManager::IntegrationCheckers::IntegrationChecker::RegisterBindings();
  // The square promotion at its default place, for scripts and checks of a build.
  engine::Bindings::Register("CrossPromoManager.ShowSquare",
                             [](const engine::BindingCall&) { BrellowSDK::CrossPromo().ShowSquare(); });
  // The publisher start-up starts the ads once the cross-promotion library is ready, and a consent
  // accepted later refreshes the ads' consent.
  BrellowSDK::startAds = StartAdvertisement;
  Internal::CrossPromo::CrossPromoCallbacks::refreshAdConsent = [](bool pResult) {
    Internal::BrellowInternal::Advertisement().RefreshUserConsent(pResult);
  };
}

void StartAdvertisement() {
  // The mediation SDK is handed the player's stored consent answer.
  Internal::BrellowInternal::Advertisement().SetConsentSource([] { return BrellowSDK::CrossPromo().GetGdprValue(); });
  BrellowSDK::Advertisement().Initialize();
  if (auto* ads = BrellowTools::NiloManager::Advertisement::Instance()) ads->Initialize();
}

}  // namespace Brellow
