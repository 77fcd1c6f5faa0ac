#include "services/Register.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Bindings.h"
#include "services/Advertisement.h"
#include "services/BrellowInternal.h"
#include "services/BrellowSDK.h"
#include "services/ads/InternalAdvertisementManager.h"
#include "services/crosspromo_bridge/InternalCrossPromoManager.h"
#include "services/integration/IntegrationChecker.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/BindingArgs.h"
#include "engine/ui/Bindings.h"

namespace Brellow {

namespace {
using BrellowTools::NiloManager::Advertisement;

/// Binds "Advertisement.NAME" to `fn` on the scene's ad policy; args are checked by `fn`.
void Bind(const char* name, std::function<void(Advertisement&, const nlohmann::json&)> fn,
          size_t maxArgs = engine::Bindings::kAnyArgs) {
  engine::Bindings::Current().Register(
      std::string("Advertisement.") + name,
      [name, fn = std::move(fn)](const engine::BindingCall& call) {
        Advertisement* ads = Advertisement::Instance();
        if (!ads)
          return engine::Log::Warning(std::string("Advertisement.") + name + ": no ad policy in the scene");
        fn(*ads, call.args);
      },
      maxArgs);
}

}  // namespace

void RegisterServices() {
  engine::RegisterComponent<BrellowTools::NiloManager::Advertisement>("Advertisement");
  // For scripts and the debug panel: [force, placement], [placement], [force], [], [], [on, placement].
  Bind("ShowInterstitial", [](Advertisement& a, const nlohmann::json& args) {
    bool force = false;
    std::string placement = "Undefined";
    const bool placementOnly = !args.empty() && args[0].is_string();
    engine::BindingArgs check("Advertisement.ShowInterstitial", args, placementOnly ? 1 : 2);
    if (placementOnly)
      check.String(0, "placement", placement);
    else
      check.Bool(0, "force", force, true).String(1, "placement", placement, true);
    if (check.ok()) a.ShowInterstitial(force, placement, nullptr);
  });
  Bind("ShowRewardedVideo", [](Advertisement& a, const nlohmann::json& args) {
    std::string placement = "Undefined";
    if (engine::BindingArgs("Advertisement.ShowRewardedVideo", args, 1)
            .String(0, "placement", placement, true)
            .ok()) {
      a.ShowRewardedVideo(placement, nullptr);
    }
  });
  Bind("ShowBanner", [](Advertisement& a, const nlohmann::json& args) {
    bool force = false;
    if (engine::BindingArgs("Advertisement.ShowBanner", args, 1).Bool(0, "force", force, true).ok())
      a.ShowBanner(force);
  });
  Bind(
      "HideBanner", [](Advertisement& a, const nlohmann::json&) { a.HideBanner(); }, 0);
  Bind(
      "ShowTestSuite",
      [](Advertisement&, const nlohmann::json&) { BrellowSDK::Advertisement().ShowTestSuite(); }, 0);
  Bind("SetAutoAds", [](Advertisement& a, const nlohmann::json& args) {
    bool on = false;
    std::string placement = "undefined";
    if (engine::BindingArgs("Advertisement.SetAutoAds", args, 2)
            .Bool(0, "on", on, true)
            .String(1, "placement", placement, true)
            .ok()) {
      a.SetAutoAds(on, placement);
    }
  });
  engine::RegisterComponent<BrellowTools::NiloManager::Advertisements::LoadingAdsBackground>(
      "LoadingAdsBackground");
  // The overlay's close control (its own overlay, found above it), or for a script's call the overlay
  // the ad policy shows.
  engine::Bindings::Current().Register(
      "LoadingAdsBackground.ButtonClose", [](const engine::BindingCall& call) {
        using BrellowTools::NiloManager::Advertisements::LoadingAdsBackground;
        LoadingAdsBackground* overlay =
            call.target ? call.target->GetComponentInParent<LoadingAdsBackground>(true) : nullptr;
        if (!overlay && !call.target) {
          if (Advertisement* ads = Advertisement::Instance()) overlay = ads->loadingAdsBackground.Get();
        }
        if (overlay)
          overlay->ButtonClose();
        else
          engine::Log::Warning("LoadingAdsBackground.ButtonClose: no loading overlay to close");
      });
  engine::RegisterComponent<BrellowTools::NiloManager::IntegrationCheckers::IntegrationChecker>(
      "IntegrationChecker");
  BrellowTools::NiloManager::IntegrationCheckers::IntegrationChecker::RegisterBindings();
  // The square promotion at its default place, for scripts and checks of a build.
  engine::Bindings::Current().Register(
      "CrossPromoManager.ShowSquare",
      [](const engine::BindingCall&) { BrellowSDK::CrossPromo().ShowSquare(); }, 0);
  // The publisher start-up starts the ads once the cross-promotion library is ready, and a consent
  // accepted later refreshes the ads' consent.
  BrellowSDK::startAds = StartAdvertisement;
  Internal::CrossPromo::CrossPromoCallbacks::refreshAdConsent = [](bool pResult) {
    Internal::BrellowInternal::Advertisement().RefreshUserConsent(pResult);
  };
}

void StartAdvertisement() {
  // The mediation SDK is handed the player's stored consent answer.
  Internal::BrellowInternal::Advertisement().SetConsentSource(
      [] { return BrellowSDK::CrossPromo().GetGdprValue(); });
  BrellowSDK::Advertisement().Initialize();
  if (auto* ads = BrellowTools::NiloManager::Advertisement::Instance()) ads->Initialize();
}

}  // namespace Brellow
