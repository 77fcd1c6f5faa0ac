#pragma once
// The game-side ad policy: every screen and manager asks for ads through it. It keeps the pacing
// clock, follows the availability of interstitials and rewarded videos (polled once a frame),
// wraps every request with its log and ad-estimation events, runs the banner start-up and retry
// loop, shows the loading overlay while an ad is up, and offers idle ("auto") interstitials.
// The build type decides the log (Development) and whether ads are suppressed (UA).
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Installed.h"
#include "engine/tween/Tweens.h"
#include "toolkit/Singleton.h"

namespace BrellowTools::NiloManager {

namespace Advertisements {
class LoadingAdsBackground;
}

/// The screen's sleep switch (the screensaver): idle interstitials keep the screen awake. Installed by
/// whoever owns the screen (the window); a headless run has none and nothing sleeps.
class ScreenSleep : public engine::Installed<ScreenSleep> {
 public:
  virtual ~ScreenSleep() = default;
  virtual void AllowScreenSleep(bool pAllow) = 0;
};

class Advertisement : public Singleton<Advertisement> {
 public:
  static constexpr std::string_view singletonTypeName = "BrellowTools.NiloManager.Advertisement";

  // Remote-configurable (InterEvery, AutoAds, AutoAdsEvery, AutoAdsForce).
  static inline int32_t showAdsEvery = 30;
  static inline bool autoAdsEnable = true;
  static inline int32_t autoAdsEvery = 30;
  static inline bool autoAdsForceNoSleep = true;

  bool showBannerAtStart = true;
  float showBannerAtStartDelay = 5;
  float showBannerRetryEvery = 15;
  float showBannerRetryMax = std::numeric_limits<float>::infinity();
  bool sendEvent = true;
  bool displayBackgroundForAds = true;
  bool isBannerDisplayed = false;
  bool bIsBannerDisplayed = false;
  engine::GameEvent OnBannerDisplayed, OnBannerNotDisplayed;
  bool isInterstitialAvailable = false;
  bool bIsInterstitialAvailable = false;
  engine::GameEvent OnInterstitialAvailable, OnInterstitialNotAvailable, OnInterstitialShow,
      OnInterstitialHide;
  bool isRewardedVideoAvailable = false;
  bool bIsRewardedVideoAvailable = false;
  engine::GameEvent OnRewardedVideoAvailable, OnRewardedVideoNotAvailable, OnRewardedShow, OnRewardedHide;
  int64_t lastAdsAt = 0;
  engine::Ref<Advertisements::LoadingAdsBackground> loadingAdsBackground;
  bool autoAds = false;
  std::string autoAdsPlacement = "undefined";
  float autoAdsLastInteraction = 0;
  bool autoAdsDisplayed = false;
  bool debugEnableLog = false;
  bool debugNoAds = false;

  void Reflect(engine::Reflector& r) override;
  /// Claims the instance and applies the build type.
  void Awake() override;
  void OnDestroy() override;
  /// Banner state, availability polling and idle interstitials.
  void Update() override;

  /// Start-up: finds the overlay, starts the pacing clock, schedules the banner, subscribes to the
  /// mediation SDK's click and failure notifications. Once, after the publisher SDK exists.
  void Initialize();
  bool initialized() const { return _initialized; }

  /// Requests an interstitial. `_callback` (may be empty) runs at most once: at once when declined,
  /// otherwise when the ad ends or the player abandons it through the overlay.
  void ShowInterstitial(std::function<void()> _callback);
  void ShowInterstitial(const std::string& _placement, std::function<void()> _callback);
  void ShowInterstitial(bool _force, const std::string& _placement, std::function<void()> _callback);
  /// Records that a rewarded offer is on screen (log and analytics only).
  void ProposeRewardedVideo(const std::string& _placement);
  /// Requests a rewarded video; `_callback(rewarded)` runs at most once, true only when earned.
  void ShowRewardedVideo(std::function<void(bool)> _callback);
  void ShowRewardedVideo(const std::string& _placement, std::function<void(bool)> _callback);
  void ShowBanner(bool _force);
  void HideBanner();
  /// The first banner request and the endless forced retry loop.
  void ShowBannerRetryAuto();
  /// Switches idle interstitials on or off (and the screen's sleep with them).
  void SetAutoAds(bool _value, const std::string& _placement);
  /// Player activity: idle interstitials count their inactivity from now.
  void NoteInteraction();
  /// The wall clock, in whole Unix seconds (a headless run's clock follows its own time).
  static int64_t AdsTime();

  bool IsBannerDisplayed() const { return isBannerDisplayed; }
  bool IsInterstitialAvailable() const { return isInterstitialAvailable; }
  bool IsRewardedVideoAvailable() const { return isRewardedVideoAvailable; }
  bool DebugNoAds() const { return debugNoAds; }

  int interstitialRequests() const { return _interstitialRequests; }
  const std::string& lastInterstitialPlacement() const { return _lastInterstitialPlacement; }

  /// Told the banner's height in pixels when it appears (the safe-area layout makes room for it).
  static inline std::function<void(float pPixels)> bannerHeightChanged;

 private:
  void Log(std::string_view pText) const;
  void Event(const std::string& pName) const;
  void Decline(const char* pKind, const std::string& pPlacement, const char* pWhy) const;

  bool _initialized = false;
  int _interstitialRequests = 0;
  std::string _lastInterstitialPlacement;
  engine::TweenHandle _bannerStart, _bannerLoop;
  int _bannerRetries = 0;
  std::shared_ptr<std::function<void()>> _bannerTick;
  std::vector<std::function<void()>> _unsubscribe;
  mutable std::string _logLine;  // kept: a line is written into it, not built anew
};

namespace Advertisements {

/// The full-screen cover shown while an ad is up; its close control abandons the ad.
class LoadingAdsBackground : public engine::Component {
 public:
  std::function<void()> callback;
  void Activate(std::function<void()> _callback);
  void Deactivate();
  /// Bound to the overlay's close control: runs the stored action, then hides the cover.
  void ButtonClose();
};

}  // namespace Advertisements

}  // namespace BrellowTools::NiloManager
