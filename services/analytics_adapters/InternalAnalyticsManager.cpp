/*
 * Fans each analytics call out to a list of adapters, in list order. The list holds the analytics
 * SDK's adapter from construction on; Initialize adds the attribution adapter found in the scene,
 * initialises them all, and only then sends the install and start signals through the same
 * forwarding methods. Until Initialize has run, events therefore reach the first adapter alone.
 * The social SDK is started last and is not part of the list.
 */
#include "services/analytics_adapters/InternalAnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/analytics_sdk/PartnerSdks.h"
#include "services/BrellowInternal.h"
#include "services/analytics_adapters/AttributionManager.h"
#include "toolkit/SavedStore.h"

namespace Brellow::Internal::Analytics {

// The list points at this object's own member, so the manager must stay where it was built: a
// copy's list would still point into the old object.
AnalyticsManager::AnalyticsManager() {
  _analyticsManagers.push_back(&_analyticsSdk);
}

void AnalyticsManager::Initialize() {
  // Consent may be given again in one run (the title's privacy control): the session and the
  // attribution adapter are started once, or every later event would reach attribution twice.
  if (_isInitialized) {
    engine::Trace::Line("bootstrap").Str("step", "analytics initialise: already running").Emit();
    return;
  }
  engine::Trace::Line("bootstrap").Str("step", "analytics initialise").Emit();
  // 1. The attribution adapter of the start-up object.
  engine::SceneObject* host = engine::World::Current().FindObject(AttributionManager::kObjectName);
  // The pointer is not owned: the scene object and its component must outlive this manager's use
  // of the list.
  AttributionManager* attribution = host ? host->GetComponent<AttributionManager>() : nullptr;
  if (attribution)
    _analyticsManagers.push_back(attribution);
  else
    engine::Log::Error("analytics: the attribution adapter object was not made at start-up");
  // 2. Every adapter.
  for (IAnalyticsManager* m : _analyticsManagers) m->Initialize();
  // Set even when the attribution adapter was not found, so a later Initialize does not look for
  // it again.
  _isInitialized = true;
  // 3. The install signal, once per install.
  engine::KeyValueStore& store = BrellowTools::SavedStore();
  // Absent or damaged values read as 0, so the signal goes out and 1 is stored; the next run reads
  // 1 and skips it. The analytics SDK's adapter additionally checks its own first-launch key.
  if (store.ReadInt(AppInstallEventKey, AppInstallEventRule) != 1) {
    ApplicationInstalled();
    store.SetInt(AppInstallEventKey, 1);
  }
  // 4. This start.
  ApplicationSession();
  // 5. The social SDK.
  platform::SocialSdk& social = platform::SocialSdk::Current();
  if (social.IsInitialized()) {
    social.ActivateApp();
  } else {
    const Configuration::GameInfos* config = BrellowInternal::ConfigurationObject();
    // Both arms yield a temporary vector, a copy of the ids or an empty one, which the const
    // reference keeps alive to the end of the block.
    const auto& ids =
        config ? config->GetConfigurationForCurrentPlatform().SocialAppIds : std::vector<std::string>{};
    // The first id is used, or an empty string if there is none. The callback holds the SDK by
    // reference, so the SDK must still exist when it answers.
    social.Init(ids.empty() ? std::string() : ids.front(), [&social](bool ok) {
      if (ok)
        social.ActivateApp();
      else
        engine::Log::Error("social SDK: initialisation failed");
    });
  }
}

// The argument is a whole call, such as LevelPassed(l, s), pasted after the arrow; its own
// parentheses keep the commas from splitting the macro argument.
#define FORWARD(call) \
  for (IAnalyticsManager * m : _analyticsManagers) m->call

void AnalyticsManager::InterstitialShowed(const std::string& i, const std::string& a, const std::string& c,
                                          const std::string& n) {
  FORWARD(InterstitialShowed(i, a, c, n));
}
void AnalyticsManager::RewardVideoValidated(const std::string& i, const std::string& a, const std::string& c,
                                            const std::string& n) {
  FORWARD(RewardVideoValidated(i, a, c, n));
}
void AnalyticsManager::BannerLoaded(const std::string& i, const std::string& a, const std::string& c,
                                    const std::string& n) {
  FORWARD(BannerLoaded(i, a, c, n));
}
void AnalyticsManager::ApplicationInstalled() {
  FORWARD(ApplicationInstalled());
}
void AnalyticsManager::ApplicationSession() {
  FORWARD(ApplicationSession());
}
void AnalyticsManager::SendAttResult(const std::string& e) {
  FORWARD(SendAttResult(e));
}
void AnalyticsManager::LevelStarted(const std::string& l) {
  FORWARD(LevelStarted(l));
}
void AnalyticsManager::LevelPassed(const std::string& l, int32_t s) {
  FORWARD(LevelPassed(l, s));
}
void AnalyticsManager::LevelFailed(const std::string& l, int32_t s) {
  FORWARD(LevelFailed(l, s));
}
void AnalyticsManager::CustomEvent(const std::string& e) {
  FORWARD(CustomEvent(e));
}
void AnalyticsManager::CustomEvent(const std::string& e, float v) {
  FORWARD(CustomEvent(e, v));
}

#undef FORWARD

}  // namespace Brellow::Internal::Analytics
