#include "services/Register.h"

#include "services/Advertisement.h"
#include "services/BrellowSDK.h"

namespace Brellow {

void RegisterServices() {
  engine::RegisterComponent<BrellowTools::NiloManager::Advertisement>("Advertisement");
  engine::RegisterComponent<BrellowTools::NiloManager::Advertisements::LoadingAdsBackground>("LoadingAdsBackground");
}

void StartAdvertisement() {
  BrellowSDK::Advertisement().Initialize();
  if (auto* ads = BrellowTools::NiloManager::Advertisement::Instance()) ads->Initialize();
}

}  // namespace Brellow
