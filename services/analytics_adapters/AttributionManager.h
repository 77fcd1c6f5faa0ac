#pragma once
// The attribution SDK's adapter, a component on its own persistent object made at start-up: install,
// app-start, ad-revenue and tracking-consent events go to the attribution SDK; level reports are
// only logged.
#include <string>

#include "engine/scene/Component.h"
#include "services/analytics_adapters/IAnalyticsManager.h"

namespace Brellow::Internal::Analytics {

class AttributionManager final : public engine::Component, public IAnalyticsManager {
 public:
  /// Name of the persistent object holding the adapter.
  static constexpr const char* kObjectName = "BrellowAttribution";

  bool IsInitialized() const override { return _isInitialized; }
  void SetIsInitialized(bool pValue) override { _isInitialized = pValue; }
  /// Initialises and starts the attribution SDK with the key and app id of the current platform's
  /// configuration (each time it is called, as the SDK allows).
  void Initialize() override;
  void InterstitialShowed(const std::string& impressionData, const std::string& adUnit,
                          const std::string& countryCode, const std::string& networkName) override;
  void RewardVideoValidated(const std::string& impressionData, const std::string& adUnit,
                            const std::string& countryCode, const std::string& networkName) override;
  void BannerLoaded(const std::string& impressionData, const std::string& adUnit,
                    const std::string& countryCode, const std::string& networkName) override;
  void ApplicationInstalled() override;
  void ApplicationSession() override;
  void SendAttResult(const std::string& eventName) override;
  void LevelStarted(const std::string& levelName) override;
  void LevelPassed(const std::string& levelName, int32_t score) override;
  void LevelFailed(const std::string& levelName, int32_t score) override;
  void CustomEvent(const std::string& eventName) override;
  void CustomEvent(const std::string& eventName, float eventValue) override;

 private:
  void AdRevenue(const char* pPlacement, const std::string& impressionData, const std::string& adUnit,
                 const std::string& countryCode, const std::string& networkName);
  /// The log line of an event not sent, written into kept storage (events come in frames of play).
  void LogNotSent(const std::string& pEventName);
  bool _isInitialized = false;
  std::string _attributionKey;
  std::string _appId;
  std::string _line;
};

}  // namespace Brellow::Internal::Analytics
