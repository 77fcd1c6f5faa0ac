/*
 * Decides whether an ad request goes ahead, hands it to the ad SDK and runs the caller's callback
 * at most once. Update polls what is available, and requests test that stored copy. Interstitials
 * and rewarded videos share one clock, lastAdsAt, which starts in Initialize and restarts when
 * either ends or is refused by the SDK. The callback sits in a shared slot reached by the ad's
 * end, a refusal and the overlay's close control; whichever comes first empties it. Banner calls
 * leave a flag behind, and Update announces its change.
 */
#include "services/Advertisement.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "platform/mediation/MediationSdk.h"
#include "services/BrellowSDK.h"
#include "toolkit/BuildSetting.h"

namespace BrellowTools::NiloManager {

using Core::BuildHelpers::BuildSetting;
using Core::BuildHelpers::BuildTypes;
using platform::mediation::AdInfo;
using platform::mediation::ErrorInfo;
using platform::mediation::MediationSdk;

namespace {
constexpr const char* kLogPrefix = "[EasyNiloAdvertisement] ";

engine::Trace::Builder AdLine(std::string_view op) {
  return std::move(engine::Trace::Line("ad").Str("op", op));
}

/// What the SDK answered a full-screen request while the request was still being made: a refusal
/// (false), or none when the ad is on screen and answers later.
struct InCallAnswer {
  // True until the SDK call has returned. An answer that arrives while it is set is only stored in
  // early and acted on after the call.
  bool inCall = true;
  // Empty: no answer yet. False: refused. True: the ad came to its end within the call.
  std::optional<bool> early;
};
}  // namespace

void Advertisement::Reflect(engine::Reflector& r) {
  r.Field("showBannerAtStart", showBannerAtStart);
  r.Field("showBannerAtStartDelay", showBannerAtStartDelay);
  r.Field("showBannerRetryEvery", showBannerRetryEvery);
  r.Field("showBannerRetryMax", showBannerRetryMax);
  r.Field("sendEvent", sendEvent);
  r.Field("displayBackgroundForAds", displayBackgroundForAds);
  r.Field("autoAdsPlacement", autoAdsPlacement);
}

void Advertisement::Awake() {
  Singleton<Advertisement>::Awake();
  const BuildSetting* build = BuildSetting::Instance();
  // Without build settings the build counts as Development: log on, ads on.
  const BuildTypes type = build ? build->BuildType() : BuildTypes::Development;
  debugEnableLog = type == BuildTypes::Development;
  debugNoAds = type == BuildTypes::UA;
}

void Advertisement::OnDestroy() {
  // The SDK's handlers hold a plain pointer to this component, so they have to be detached before
  // it goes.
  for (auto& off : _unsubscribe) off();
  _unsubscribe.clear();
  _bannerStart.Kill();
  _bannerLoop.Kill();
  Singleton<Advertisement>::OnDestroy();
}

int64_t Advertisement::AdsTime() {
  return engine::WallClock::NowSeconds();
}

void Advertisement::Log(std::string_view text) const {
  if (!debugEnableLog) return;
  _logLine.reserve(128);  // once: every line of ours fits
  _logLine.assign(kLogPrefix).append(text);
  engine::Log::Debug(_logLine);
}

void Advertisement::Event(const std::string& name) const {
  if (sendEvent) Brellow::BrellowSDK::Analytics().CustomEvent(name);
}

void Advertisement::Decline(const char* kind, const std::string& placement, const char* why) const {
  AdLine(kind).Str("placement", placement).Bool("shown", false).Str("declined", why).Emit();
}

void Advertisement::Initialize() {
  if (displayBackgroundForAds) {
    std::vector<Advertisements::LoadingAdsBackground*> found;
    object().GetComponentsInChildren<Advertisements::LoadingAdsBackground>(found, true);
    // With no overlay found the reference stays empty, and ads run without a cover.
    if (!found.empty()) loadingAdsBackground = found.front();
  }
  // Pacing starts here: with the default of 30 seconds, an unforced interstitial is possible from
  // the 31st second on.
  lastAdsAt = AdsTime();
  _initialized = true;
  AdLine("Initialize").Int("at", lastAdsAt).Bool("noAds", debugNoAds).Bool("log", debugEnableLog).Emit();
  if (showBannerAtStart) {
    if (engine::Tweens* tweens = engine::Tweens::CurrentOrNull()) {
      // The delayed call may come due after this component is gone, so it holds a reference it can
      // test, not a plain pointer.
      engine::Ref<Advertisement> self(this);
      _bannerStart = tweens->DelayedCall(
          showBannerAtStartDelay,
          [self] {
            if (Advertisement* me = self.Get()) me->ShowBannerRetryAuto();
          },
          true);
    }
  }
  MediationSdk& sdk = MediationSdk::Current();
  // Subscribes a handler and stores the matching undo for OnDestroy. The undo keeps a reference to
  // the event, so the SDK's events must still exist when it runs. A second Initialize would
  // subscribe everything again and count each click twice.
  auto on = [this](auto& event, auto fn) {
    const engine::ListenerId id = event.Subscribe(std::move(fn), this);
    _unsubscribe.push_back([&event, id] { event.Unsubscribe(id); });
  };
  on(sdk.OnBannerAdClickedEvent, [this](const std::string& unit, const AdInfo&) {
    Log("[Banner] Click -> " + unit);
    Event("AdsEstimation:Banner:Click");
  });
  on(sdk.OnInterstitialClickedEvent, [this](const std::string& unit, const AdInfo&) {
    Log("[Interstitial] Click -> " + unit);
    Event("AdsEstimation:Interstitial:Click");
  });
  on(sdk.OnRewardedAdClickedEvent, [this](const std::string& unit, const AdInfo&) {
    Log("[Rewarded] Click -> " + unit);
    Event("AdsEstimation:Rewarded:Click");
  });
  auto failure = [this](const char* what) {
    // The trailing parameters take whatever else an event passes, so one handler fits load
    // failures and display failures alike. The text is kept as a pointer and has to be a literal.
    return [this, what](const std::string& unit, const ErrorInfo& e, auto&&...) {
      Log(std::string(what) + unit + " -> ERROR : " + std::to_string(e.code));
    };
  };
  on(sdk.OnBannerAdLoadFailedEvent, failure("[Banner] LoadFailed -> ID : "));
  on(sdk.OnInterstitialLoadFailedEvent, failure("[Interstitial] LoadFailed -> ID : "));
  on(sdk.OnInterstitialAdFailedToDisplayEvent, failure("[Interstitial] DisplayFailed -> ID : "));
  on(sdk.OnRewardedAdLoadFailedEvent, failure("[Rewarded] LoadFailed -> ID : "));
  on(sdk.OnRewardedAdFailedToDisplayEvent, failure("[Rewarded] DisplayFailed -> ID : "));
}

void Advertisement::Update() {
  // bIsBannerDisplayed is what was last asked for, isBannerDisplayed what was last announced.
  // Comparing them once a frame raises one event per change, however often a forced ShowBanner
  // repeats the request.
  if (bIsBannerDisplayed != isBannerDisplayed) {
    isBannerDisplayed = bIsBannerDisplayed;
    AdLine("banner").Bool("displayed", isBannerDisplayed).Emit();
    if (isBannerDisplayed) {
      Log("[Banner] Shown");
      OnBannerDisplayed.Raise();
      const MediationSdk& sdk = MediationSdk::Current();
      // The height is scaled by the screen density: 50 at a density of 3 gives 150 pixels, and a
      // tablet's 90 at 2 gives 180.
      if (bannerHeightChanged) bannerHeightChanged((sdk.IsTablet() ? 90.0f : 50.0f) * sdk.ScreenDensity());
    } else {
      Log("[Banner] Hidden");
      OnBannerNotDisplayed.Raise();
    }
  }
  auto& ads = Brellow::BrellowSDK::Advertisement();
  bIsInterstitialAvailable = ads.IsInterstitialAvailable();
  if (bIsInterstitialAvailable != isInterstitialAvailable) {
    // Stored before the event is raised, so a listener that asks for an ad straight away already
    // passes the availability test.
    isInterstitialAvailable = bIsInterstitialAvailable;
    AdLine("available").Str("format", "interstitial").Bool("available", isInterstitialAvailable).Emit();
    Log(isInterstitialAvailable ? "[Interstitial] Available" : "[Interstitial] Not Available");
    (isInterstitialAvailable ? OnInterstitialAvailable : OnInterstitialNotAvailable).Raise();
  }
  bIsRewardedVideoAvailable = ads.IsRewardedVideoAvailable();
  if (bIsRewardedVideoAvailable != isRewardedVideoAvailable) {
    isRewardedVideoAvailable = bIsRewardedVideoAvailable;
    AdLine("available").Str("format", "rewarded").Bool("available", isRewardedVideoAvailable).Emit();
    Log(isRewardedVideoAvailable ? "[Rewarded] Available" : "[Rewarded] Not Available");
    (isRewardedVideoAvailable ? OnRewardedVideoAvailable : OnRewardedVideoNotAvailable).Raise();
  }
  // Two separate clocks must both have run out: engine time since the last interaction and
  // wall-clock time since the last ad. With the defaults, an interaction at 100 allows an idle ad
  // only after 130, and only if the last ad ended more than 30 seconds ago.
  if (autoAdsEnable && autoAds && !autoAdsDisplayed && isInterstitialAvailable &&
      engine::Time::Current().time > autoAdsLastInteraction + autoAdsEvery &&
      lastAdsAt + showAdsEvery < AdsTime()) {
    // Set before the request, because a declined or refused one runs the callback during the call.
    // Set afterwards, the flag would stay true and no further idle ad would be offered.
    autoAdsDisplayed = true;
    engine::Ref<Advertisement> self(this);
    ShowInterstitial(true, autoAdsPlacement, [self] {
      if (Advertisement* me = self.Get()) {
        me->autoAdsDisplayed = false;
        // Idle time starts over after a refusal as well, so a request that fails is not repeated
        // on the next frame.
        me->autoAdsLastInteraction = static_cast<float>(engine::Time::Current().time);
      }
    });
  }
}

void Advertisement::ShowInterstitial(std::function<void()> _callback) {
  ShowInterstitial(false, "Undefined", std::move(_callback));
}

void Advertisement::ShowInterstitial(const std::string& _placement, std::function<void()> _callback) {
  ShowInterstitial(false, _placement, std::move(_callback));
}

void Advertisement::ShowInterstitial(bool _force, const std::string& _placement,
                                     std::function<void()> _callback) {
  // Counted and noted before any check, so declined requests are included.
  ++_interstitialRequests;
  _lastInterstitialPlacement = _placement;
  // Force skips the pacing test alone; the ad must still be available and ads must not be
  // suppressed. With a last ad at 1000 and a gap of 30, unforced requests are declined up to 1030
  // and pass from 1031.
  if (debugNoAds || !isInterstitialAvailable || (!_force && lastAdsAt + showAdsEvery >= AdsTime())) {
    Decline("ShowInterstitial", _placement,
            debugNoAds                 ? "noAds"
            : !isInterstitialAvailable ? "notAvailable"
                                       : "pacing");
    if (_callback) _callback();
    return;
  }
  // The one callback, shared by the ad's end and the overlay's abandon action.
  auto callback = std::make_shared<std::function<void()>>(std::move(_callback));
  engine::Ref<Advertisement> self(this);
  // Runs when a displayed ad is over: restarts the pacing clock, tells the listeners, then the
  // caller, and takes the overlay away. If this component is gone by then, nothing runs, the
  // caller's callback included.
  auto finished = [self, _placement, callback] {
    Advertisement* me = self.Get();
    if (!me) return;
    me->Log("[Interstitial] Completed -> PLACEMENT " + _placement);
    me->lastAdsAt = AdsTime();
    AdLine("InterstitialCompleted").Str("placement", _placement).Int("at", me->lastAdsAt).Emit();
    me->OnInterstitialHide.Raise();
    // The callback is taken out of the slot before it runs. If the player has already closed the
    // overlay the slot is empty, so the caller is not told twice, while the clock and the events
    // above still apply.
    if (auto cb = std::exchange(*callback, nullptr)) cb();
    if (auto* bg = me->loadingAdsBackground.Get()) bg->Deactivate();
    me->Event("AdsEstimation:Interstitial:Completed");
    me->Event("AdsEstimation:Interstitial:Placement:" + _placement + ":Completed");
  };
  // The SDK answers a request it refuses (its own gap between ads, nothing ready, a display that
  // fails) during the call itself; only an ad it displayed is reported shown and completed.
  auto answer = std::make_shared<InCallAnswer>();
  Brellow::BrellowSDK::Advertisement().ShowInterstitial([answer, finished](bool shown) {
    // An end reported inside the call must wait: the trace line, the show events and
    // OnInterstitialShow below have to come before those of the end.
    if (answer->inCall) {
      answer->early = shown;
      return;
    }
    // After the call any answer means the ad is over; its value makes no difference here.
    finished();
  });
  answer->inCall = false;
  // An empty optional does not equal false, so this catches a stored refusal and not an ad that
  // has yet to answer.
  if (answer->early == false) {
    // Paced as a finished ad all the same: the next request counts its gap from now.
    lastAdsAt = AdsTime();
    Decline("ShowInterstitial", _placement, "sdk");
    Log("[Interstitial] Refused -> PLACEMENT " + _placement);
    if (auto cb = std::exchange(*callback, nullptr)) cb();
    return;
  }
  AdLine("ShowInterstitial").Str("placement", _placement).Bool("force", _force).Bool("shown", true).Emit();
  Log("[Interstitial] Show -> PLACEMENT " + _placement);
  Event("AdsEstimation:Interstitial:Show");
  Event("AdsEstimation:Interstitial:Placement:" + _placement + ":Show");
  // A refusal has returned above, so an early answer here means the ad is already over and needs
  // no cover.
  if (auto* bg = loadingAdsBackground.Get(); bg && !answer->early) {
    bg->Activate([callback] {
      if (auto cb = std::exchange(*callback, nullptr)) cb();
    });
  }
  OnInterstitialShow.Raise();
  // The postponed end, played after the show steps so that listeners get show and hide in that
  // order.
  if (answer->early) finished();
}

void Advertisement::ProposeRewardedVideo(const std::string& _placement) {
  AdLine("ProposeRewardedVideo").Str("placement", _placement).Emit();
  Log("[Rewarded] Propose -> PLACEMENT " + _placement);
  Event("AdsEstimation:Rewarded:Propose");
  Event("AdsEstimation:Rewarded:Placement:" + _placement + ":Propose");
}

void Advertisement::ShowRewardedVideo(std::function<void(bool)> _callback) {
  ShowRewardedVideo("Undefined", std::move(_callback));
}

void Advertisement::ShowRewardedVideo(const std::string& _placement, std::function<void(bool)> _callback) {
  // With ads suppressed the caller is told the reward was earned, so whatever depends on it still
  // goes ahead. No video ran, so the pacing clock is left alone.
  if (debugNoAds) {
    AdLine("ShowRewardedVideo")
        .Str("placement", _placement)
        .Bool("shown", false)
        .Bool("rewarded", true)
        .Emit();
    if (_callback) _callback(true);
    return;
  }
  if (!isRewardedVideoAvailable) {
    Decline("ShowRewardedVideo", _placement, "notAvailable");
    if (_callback) _callback(false);
    return;
  }
  auto callback = std::make_shared<std::function<void(bool)>>(std::move(_callback));
  engine::Ref<Advertisement> self(this);
  // Ends a video that was shown; value says whether the reward was earned and picks "Completed" or
  // "Cancelled" for the log and the events.
  auto finished = [self, _placement, callback](bool value) {
    Advertisement* me = self.Get();
    if (!me) return;
    const std::string outcome = value ? "Completed" : "Cancelled";
    me->Log("[Rewarded] " + outcome + " -> PLACEMENT " + _placement);
    // Interstitials read the same clock: a video that ends at 1000 holds back unforced ones up to
    // 1030 with the default gap.
    me->lastAdsAt = AdsTime();
    AdLine("RewardedFinished")
        .Str("placement", _placement)
        .Bool("rewarded", value)
        .Int("at", me->lastAdsAt)
        .Emit();
    me->OnRewardedHide.Raise();
    // Empty if the player closed the overlay earlier. The caller was then told false, and a reward
    // reported now does not reach it.
    if (auto cb = std::exchange(*callback, nullptr)) cb(value);
    if (auto* bg = me->loadingAdsBackground.Get()) bg->Deactivate();
    me->Event("AdsEstimation:Rewarded:" + outcome);
    me->Event("AdsEstimation:Rewarded:Placement:" + _placement + ":" + outcome);
  };
  // As for an interstitial: a video the SDK refuses (nothing ready, a display that fails) is answered
  // during the call and is not a video shown; one it shows answers later.
  auto answer = std::make_shared<InCallAnswer>();
  Brellow::BrellowSDK::Advertisement().ShowRewardedVideo([answer, finished](bool value) {
    if (answer->inCall) {
      answer->early = value;
      return;
    }
    // Unlike an interstitial's late answer, this value matters: false is a video that ended
    // without a reward.
    finished(value);
  });
  answer->inCall = false;
  // Only false during the call is a refusal; false after it is a cancelled video and goes through
  // finished.
  if (answer->early == false) {
    // It restarts the interstitials' clock all the same, as a video that ended would.
    lastAdsAt = AdsTime();
    Decline("ShowRewardedVideo", _placement, "sdk");
    Log("[Rewarded] Refused -> PLACEMENT " + _placement);
    if (auto cb = std::exchange(*callback, nullptr)) cb(false);
    return;
  }
  AdLine("ShowRewardedVideo").Str("placement", _placement).Bool("shown", true).Emit();
  Log("[Rewarded] Show -> PLACEMENT " + _placement);
  Event("AdsEstimation:Rewarded:Show");
  Event("AdsEstimation:Rewarded:Placement:" + _placement + ":Show");
  if (auto* bg = loadingAdsBackground.Get(); bg && !answer->early) {
    // Closing the cover gives up the reward at once, even if the video goes on to its end.
    bg->Activate([callback] {
      if (auto cb = std::exchange(*callback, nullptr)) cb(false);
    });
  }
  OnRewardedShow.Raise();
  // False has returned above, so an early answer can only be true here.
  if (answer->early) finished(true);
}

void Advertisement::ShowBanner(bool _force) {
  // Force repeats the request while a banner is up, but does not override suppressed ads.
  if (debugNoAds || (isBannerDisplayed && !_force)) return;
  AdLine("ShowBanner").Bool("force", _force).Emit();
  Log("[Banner] Show");
  // Forced repeats are left out, so the retry loop does not add to the count of shows.
  if (!_force) Event("AdsEstimation:Banner:Show");
  Brellow::BrellowSDK::Advertisement().ShowBanner(nullptr);
  // Listeners hear of it from the next Update, not from here.
  bIsBannerDisplayed = true;
}

void Advertisement::HideBanner() {
  if (debugNoAds || !isBannerDisplayed) return;
  AdLine("HideBanner").Emit();
  Log("[Banner] Hide");
  Event("AdsEstimation:Banner:Hide");
  Brellow::BrellowSDK::Advertisement().HideBanner();
  bIsBannerDisplayed = false;
}

void Advertisement::ShowBannerRetryAuto() {
  ShowBanner(false);
  _bannerRetries = 0;
  engine::Tweens* tweens = engine::Tweens::CurrentOrNull();
  if (!tweens) return;
  engine::Ref<Advertisement> self(this);
  // One tick: wait, count, force the banner, and go on while the count allows.
  std::shared_ptr<std::function<void()>> tick = std::make_shared<std::function<void()>>();
  // The tick schedules itself again. Holding itself by a shared pointer would form a cycle that is
  // never freed, so it keeps a weak one and locks it for each run.
  std::weak_ptr<std::function<void()>> weakTick = tick;
  *tick = [self, weakTick] {
    Advertisement* me = self.Get();
    auto again = weakTick.lock();
    if (!me || !again) return;
    ++me->_bannerRetries;
    me->ShowBanner(true);
    // Tested after the banner was requested: a maximum of 3 lets the counts 1, 2 and 3 go on and
    // stops at 4, so four forced requests are made. The default of infinity never stops the loop.
    if (me->showBannerRetryMax < static_cast<float>(me->_bannerRetries)) return;
    me->_bannerLoop = engine::Tweens::Current().DelayedCall(me->showBannerRetryEvery, *again, true);
  };
  // This member is the tick's lasting owner. The scheduler is given a copy of the function, which
  // holds just the weak pointer; without the member, the first run would find it expired and the
  // loop would end there.
  _bannerTick = tick;
  _bannerLoop = tweens->DelayedCall(showBannerRetryEvery, *tick, true);
}

void Advertisement::SetAutoAds(bool _value, const std::string& _placement) {
  autoAds = _value;
  autoAdsPlacement = _placement;
  AdLine("SetAutoAds").Bool("on", _value).Str("placement", _placement).Emit();
  if (!_value) {
    // Sleep is allowed again without a look at autoAdsForceNoSleep, which may have changed since
    // idle ads were switched on.
    if (auto* sleep = ScreenSleep::CurrentOrNull()) sleep->AllowScreenSleep(true);
    return;
  }
  // Idle time counts from the switch-on, so a long quiet spell before it does not bring an ad at
  // once.
  autoAdsLastInteraction = static_cast<float>(engine::Time::Current().time);
  if (auto* sleep = ScreenSleep::CurrentOrNull(); autoAdsForceNoSleep && sleep)
    sleep->AllowScreenSleep(false);
}

void Advertisement::NoteInteraction() {
  autoAdsLastInteraction = static_cast<float>(engine::Time::Current().time);
}

namespace Advertisements {

void LoadingAdsBackground::Activate(std::function<void()> _callback) {
  object().SetActive(true);
  // An action left over from an earlier ad is replaced without being run.
  callback = std::move(_callback);
  AdLine("loadingOverlay").Bool("shown", true).Emit();
}

void LoadingAdsBackground::Deactivate() {
  // Traced only if the cover is up: an ad's end also calls this after the player has closed it.
  if (object().activeSelf()) AdLine("loadingOverlay").Bool("shown", false).Emit();
  object().SetActive(false);
  // The stored action is dropped, not run; by the ad's end the caller has already been told.
  callback = nullptr;
}

void LoadingAdsBackground::ButtonClose() {
  // The player gives up waiting: the request's caller hears at once (a rewarded one: no reward); the
  // ad's own end later restarts the clocks but calls nobody.
  AdLine("loadingOverlay").Str("closed", callback ? "abandoned" : "nothing waiting").Emit();
  // Must come before Deactivate, which clears the stored action. Taking it out first means that a
  // second press finds nothing to run.
  if (auto cb = std::exchange(callback, nullptr)) cb();
  Deactivate();
}

}  // namespace Advertisements

}  // namespace BrellowTools::NiloManager
