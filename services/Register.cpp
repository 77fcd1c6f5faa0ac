#include "services/Register.h"

#include "engine/ui/Bindings.h"
#include "services/Advertisement.h"
#include "services/BrellowInternal.h"
#include "services/BrellowSDK.h"
#include "services/ads/InternalAdvertisementManager.h"
#include "services/crosspromo/InternalCrossPromoManager.h"
#include "services/integration/IntegrationChecker.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Bindings.h"

namespace Brellow {

namespace {
using BrellowTools::NiloManager::Advertisement;

/// Binds "Advertisement.NAME" to `fn` on the scene's ad policy; args are checked by `fn`.
void Bind(const char* name, std::function<void(Advertisement&, const nlohmann::json&)> fn) {
  engine::Bindings::Register(std::string("Advertisement.") + name, [name, fn](const engine::BindingCall& call) {
    Advertisement* ads = Advertisement::Instance();
    if (!ads) return engine::Log::Warning(std::string("Advertisement.") + name + ": no ad policy in the scene");
    fn(*ads, call.args);
  });
}

std::string Placement(const nlohmann::json& args, size_t i) {
  return args.size() > i && args[i].is_string() ? args[i].get<std::string>() : "Undefined";
}
}  // namespace

void RegisterServices() {
  engine::RegisterComponent<BrellowTools::NiloManager::Advertisement>("Advertisement");
  // For scripts and the debug panel: [force, placement], [placement], [force], [], [], [on, placement].
  Bind("ShowInterstitial", [](Advertisement& a, const nlohmann::json& args) {
    const bool force = !args.empty() && args[0].is_boolean() && args[0].get<bool>();
    a.ShowInterstitial(force, Placement(args, !args.empty() && args[0].is_string() ? 0 : 1), nullptr);
  });
  Bind("ShowRewardedVideo", [](Advertisement& a, const nlohmann::json& args) {
    a.ShowRewardedVideo(Placement(args, 0), nullptr);
  });
  Bind("ShowBanner", [](Advertisement& a, const nlohmann::json& args) {
    a.ShowBanner(!args.empty() && args[0].is_boolean() && args[0].get<bool>());
  });
  Bind("HideBanner", [](Advertisement& a, const nlohmann::json&) { a.HideBanner(); });
  Bind("ShowTestSuite", [](Advertisement&, const nlohmann::json&) { BrellowSDK::Advertisement().ShowTestSuite(); });
  Bind("SetAutoAds", [](Advertisement& a, const nlohmann::json& args) {
    a.SetAutoAds(!args.empty() && args[0].is_boolean() && args[0].get<bool>(),
                 args.size() > 1 && args[1].is_string() ? args[1].get<std::string>() : "undefined");
  });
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
