/*
 * Registers the audio, menu and build components, then two singleton types twice over: once as
 * loadable components, once for SingletonAutoInitializeBase::CreateAll.
 */
#include "toolkit/Register.h"

#include "toolkit/AnalyticsTime.h"
#include "toolkit/AppVersion.h"
#include "toolkit/AudioManager.h"
#include "toolkit/BuildSetting.h"
#include "toolkit/Menu.h"

namespace BrellowTools {

void RegisterToolkit() {
  AudioManager::RegisterAudioManagerComponents();
  Menus::RegisterMenus();
  Core::BuildHelpers::RegisterBuildAssets();
  engine::RegisterComponent<Core::Helpers::AppVersion>("AppVersion");
  // The string becomes the name of the object CreateAll makes; registering the same type again is
  // ignored.
  RegisterAutoInitialize<Core::Helpers::AppVersion>("BrellowTools.Core.Helpers.AppVersion");
  engine::RegisterComponent<NiloManager::Analyticss::AnalyticsTime>("AnalyticsTime");
  RegisterAutoInitialize<NiloManager::Analyticss::AnalyticsTime>(
      "BrellowTools.NiloManager.Analyticss.AnalyticsTime");
}

}  // namespace BrellowTools
