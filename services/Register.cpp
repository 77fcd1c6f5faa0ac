#include "services/Register.h"

#include "services/Advertisement.h"

namespace Brellow {

void RegisterServices() { engine::RegisterComponent<BrellowTools::NiloManager::Advertisement>("Advertisement"); }

}  // namespace Brellow
