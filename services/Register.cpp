#include "services/Register.h"

#include "services/Advertisement.h"
#include "services/integration/IntegrationChecker.h"

namespace Brellow {

void RegisterServices() {
  engine::RegisterComponent<BrellowTools::NiloManager::Advertisement>("Advertisement");
  engine::RegisterComponent<BrellowTools::NiloManager::IntegrationCheckers::IntegrationChecker>("IntegrationChecker");
  BrellowTools::NiloManager::IntegrationCheckers::IntegrationChecker::RegisterBindings();
}

}  // namespace Brellow
