#pragma once
// An analytics adapter as the publisher layer drives it: the analytics SDK's and the attribution SDK's
// adapters both implement it, and the internal analytics manager forwards every call to each of them in
// turn. The mediation bridge reports ad impressions through it.
#include <cstdint>
#include <string>

namespace Brellow::Internal::Analytics {

class IAnalyticsManager {
 public:
  virtual ~IAnalyticsManager() = default;
  virtual bool IsInitialized() const = 0;
  virtual void SetIsInitialized(bool pValue) = 0;
  virtual void Initialize() = 0;
  /// Ad impressions: `impressionData` is the ad's revenue in invariant-culture text ("0.0125"), empty
  /// when the mediation SDK gives none.
  virtual void InterstitialShowed(const std::string& impressionData, const std::string& adUnit,
                                  const std::string& countryCode, const std::string& networkName) = 0;
  virtual void RewardVideoValidated(const std::string& impressionData, const std::string& adUnit,
                                    const std::string& countryCode, const std::string& networkName) = 0;
  virtual void BannerLoaded(const std::string& impressionData, const std::string& adUnit,
                            const std::string& countryCode, const std::string& networkName) = 0;
  virtual void ApplicationInstalled() = 0;
  virtual void ApplicationSession() = 0;
  virtual void SendAttResult(const std::string& eventName) = 0;
  virtual void LevelStarted(const std::string& levelName) = 0;
  virtual void LevelPassed(const std::string& levelName, int32_t score) = 0;
  virtual void LevelFailed(const std::string& levelName, int32_t score) = 0;
  virtual void CustomEvent(const std::string& eventName) = 0;
  virtual void CustomEvent(const std::string& eventName, float eventValue) = 0;
};

}  // namespace Brellow::Internal::Analytics
