#pragma once
// The publisher layer's internal analytics manager (`BrellowInternal::Analytics()`): every call goes to
// each adapter of its list in order. The list starts with the analytics SDK's adapter; Initialize
// appends the attribution adapter (again at each later Initialize, as the SDK has always done: a
// second consent in one run makes the attribution adapter receive each later call twice).
#include <string>
#include <vector>

#include "services/analytics_adapters/AnalyticsSdkManager.h"

namespace Brellow::Internal::Analytics {

class AnalyticsManager final : public IAnalyticsManager {
 public:
  static constexpr const char* AppInstallEventKey = "AppInstalledEventFired";
  /// 1 once the install signal went out; any other value is damage and reads as "not sent".
  static constexpr engine::IntRule AppInstallEventRule{.absent = 0, .min = 0, .max = 1, .unsound = 0};

  AnalyticsManager();
  bool IsInitialized() const override { return _isInitialized; }
  void SetIsInitialized(bool pValue) override { _isInitialized = pValue; }
  /// Runs when consent is known to be given: appends the attribution adapter, initialises every
  /// adapter, sends the install signal once per install and the app-start signal, and activates the
  /// social SDK. Main thread.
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

  const std::vector<IAnalyticsManager*>& adapters() const { return _analyticsManagers; }
  AnalyticsSdkManager& analyticsSdkAdapter() { return _analyticsSdk; }

 private:
  bool _isInitialized = false;
  AnalyticsSdkManager _analyticsSdk;
  std::vector<IAnalyticsManager*> _analyticsManagers;
};

}  // namespace Brellow::Internal::Analytics
