#pragma once
// The analytics SDK's adapter: turns the publisher layer's calls into the SDK's progression, design
// and ad events, once initialised; before that every call is dropped.
#include "engine/storage/KeyValueStore.h"
#include "services/analytics_adapters/IAnalyticsManager.h"

namespace Brellow::Internal::Analytics {

class AnalyticsSdkManager final : public IAnalyticsManager {
 public:
  static constexpr const char* FIRST_LAUNCH = "FirstLaunch";
  static constexpr const char* SESSION_COUNT = "SessionCount";
  /// 1 while the first-launch event is still to be sent; any other value (a string too) means it was.
  static constexpr engine::IntRule FIRST_LAUNCH_RULE{.absent = 1, .min = 0, .max = 1, .unsound = 0};
  /// Starts reported; a negative count reads as 0, and the count stops at the top instead of wrapping.
  static constexpr engine::IntRule SESSION_COUNT_RULE{.absent = 0, .min = 0};

  bool IsInitialized() const override { return _isInitialized; }
  void SetIsInitialized(bool pValue) override { _isInitialized = pValue; }
  /// Starts the analytics SDK with the game key and secret of the current platform's configuration,
  /// once; without a configuration or an SDK it stays off (logged).
  void Initialize() override;
  void InterstitialShowed(const std::string& impressionData, const std::string& adUnit,
                          const std::string& countryCode, const std::string& networkName) override;
  void RewardVideoValidated(const std::string& impressionData, const std::string& adUnit,
                            const std::string& countryCode, const std::string& networkName) override;
  void BannerLoaded(const std::string& impressionData, const std::string& adUnit,
                    const std::string& countryCode, const std::string& networkName) override;
  /// "FirstAppLaunch" while "FirstLaunch" (default 1) is 1, then stores 0.
  void ApplicationInstalled() override;
  /// "AppLaunch" with the new "SessionCount" (old + 1, at most 2147483647), which is stored.
  void ApplicationSession() override;
  void SendAttResult(const std::string&) override {}
  void LevelStarted(const std::string& levelName) override;
  void LevelPassed(const std::string& levelName, int32_t score) override;
  void LevelFailed(const std::string& levelName, int32_t score) override;
  void CustomEvent(const std::string& eventName) override;
  void CustomEvent(const std::string& eventName, float eventValue) override;

 private:
  bool _isInitialized = false;
};

}  // namespace Brellow::Internal::Analytics
