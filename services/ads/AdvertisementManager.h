#pragma once
// The publisher SDK's ad service as the game reaches it (BrellowSDK::Advertisement()): forwards to
// the internal advertisement manager, waits for the mediation SDK before showing the banner, and
// owns the coloured strip drawn behind the banner.
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiImage.h"

namespace engine {
class SceneObject;
class UiImage;
}  // namespace engine

namespace Brellow::NiloSDK::Advertisement {

class AdvertisementManager {
 public:
  /// Starts the internal manager (and so the mediation SDK) and creates the banner strip.
  void Initialize();
  bool IsInterstitialAvailable();
  bool IsRewardedVideoAvailable();
  /// `onDone(shown)`: true when an interstitial was shown and closed; false when declined or failed.
  void ShowInterstitial(std::function<void(bool)> onDone);
  void ShowRewardedVideo(std::function<void(bool)> rewardedFinished);
  /// Waits (checking once a frame) for the mediation SDK, then shows the banner; `onDone` when shown.
  void ShowBanner(std::function<void()> onDone);
  void ShowBanner(engine::Color bannerColor, std::function<void()> onDone);
  void HideBanner();
  void ShowTestSuite();

  bool BannerDisplayed() const { return _bannerDisplayed; }
  /// A change shows or hides the strip; the same value does nothing.
  void SetBannerDisplayed(bool pValue);
  engine::SceneObject* BannerBackground() const { return _bannerBackground.Get(); }
  engine::UiImage* BannerBackroundImage() const { return _bannerBackgroundImage.Get(); }

 private:
  void CreateStrip();
  void WaitForSdk(std::function<void()> then);
  void PollSdk();

  bool _bannerDisplayed = false;
  std::vector<std::function<void()>> _waitingForSdk;  // in the order asked
  engine::Ref<engine::SceneObject> _bannerBackground;
  engine::Ref<engine::UiImage> _bannerBackgroundImage;
};

}  // namespace Brellow::NiloSDK::Advertisement
