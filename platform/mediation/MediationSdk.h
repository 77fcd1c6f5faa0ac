#pragma once
// The ad mediation SDK as the game sees it: a simulated ad network on this machine. It answers the
// calls and raises the notifications a real mediation SDK does, so the bridge above it could talk
// to a real one unchanged. Loads take the profile's latency and fill at its rate with one of its
// networks (every draw from the shared seeded source); interstitial and rewarded ads are modal
// overlays with the network's name, a countdown and a close control; the banner is a strip at the
// bottom of the screen. Advanced by Update, once per frame, with the frame's real seconds.
// Every request, load, readiness change, display, close, reward, failure and banner change is an
// "ad" trace line.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Installed.h"
#include "platform/mediation/NetworkProfile.h"

namespace platform::mediation {

/// What a notification says about the ad.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string networkName;
  double revenue = 0;  ///< what this impression earns; -1 when unknown
  std::string placement;
};

struct ErrorInfo {
  int code = 0;
  std::string message;
};

struct SdkConfiguration {
  std::string countryCode;
};

struct Reward {
  std::string label = "coins";
  int amount = 1;
};

enum class BannerPosition { BottomCenter, TopCenter };

class MediationSdk : public engine::Installed<MediationSdk> {
 public:
  /// Error codes of load and display failures.
  static constexpr int kNoFill = 204;
  static constexpr int kNotInitialized = -5;
  static constexpr int kDisplayFailed = -23;
  static constexpr int kNotReady = -24;

  explicit MediationSdk(Profile pProfile);
  ~MediationSdk();

  /// The profile of the --ads file, or of the "AdNetworks" asset when `pFile` is empty; nullopt
  /// (after logging why) when it cannot be read.
  static std::optional<Profile> LoadProfile(const std::string& pFile);
  /// The profile of a run without --ads: the "AdNetworks" asset, else (after logging why) the built-in
  /// defaults.
  static Profile GameProfile();

  // ---- calls
  void SetSdkKey(std::string pKey);
  /// Starts the SDK; the initialised notification follows after the profile's delay. Without a key
  /// it never initialises (and says so in the log).
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }
  void SetHasUserConsent(bool pConsent);
  bool HasUserConsent() const { return consent_; }
  SdkConfiguration GetSdkConfiguration() const { return {profile_.countryCode}; }

  void CreateBanner(const std::string& pAdUnit, BannerPosition pPosition);
  void ShowBanner(const std::string& pAdUnit);
  void HideBanner(const std::string& pAdUnit);
  bool IsBannerShowing() const;

  void LoadInterstitial(const std::string& pAdUnit);
  void ShowInterstitial(const std::string& pAdUnit, const std::string& pPlacement = "");
  bool IsInterstitialReady(const std::string& pAdUnit) const;
  void LoadRewardedAd(const std::string& pAdUnit);
  void ShowRewardedAd(const std::string& pAdUnit, const std::string& pPlacement = "");
  bool IsRewardedAdReady(const std::string& pAdUnit) const;

  /// Opens the mediation debugger screen (ad units, readiness, last load error, networks).
  void ShowMediationDebugger();
  void HideMediationDebugger();
  bool IsMediationDebuggerShown() const;
  /// The debugger's text, as shown.
  std::string DebuggerText() const;

  /// The banner's density factor: the profile's, or the screen height / 640.
  float ScreenDensity() const;
  bool IsTablet() const { return profile_.tablet; }
  const Profile& profile() const { return profile_; }

  /// Timers, countdowns and the simulated viewer. Once per frame.
  void Update(float pUnscaledSeconds);

  // ---- notifications (raised on the main thread, from Update or a call)
  engine::Event<SdkConfiguration> OnSdkInitializedEvent;
  engine::Event<std::string, AdInfo> OnInterstitialDisplayedEvent, OnInterstitialHiddenEvent,
      OnInterstitialClickedEvent;
  engine::Event<std::string, ErrorInfo> OnInterstitialLoadFailedEvent;
  engine::Event<std::string, ErrorInfo, AdInfo> OnInterstitialAdFailedToDisplayEvent;
  engine::Event<std::string, AdInfo> OnRewardedAdDisplayedEvent, OnRewardedAdHiddenEvent,
      OnRewardedAdClickedEvent;
  engine::Event<std::string, ErrorInfo> OnRewardedAdLoadFailedEvent;
  engine::Event<std::string, ErrorInfo, AdInfo> OnRewardedAdFailedToDisplayEvent;
  engine::Event<std::string, Reward, AdInfo> OnRewardedAdReceivedRewardEvent;
  engine::Event<std::string, AdInfo> OnBannerAdLoadedEvent, OnBannerAdExpandedEvent, OnBannerAdClickedEvent;
  engine::Event<std::string, ErrorInfo> OnBannerAdLoadFailedEvent;

  /// The overlay's object names, for scripts and the bot.
  static constexpr std::string_view kOverlayName = "AdOverlay";
  static constexpr std::string_view kBannerName = "AdBanner";
  static constexpr std::string_view kDebuggerName = "MediationDebugger";

 private:
  struct Impl;
  Profile profile_;
  std::unique_ptr<Impl> impl_;
  bool initialized_ = false;
  bool consent_ = false;
};

}  // namespace platform::mediation
