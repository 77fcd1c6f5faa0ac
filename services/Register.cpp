#include "services/Register.h"

#include "engine/ui/Bindings.h"
#include "services/Advertisement.h"
#include "services/BrellowSDK.h"
#include "services/integration/IntegrationChecker.h"

namespace Brellow {

void RegisterServices() {
  engine::RegisterComponent<BrellowTools::NiloManager::Advertisement>("Advertisement");
  engine::RegisterComponent<BrellowTools::NiloManager::IntegrationCheckers::IntegrationChecker>("IntegrationChecker");
  BrellowTools::NiloManager::IntegrationCheckers::IntegrationChecker::RegisterBindings();
  // The square promotion at its default place, for scripts and checks of a build.
  engine::Bindings::Register("CrossPromoManager.ShowSquare",
                             [](const engine::BindingCall&) { BrellowSDK::CrossPromo().ShowSquare(); });
}

}  // namespace Brellow
