#pragma once
// The internal advertisement manager: the SDK-level interstitial gap over the mediation bridge, and
// a negative answer for every request when no bridge is present.
#include <memory>

#include "services/ads/AdvertisementBase.h"

namespace Brellow::Internal::Analytics {
class IAnalyticsManager;
}

namespace Brellow::Internal::Advertisement {

class MediationManager;

class AdvertisementManager : public AdvertisementBase {
 public:
  /// Creates its mediation bridge.
  AdvertisementManager();
  /// Without a bridge (tests of the missing-configuration path).
  explicit AdvertisementManager(std::unique_ptr<AdvertisementBase> pBridge);
  ~AdvertisementManager() override;

  void Initialize() override;
  bool IsInterstitialAvailable() override;
  /// Declined (false at once, the SDK not asked) within InterstitialDelay seconds of the end of the
  /// last interstitial or rewarded video; the clock restarts when the answer comes, shown or not.
  void ShowInterstitial(std::function<void(bool)> onShown) override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(std::function<void(bool)> onRewardedFinished) override;
  void ShowBanner(std::function<void()> onShown) override;
  void HideBanner(std::function<void()> onHidden) override;
  void ShowTestSuite() override;
  void RefreshUserConsent(bool result) override;
  bool IsSdkInitialized() const;

  /// Where ad impressions are reported (this manager's banner reports and the bridge's); null: not
  /// reported. Not owned.
  void SetAnalytics(Analytics::IAnalyticsManager* pAnalytics);
  /// The stored consent answer handed to the mediation SDK at start; empty: no consent.
  void SetConsentSource(std::function<bool()> pSource);

  /// The mediation bridge, or null when another (or no) bridge is used.
  MediationManager* Mediation() const;
  /// Wall-clock seconds of the end of the last full-screen ad (the smallest value at first).
  double lastInterstitialShowed() const { return _lastInterstitialShowed; }

 private:
  std::unique_ptr<AdvertisementBase> _advertisement;
  Analytics::IAnalyticsManager* _analytics = nullptr;
  double _lastInterstitialShowed;
};

}  // namespace Brellow::Internal::Advertisement
