/*
 * Sends install, start, consent and ad-revenue events to the attribution SDK, and writes level and
 * custom events to the debug log instead. Initialize reads the key and app id from the current
 * platform's configuration and starts the SDK with them; the event methods do not test the flag it
 * sets but call the SDK directly. The three ad callbacks meet in AdRevenue and differ in the
 * placement they name.
 */
#include "services/analytics_adapters/AttributionManager.h"

#include "engine/core/Log.h"
#include "platform/analytics_sdk/PartnerSdks.h"
#include "services/BrellowInternal.h"

namespace Brellow::Internal::Analytics {
namespace {
platform::AttributionSdk& Sdk() {
  return platform::AttributionSdk::Current();
}
}  // namespace

void AttributionManager::Initialize() {
  const Configuration::GameInfos* config = BrellowInternal::ConfigurationObject();
  if (!config) {
    engine::Log::Error("attribution: no publisher configuration; the attribution SDK is not started");
    return;
  }
  const Configuration::GameConfiguration& c = config->GetConfigurationForCurrentPlatform();
  _attributionKey = c.AttributionKey;
  _appId = c.AttributionAppId;
  Sdk().InitSdk(_attributionKey, _appId);
  Sdk().Start();
  engine::Log::Debug("attribution SDK started: key " + Configuration::MaskSecret(_attributionKey) +
                     ", app id " + _appId);
  // The flag follows the SDK's own state after Start: if it reports itself stopped, the adapter
  // counts as not initialised although both calls were made.
  _isInitialized = !Sdk().IsStopped();
}

void AttributionManager::AdRevenue(const char* pPlacement, const std::string& impressionData,
                                   const std::string& adUnit, const std::string& countryCode,
                                   const std::string& networkName) {
  // Without revenue the event carries the placement alone; ad unit, country and network are left
  // out even when they are given. InterstitialShowed with empty impression data thus sends just
  // placement = INTERSTITIAL.
  if (impressionData.empty()) {
    Sdk().SendEvent("ad_revenue", {{"placement", pPlacement}});
    return;
  }
  // The parameters go out in the order of their names, as the SDK's events always have.
  Sdk().SendEvent("ad_revenue", {{"adUnit", adUnit},
                                 {"country", countryCode},
                                 {"network", networkName},
                                 {"placement", pPlacement},
                                 {"revenue", impressionData}});
}

void AttributionManager::InterstitialShowed(const std::string& i, const std::string& a, const std::string& c,
                                            const std::string& n) {
  AdRevenue("INTERSTITIAL", i, a, c, n);
}
void AttributionManager::RewardVideoValidated(const std::string& i, const std::string& a,
                                              const std::string& c, const std::string& n) {
  AdRevenue("REWARD_VIDEO", i, a, c, n);
}
void AttributionManager::BannerLoaded(const std::string& i, const std::string& a, const std::string& c,
                                      const std::string& n) {
  AdRevenue("BANNER", i, a, c, n);
}
void AttributionManager::ApplicationInstalled() {
  Sdk().SendEvent("install");
}
void AttributionManager::ApplicationSession() {
  Sdk().SendEvent("app_start");
}
void AttributionManager::SendAttResult(const std::string& eventName) {
  Sdk().SendEvent("tracking_optin", {{"value", eventName}});
}
void AttributionManager::LevelStarted(const std::string& levelName) {
  engine::Log::Debug("attribution: level started " + levelName + " (not sent)");
}
void AttributionManager::LevelPassed(const std::string& levelName, int32_t) {
  engine::Log::Debug("attribution: level passed " + levelName + " (not sent)");
}
void AttributionManager::LevelFailed(const std::string& levelName, int32_t) {
  engine::Log::Debug("attribution: level failed " + levelName + " (not sent)");
}
void AttributionManager::LogNotSent(const std::string& pEventName) {
  // The fixed text takes 30 characters, which leaves 162 for the name; a longer name is still
  // logged whole, as the string grows. Later calls write into the same storage, so two calls must
  // not overlap.
  _line.reserve(192);  // once: every event's line fits
  _line.assign("attribution: event ").append(pEventName).append(" (not sent)");
  engine::Log::Debug(_line);
}
void AttributionManager::CustomEvent(const std::string& eventName) {
  LogNotSent(eventName);
}
// The value is dropped; the log line is the same as for an event without one.
void AttributionManager::CustomEvent(const std::string& eventName, float) {
  LogNotSent(eventName);
}

}  // namespace Brellow::Internal::Analytics
