/*
 * Turns the publisher layer's calls into events of the analytics SDK, which is looked up afresh
 * for each call. Initialize has to succeed first: it needs both a configuration and an SDK, and
 * sets the flag that the event methods test before they touch the SDK. Calls made earlier are
 * dropped, not queued. The two start-up signals also read and write the saved store, so what they
 * send depends on earlier runs.
 */
#include "services/analytics_adapters/AnalyticsSdkManager.h"

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/storage/KeyValueStore.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "services/BrellowInternal.h"
#include "toolkit/SavedStore.h"

namespace Brellow::Internal::Analytics {
namespace {
// Null when the run has no SDK. The event methods use the result unchecked and rely on
// _isInitialized, so that flag must be true only while an SDK exists.
platform::AnalyticsSdk* Sdk() {
  return platform::AnalyticsSdk::CurrentOrNull();
}
}  // namespace

void AnalyticsSdkManager::Initialize() {
  if (_isInitialized) return;
  const Configuration::GameInfos* config = BrellowInternal::ConfigurationObject();
  platform::AnalyticsSdk* sdk = Sdk();
  // On failure the flag stays false, so a later Initialize tries again. With both missing, the
  // configuration message is the one logged.
  if (!config || !sdk) {
    engine::Log::Error(!config ? "analytics: no publisher configuration; the analytics SDK is not started"
                               : "analytics: no analytics SDK in this run");
    return;
  }
  const Configuration::GameConfiguration& c = config->GetConfigurationForCurrentPlatform();
  sdk->Initialize(c.AnalyticsGameKey, c.AnalyticsSecretKey);
  engine::Log::Debug("analytics SDK started: game key " + Configuration::MaskSecret(c.AnalyticsGameKey) +
                     ", secret key " + Configuration::MaskSecret(c.AnalyticsSecretKey));
  _isInitialized = true;
}

// Revenue, ad unit, country and network are ignored: the SDK gets the bare fact of a show.
void AnalyticsSdkManager::InterstitialShowed(const std::string&, const std::string&, const std::string&,
                                             const std::string&) {
  if (_isInitialized)
    Sdk()->AddAdEvent(platform::AdAction::Show, platform::AdType::Interstitial, "default", "default");
}
void AnalyticsSdkManager::RewardVideoValidated(const std::string&, const std::string&, const std::string&,
                                               const std::string&) {
  if (_isInitialized)
    Sdk()->AddAdEvent(platform::AdAction::Show, platform::AdType::RewardedVideo, "default", "default");
}
void AnalyticsSdkManager::BannerLoaded(const std::string&, const std::string&, const std::string&,
                                       const std::string&) {
  if (_isInitialized)
    Sdk()->AddAdEvent(platform::AdAction::Show, platform::AdType::Banner, "default", "default");
}

void AnalyticsSdkManager::ApplicationInstalled() {
  if (!_isInitialized) return;
  engine::KeyValueStore& store = BrellowTools::SavedStore();
  // An absent key reads as 1, so a fresh install sends the event and stores 0; the next run reads
  // 0 and returns here.
  if (store.ReadInt(FIRST_LAUNCH, FIRST_LAUNCH_RULE) != 1) return;
  Sdk()->AddDesignEvent("FirstAppLaunch");
  store.SetInt(FIRST_LAUNCH, 0);
}

void AnalyticsSdkManager::ApplicationSession() {
  if (!_isInitialized) return;
  engine::KeyValueStore& store = BrellowTools::SavedStore();
  // With 4 stored, 5 is sent and stored. The stored integer stays exact where the float that is
  // sent starts to round, above 16777216.
  const int32_t n = engine::SaturatingAdd(store.ReadInt(SESSION_COUNT, SESSION_COUNT_RULE), 1);
  Sdk()->AddDesignEvent("AppLaunch", static_cast<float>(n));
  store.SetInt(SESSION_COUNT, n);
}

void AnalyticsSdkManager::LevelStarted(const std::string& levelName) {
  if (_isInitialized) Sdk()->AddProgressionEvent(platform::ProgressionStatus::Start, levelName);
}
void AnalyticsSdkManager::LevelPassed(const std::string& levelName, int32_t score) {
  // The empty braces fill the place between level name and score, so that the score is not taken
  // for that argument.
  if (_isInitialized) Sdk()->AddProgressionEvent(platform::ProgressionStatus::Complete, levelName, {}, score);
}
void AnalyticsSdkManager::LevelFailed(const std::string& levelName, int32_t score) {
  if (_isInitialized) Sdk()->AddProgressionEvent(platform::ProgressionStatus::Fail, levelName, {}, score);
}
void AnalyticsSdkManager::CustomEvent(const std::string& eventName) {
  if (_isInitialized) Sdk()->AddDesignEvent(eventName);
}
void AnalyticsSdkManager::CustomEvent(const std::string& eventName, float eventValue) {
  if (_isInitialized) Sdk()->AddDesignEvent(eventName, eventValue);
}

}  // namespace Brellow::Internal::Analytics
