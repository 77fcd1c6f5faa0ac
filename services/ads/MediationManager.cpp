/*
 * Runs the ad formats on the mediation SDK by reacting to its events. Initialize subscribes the
 * lasting handlers and starts the SDK; its ready event creates the banner and makes the first
 * loads, and later events load the next ad, report impressions or schedule a retry. The show
 * methods add handlers of their own that last for one answer, so a caller's callback runs at most
 * once. Dispose removes the lasting handlers and moves _generation on, which cancels the retries
 * still waiting.
 */
#include "services/ads/MediationManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/tween/Tweens.h"
#include "platform/mediation/MediationSdk.h"
#include "services/BrellowSDK.h"
#include "services/analytics_adapters/IAnalyticsManager.h"

namespace Brellow::Internal::Advertisement {

using platform::mediation::AdInfo;
using platform::mediation::ErrorInfo;
using platform::mediation::MediationSdk;
using platform::mediation::Reward;

namespace {
enum Kind { kInterstitial, kRewarded, kBanner };

/// Subscribes `fn` to `event` and returns the matching unsubscribe.
template <class E, class F>
std::function<void()> On(E& event, F fn) {
  const engine::ListenerId id = event.Subscribe(std::move(fn));
  // The returned function keeps a reference to the event, so the event must still exist when it is
  // called.
  return [&event, id] { event.Unsubscribe(id); };
}

std::string Invariant(double v) {
  // A negative revenue is reported as an empty value and not as a number.
  if (v < 0) return "";
  return engine::Trace::Number(v);
}

/// Single-use handlers: whichever fires first unsubscribes them all.
struct OneShot {
  std::vector<std::function<void()>> offs;
  bool fired = false;
  bool Fire() {
    // Set before the unsubscribing, so a second event gets false and its handler gives no second
    // answer.
    if (fired) return false;
    fired = true;
    for (auto& off : offs) off();
    offs.clear();
    return true;
  }
};
}  // namespace

MediationManager::~MediationManager() {
  Dispose();
}

float MediationManager::RetryDelay(int failures) {
  // The wait doubles with each failure: 1 failure gives kFirstRetrySeconds, 2 give twice that and
  // 4 give eight times. A count below 1 is treated as 1. For a very long run of failures the power
  // becomes infinite, and the minimum below still brings it down to kMaxRetrySeconds.
  const float d = kFirstRetrySeconds * std::pow(2.0f, static_cast<float>(std::max(failures, 1) - 1));
  return std::min(d, kMaxRetrySeconds);
}

void MediationManager::Report(int kind, const std::string& adUnit, const std::string& network,
                              double revenue) {
  if (!_analytics) return;
  // Read at each report, since the country code belongs to the SDK's configuration and is not kept
  // here.
  const std::string country = MediationSdk::Current().GetSdkConfiguration().countryCode;
  const std::string value = Invariant(revenue);
  if (kind == kInterstitial)
    _analytics->InterstitialShowed(value, adUnit, country, network);
  else if (kind == kRewarded)
    _analytics->RewardVideoValidated(value, adUnit, country, network);
  else
    _analytics->BannerLoaded(value, adUnit, country, network);
}

void MediationManager::LoadInterstitial() {
  MediationSdk::Current().LoadInterstitial(InterstitialId());
}
void MediationManager::LoadRewarded() {
  MediationSdk::Current().LoadRewardedAd(RewardedId());
}

void MediationManager::ScheduleRetry(bool rewarded) {
  int& failures = rewarded ? _rewardedFailures : _interstitialFailures;
  bool& pending = rewarded ? _rewardedRetryPending : _interstitialRetryPending;
  // Counted even while a retry is pending. That retry keeps the delay it was given, and the higher
  // count lengthens the next one.
  ++failures;
  // At most one retry per format waits at a time, so a burst of failures leads to one load.
  if (pending) return;
  pending = true;
  const float delay = RetryDelay(failures);
  engine::Trace::Line("ad")
      .Str("bridge", "retry")
      .Str("format", rewarded ? "rewarded" : "interstitial")
      .Int("failures", failures)
      .Num("in", delay)
      .Emit();
  engine::Tweens* tweens = engine::Tweens::CurrentOrNull();
  if (!tweens) return;
  const int generation = _generation;
  tweens->DelayedCall(
      delay,
      [this, rewarded, generation] {
        // A call scheduled under an earlier generation is out of date and must neither clear the
        // flag nor load.
        if (generation != _generation) return;
        (rewarded ? _rewardedRetryPending : _interstitialRetryPending) = false;
        if (rewarded)
          LoadRewarded();
        else
          LoadInterstitial();
      },
      true);
}

void MediationManager::Initialize() {
  MediationSdk& sdk = MediationSdk::Current();
  ++_generation;
  // The handlers go in before InitializeSdk is called, so an event raised during that call still
  // finds them.
  _unsubscribe.push_back(On(sdk.OnSdkInitializedEvent, [this](const platform::mediation::SdkConfiguration&) {
    // This is the flag the banner queue polls for, so waiting banner requests go ahead from the
    // next check on.
    IsInitialized = true;
    MediationSdk& s = MediationSdk::Current();
    s.CreateBanner(BannerId(), platform::mediation::BannerPosition::BottomCenter);
    LoadInterstitial();
    LoadRewarded();
  }));
  _unsubscribe.push_back(
      On(sdk.OnInterstitialHiddenEvent, [this](const std::string&, const AdInfo&) { LoadInterstitial(); }));
  _unsubscribe.push_back(
      On(sdk.OnInterstitialDisplayedEvent, [this](const std::string& unit, const AdInfo& info) {
        // The count returns to zero when an ad is displayed, not when one loads. Failures with
        // only a successful load between them therefore keep lengthening the delay.
        _interstitialFailures = 0;
        Report(kInterstitial, unit, info.networkName, info.revenue);
      }));
  _unsubscribe.push_back(
      On(sdk.OnInterstitialAdFailedToDisplayEvent,
         [this](const std::string&, const ErrorInfo&, const AdInfo&) { LoadInterstitial(); }));
  _unsubscribe.push_back(On(sdk.OnInterstitialLoadFailedEvent,
                            [this](const std::string&, const ErrorInfo&) { ScheduleRetry(false); }));
  _unsubscribe.push_back(
      On(sdk.OnRewardedAdHiddenEvent, [this](const std::string&, const AdInfo&) { LoadRewarded(); }));
  _unsubscribe.push_back(
      On(sdk.OnRewardedAdDisplayedEvent, [this](const std::string& unit, const AdInfo& info) {
        _rewardedFailures = 0;
        Report(kRewarded, unit, info.networkName, info.revenue);
      }));
  // The next rewarded video is requested as soon as one is on screen, as well as when it is
  // hidden. Interstitials are requested only once hidden or failed.
  _unsubscribe.push_back(
      On(sdk.OnRewardedAdDisplayedEvent, [this](const std::string&, const AdInfo&) { LoadRewarded(); }));
  _unsubscribe.push_back(On(sdk.OnRewardedAdLoadFailedEvent,
                            [this](const std::string&, const ErrorInfo&) { ScheduleRetry(true); }));
  _unsubscribe.push_back(On(sdk.OnRewardedAdFailedToDisplayEvent,
                            [this](const std::string&, const ErrorInfo&, const AdInfo&) { LoadRewarded(); }));
  // A banner loaded behind a shop, or before the game asks for it, is not an impression.
  _unsubscribe.push_back(On(sdk.OnBannerAdLoadedEvent, [this](const std::string& unit, const AdInfo& info) {
    if (MediationSdk::Current().IsBannerShowing()) Report(kBanner, unit, info.networkName, info.revenue);
  }));
  _unsubscribe.push_back(On(sdk.OnBannerAdLoadFailedEvent, [](const std::string&, const ErrorInfo& e) {
    engine::Log::Warning("MediationManager: banner load failed: " + std::to_string(e.code) + " " + e.message);
  }));
  sdk.SetSdkKey(SdkKey());
  sdk.InitializeSdk();
  sdk.SetHasUserConsent(_consent ? _consent() : false);
}

bool MediationManager::IsInterstitialAvailable() {
  return MediationSdk::Current().IsInterstitialReady(InterstitialId());
}
bool MediationManager::IsRewardedVideoAvailable() {
  return MediationSdk::Current().IsRewardedAdReady(RewardedId());
}

void MediationManager::ShowInterstitial(std::function<void(bool)> onShown) {
  MediationSdk& sdk = MediationSdk::Current();
  // Declining starts no load, since loading is left to the event handlers and the retries.
  if (!sdk.IsInterstitialReady(InterstitialId())) {
    engine::Log::Debug("Interstitial is not ready");
    if (onShown) onShown(false);
    return;
  }
  // Both handlers share this object and the callback, so the first event, hidden or failed, gives
  // the answer and removes the other handler.
  auto once = std::make_shared<OneShot>();
  auto done = std::make_shared<std::function<void(bool)>>(std::move(onShown));
  once->offs.push_back(On(sdk.OnInterstitialHiddenEvent, [once, done](const std::string&, const AdInfo&) {
    if (once->Fire() && *done) (*done)(true);
  }));
  once->offs.push_back(On(sdk.OnInterstitialAdFailedToDisplayEvent,
                          [once, done](const std::string&, const ErrorInfo&, const AdInfo&) {
                            if (once->Fire() && *done) (*done)(false);
                          }));
  // Called after subscribing, because an event raised during the call would otherwise be missed
  // and onShown would never run.
  sdk.ShowInterstitial(InterstitialId());
}

void MediationManager::ShowRewardedVideo(std::function<void(bool)> rewardedFinished) {
  MediationSdk& sdk = MediationSdk::Current();
  if (!sdk.IsRewardedAdReady(RewardedId())) {
    if (rewardedFinished) rewardedFinished(false);
    return;
  }
  auto once = std::make_shared<OneShot>();
  auto done = std::make_shared<std::function<void(bool)>>(std::move(rewardedFinished));
  once->offs.push_back(
      On(sdk.OnRewardedAdReceivedRewardEvent, [once, done](const std::string&, const Reward&, const AdInfo&) {
        // The reward event answers true at once, before the ad is closed. The hidden event that
        // follows then finds the handlers spent, so it answers false only when no reward came
        // before it.
        if (once->Fire() && *done) (*done)(true);
      }));
  once->offs.push_back(On(sdk.OnRewardedAdHiddenEvent, [once, done](const std::string&, const AdInfo&) {
    if (once->Fire() && *done) (*done)(false);
  }));
  once->offs.push_back(On(
      sdk.OnRewardedAdFailedToDisplayEvent,
      [once, done](const std::string&, const ErrorInfo& e, const AdInfo&) {
        if (!once->Fire()) return;
        engine::Log::Warning(e.message);  // an ad that fails to show is the network's, not the game's fault
        if (*done) (*done)(false);
      }));
  sdk.ShowRewardedAd(RewardedId());
}

void MediationManager::ShowBanner(std::function<void()> onShown) {
  MediationSdk& sdk = MediationSdk::Current();
  // One expansion is one banner shown, and the request that asked for it hears of it once: a banner
  // already on screen expands no more (nothing is owed to a request for it), and a newer request made
  // while one is awaited takes its place. Registered before the show, which may expand at once.
  if (onShown && !sdk.IsBannerShowing()) {
    if (_bannerShown && *_bannerShown) {
      *_bannerShown = std::move(onShown);
    } else {
      auto pending = std::make_shared<std::function<void()>>(std::move(onShown));
      _bannerShown = pending;
      auto once = std::make_shared<OneShot>();
      once->offs.push_back(
          On(sdk.OnBannerAdExpandedEvent, [once, pending](const std::string&, const AdInfo&) {
            if (!once->Fire()) return;
            // The slot is emptied before the callback runs. If that callback asks for a banner
            // again, the slot reads as free and a new handler is subscribed, where a full slot
            // would leave the request with a handler that has already fired.
            if (auto done = std::exchange(*pending, nullptr)) done();
          }));
    }
  }
  sdk.ShowBanner(BannerId());
  // Turns the strip on with the request itself, without waiting for the expansion, so it also
  // appears when onShown is empty.
  BrellowSDK::Advertisement().SetBannerDisplayed(true);
}

void MediationManager::HideBanner(std::function<void()>) {
  MediationSdk::Current().HideBanner(BannerId());
}

void MediationManager::ShowTestSuite() {
  MediationSdk::Current().ShowMediationDebugger();
}

void MediationManager::RefreshUserConsent(bool result) {
  MediationSdk& sdk = MediationSdk::Current();
  // The new answer is set before the banner is made again and both full-screen formats are
  // reloaded, so those requests are made under it.
  sdk.SetHasUserConsent(result);
  sdk.CreateBanner(BannerId(), platform::mediation::BannerPosition::BottomCenter);
  LoadInterstitial();
  LoadRewarded();
  auto once = std::make_shared<OneShot>();
  once->offs.push_back(On(sdk.OnBannerAdLoadedEvent, [this, once](const std::string&, const AdInfo&) {
    // Only the first banner load after the refresh shows it; later loads find the handler gone.
    // The null callback leaves a banner request that is still awaited in its slot.
    if (once->Fire()) ShowBanner(nullptr);
  }));
}

void MediationManager::Dispose() {
  // Retries scheduled so far carry the old number and stop at their generation check.
  ++_generation;
  _interstitialRetryPending = _rewardedRetryPending = false;
  for (auto& off : _unsubscribe) off();
  // Emptying the list lets Dispose run again, as the destructor does, without unsubscribing
  // anything twice.
  _unsubscribe.clear();
}

}  // namespace Brellow::Internal::Advertisement
