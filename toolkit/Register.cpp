#include "toolkit/Register.h"

#include "toolkit/AppVersion.h"
#include "toolkit/AudioManager.h"
#include "toolkit/Menu.h"

namespace BrellowTools {

void RegisterToolkit() {
  AudioManager::RegisterAudioManagerComponents();
  Menus::RegisterMenus();
  engine::RegisterComponent<Core::Helpers::AppVersion>("AppVersion");
  RegisterAutoInitialize<Core::Helpers::AppVersion>("BrellowTools.Core.Helpers.AppVersion");
}

}  // namespace BrellowTools
