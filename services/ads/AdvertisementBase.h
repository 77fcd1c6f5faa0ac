#pragma once
// What the publisher layer asks of an ad mediation bridge. The internal advertisement manager and
// the bridge both implement it, so another bridge can replace the mediation one without touching
// the layers above.
#include <functional>

#include "services/Configuration.h"

namespace Brellow::Internal::Advertisement {

class AdvertisementBase {
 public:
  /// The platform of this build and the internal access point's configuration (may be null).
  AdvertisementBase();
  virtual ~AdvertisementBase() = default;

  Configuration::ConfigType ConfigurationType;
  const Configuration::GameInfos* Configuration;
  bool IsInitialized = false;

  virtual void Initialize() = 0;
  virtual bool IsInterstitialAvailable() = 0;
  /// `onShown(shown)` runs once: true when an interstitial was shown and closed.
  virtual void ShowInterstitial(std::function<void(bool)> onShown) = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  /// `onRewardedFinished(rewarded)` runs once: true only when the reward was earned.
  virtual void ShowRewardedVideo(std::function<void(bool)> onRewardedFinished) = 0;
  virtual void ShowBanner(std::function<void()> onShown) = 0;
  virtual void HideBanner(std::function<void()> onHidden) = 0;
  virtual void ShowTestSuite() = 0;
  virtual void RefreshUserConsent(bool result) = 0;

 protected:
  /// The values of this build's platform; asserts that a configuration is present.
  const Configuration::GameConfiguration& PlatformConfiguration() const;
};

}  // namespace Brellow::Internal::Advertisement
