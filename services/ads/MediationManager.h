#pragma once
// The bridge to the ad mediation SDK: starts it with the configured key and the player's consent,
// creates the banner, keeps one interstitial and one rewarded ad loaded, shows them with single-use
// handlers and reports every impression with its revenue to the analytics adapter it is given.
//
// A failed load is retried after a delay that doubles with each failure in a row (1 s, 2 s, 4 s ...
// at most kMaxRetrySeconds), not at once: with no fill, an immediate reload would spin.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "services/ads/AdvertisementBase.h"

namespace Brellow::Internal::Analytics {
class IAnalyticsManager;
}

namespace Brellow::Internal::Advertisement {

class MediationManager : public AdvertisementBase {
 public:
  static constexpr float kFirstRetrySeconds = 1;
  static constexpr float kMaxRetrySeconds = 64;

  ~MediationManager() override;

  const std::string& SdkKey() const { return PlatformConfiguration().MediationAppId; }
  const std::string& BannerId() const { return PlatformConfiguration().BannerId; }
  const std::string& InterstitialId() const { return PlatformConfiguration().InterstitialId; }
  const std::string& RewardedId() const { return PlatformConfiguration().RewardedVideoId; }

  /// Where impressions are reported; null: not reported. Not owned.
  void SetAnalytics(Analytics::IAnalyticsManager* pAnalytics) { _analytics = pAnalytics; }
  /// The stored consent answer; empty: no consent.
  void SetConsentSource(std::function<bool()> pSource) { _consent = std::move(pSource); }

  void Initialize() override;
  bool IsInterstitialAvailable() override;
  void ShowInterstitial(std::function<void(bool)> onShown) override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(std::function<void(bool)> rewardedFinished) override;
  void ShowBanner(std::function<void()> onShown) override;
  void HideBanner(std::function<void()> onHidden) override;
  void ShowTestSuite() override;
  void RefreshUserConsent(bool result) override;
  /// Drops every subscription Initialize made.
  void Dispose();

  /// Seconds before the next reload after `pFailures` load failures in a row (1 or more).
  static float RetryDelay(int pFailures);

 private:
  void LoadInterstitial();
  void LoadRewarded();
  void ScheduleRetry(bool pRewarded);
  void Report(int pKind, const std::string& adUnit, const std::string& network, double revenue);

  Analytics::IAnalyticsManager* _analytics = nullptr;
  std::function<bool()> _consent;
  std::vector<std::function<void()>> _unsubscribe;
  int _interstitialFailures = 0, _rewardedFailures = 0;
  bool _interstitialRetryPending = false, _rewardedRetryPending = false;
  int _generation = 0;  // retries scheduled before Dispose do nothing
  // The one banner request awaiting the banner's expansion (its callback, empty once it ran).
  std::shared_ptr<std::function<void()>> _bannerShown;
};

}  // namespace Brellow::Internal::Advertisement
