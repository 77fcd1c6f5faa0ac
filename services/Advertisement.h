#pragma once
// The game-side ad policy: every screen and manager asks for ads through it. Until the mediation
// bridge is connected no ad is ever available: each request is written to the run trace as an "ad"
// line and declined at once (interstitial callbacks run at once, rewarded callbacks get false).
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "toolkit/Singleton.h"

namespace BrellowTools::NiloManager {

class Advertisement : public Singleton<Advertisement> {
 public:
  static constexpr std::string_view singletonTypeName = "BrellowTools.NiloManager.Advertisement";

  bool isBannerDisplayed = false;
  bool bIsBannerDisplayed = false;
  bool isInterstitialAvailable = false;
  bool isRewardedVideoAvailable = false;
  engine::GameEvent OnBannerDisplayed, OnBannerNotDisplayed;
  engine::GameEvent OnInterstitialAvailable, OnInterstitialNotAvailable, OnInterstitialShow, OnInterstitialHide;
  engine::GameEvent OnRewardedVideoAvailable, OnRewardedVideoNotAvailable, OnRewardedShow, OnRewardedHide;

  /// Requests an interstitial at "Undefined" / at `_placement`. `_callback` (may be empty) runs once:
  /// here at once, since the request is declined.
  void ShowInterstitial(std::function<void()> _callback);
  void ShowInterstitial(const std::string& _placement, std::function<void()> _callback);
  void ShowInterstitial(bool _force, const std::string& _placement, std::function<void()> _callback);
  /// Records that a rewarded offer is on screen.
  void ProposeRewardedVideo(const std::string& _placement);
  /// Requests a rewarded video; `_callback(rewarded)` runs once: here at once with false.
  void ShowRewardedVideo(std::function<void(bool)> _callback);
  void ShowRewardedVideo(const std::string& _placement, std::function<void(bool)> _callback);
  void ShowBanner(bool _force);
  void HideBanner();

  bool IsBannerDisplayed() const { return isBannerDisplayed; }
  bool IsInterstitialAvailable() const { return isInterstitialAvailable; }
  bool IsRewardedVideoAvailable() const { return isRewardedVideoAvailable; }

  int interstitialRequests() const { return _interstitialRequests; }
  const std::string& lastInterstitialPlacement() const { return _lastInterstitialPlacement; }

 private:
  int _interstitialRequests = 0;
  std::string _lastInterstitialPlacement;
};

}  // namespace BrellowTools::NiloManager
