/*
 * Simulates an ad mediation SDK from a Profile: latencies, fills, display failures and the winning
 * network are random draws, and the ads are overlays. Public calls change the state held in Impl,
 * and Update moves time on: it finishes initialisation, completes loads, runs the ad on screen and
 * refreshes the banner. A full-screen unit goes from Empty through Loading, Ready and Showing back
 * to Empty, and a failed load or display also ends in Empty. Events are raised directly from these
 * calls, so a listener can call back into the SDK while one of them is still running.
 */
#include "platform/mediation/MediationSdk.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "platform/overlay/Overlay.h"

namespace platform::mediation {

namespace {

// Starts the trace line that the ad events share; callers add their own fields and finish it with
// Emit.
engine::Trace::Builder AdLine(std::string_view event, AdFormat f, const std::string& unit) {
  return std::move(
      engine::Trace::Line("ad").Str("sdk", event).Str("format", AdFormatName(f)).Str("adUnit", unit));
}

// Adding 0.999 before the cut to int rounds a part second up: 4.2 gives 5, while exactly 4 stays
// 4.
std::string Seconds(float s) {
  char b[16];
  std::snprintf(b, sizeof b, "%d", static_cast<int>(s + 0.999f));
  return b;
}

}  // namespace

/// One full-screen ad unit: empty, loading, ready or on screen.
struct FullScreenUnit {
  // Load acts on Empty alone and Show on Ready alone, so these states are what keeps a unit from
  // loading or showing twice. DebuggerText indexes its state names by these values, so the order
  // matters there too.
  enum class State { Empty, Loading, Ready, Showing } state = State::Empty;
  float timer = 0;  // loading: seconds left; showing: seconds on screen
  // Index into the profile's networks, drawn when a load succeeds; -1 until then.
  int network = -1;
  bool rewarded = false;  // the reward was granted for the ad on screen
  std::string lastError;
  std::string placement;
};

// The state and logic behind the public class. It refers back to its owner for the profile, the
// consent and the events, so the owner must stay at the same address for as long as this exists.
struct MediationSdk::Impl {
  MediationSdk& sdk;
  explicit Impl(MediationSdk& s) : sdk(s) {}
  bool started = false;
  float initTimer = 0;
  std::string key;
  // Keyed by ad unit id. Entries are created on first use and are not erased, and a std::map keeps
  // references valid when others are inserted, so a `FullScreenUnit&` survives a listener that
  // loads a new unit.
  std::map<std::string, FullScreenUnit> interstitials, rewardeds;

  struct Banner {
    std::string unit;
    // `visible` is what the game asked for and `loaded` is whether there is an ad to show; the
    // strip is up when both hold. `loading` tells which of its two meanings `timer` has.
    bool created = false, visible = false, loaded = false, loading = false;
    float timer = 0;  // loading: seconds left; loaded: seconds to the refresh
    int network = -1;
    std::string lastError;
  } banner;

  // A non-null `fullScreen` means an ad is on screen. Interstitials and rewarded ads share it, so
  // one blocks the other, and `showingFormat` and `showingUnit` tell whose it is.
  std::unique_ptr<Overlay> fullScreen, bannerView, debugger;
  AdFormat showingFormat = AdFormat::Interstitial;
  std::string showingUnit;
  int shownCountdown =
      -2;  // the whole seconds the countdown shows (-1: ended), so it is set on a change only

  const Profile& profile() const { return sdk.profile_; }

  // Picks a network with a chance in proportion to its weight, by taking weights off a random
  // point until it reaches zero. With weights 5, 3 and 2 and a draw of 6, the first leaves 1 and
  // the second -2, so index 1 wins.
  int DrawNetwork() {
    float total = 0;
    for (const auto& n : profile().networks) total += n.weight;
    float r = engine::Random::Shared().Range(0.0f, total);
    for (size_t i = 0; i < profile().networks.size(); ++i) {
      r -= profile().networks[i].weight;
      // The weight test keeps a network of weight 0 from winning when the draw is exactly 0.
      if (r <= 0 && profile().networks[i].weight > 0) return static_cast<int>(i);
    }
    // Rounding can leave a little of `r` after the last weight, and then the last network is
    // taken. An empty list gives -1.
    return static_cast<int>(profile().networks.size()) - 1;
  }

  // A negative `network` leaves the name and revenue at their defaults. The revenue table is
  // indexed by the AdFormat value, so both must keep the same order. Consent is read at the moment
  // of the call, so one ad can report different revenues if consent changes between its events;
  // 0.02 becomes 0.012 without it.
  AdInfo Info(AdFormat f, const std::string& unit, int network, const std::string& placement = "") const {
    AdInfo info;
    info.adUnitIdentifier = unit;
    info.placement = placement;
    if (network >= 0) {
      const NetworkProfile& n = profile().networks[network];
      info.networkName = n.name;
      // Ads without consent are not personalised and earn less.
      info.revenue = n.revenue[static_cast<int>(f)] * (sdk.consent_ ? 1.0 : 0.6);
    }
    return info;
  }

  float Latency(AdFormat f) {
    const FormatProfile& p = profile().format(f);
    return engine::Random::Shared().Range(p.loadLatencyMin, p.loadLatencyMax);
  }

  // Anything but Rewarded lands in the interstitial map; the banner has its own state and does not
  // come through here.
  std::map<std::string, FullScreenUnit>& Units(AdFormat f) {
    return f == AdFormat::Rewarded ? rewardeds : interstitials;
  }

  // Starts the wait and returns; the outcome is decided in FinishLoad, once Update has run the
  // timer down. A call made before initialisation is accepted too, and fails there if the SDK is
  // still not up by then.
  void Load(AdFormat f, const std::string& unit) {
    FullScreenUnit& u = Units(f)[unit];
    AdLine("load", f, unit)
        .Str("state", u.state == FullScreenUnit::State::Empty ? "requested" : "ignored")
        .Emit();
    if (u.state != FullScreenUnit::State::Empty) return;  // one load or one ad at a time per unit
    u.state = FullScreenUnit::State::Loading;
    u.timer = Latency(f);
  }

  // Decides a load whose latency has run out. The checks go from the SDK state to the forced
  // NoFill viewer to the random draw, where a fill rate of 0.8 fails draws of 0.8 and up.
  void FinishLoad(AdFormat f, const std::string& unit, FullScreenUnit& u) {
    ErrorInfo error;
    if (!sdk.initialized_)
      error = {kNotInitialized, "SDK not initialized"};
    else if (profile().viewer == Viewer::NoFill ||
             engine::Random::Shared().Value() >= profile().format(f).fillRate)
      error = {kNoFill, "No Fill"};
    if (error.code != 0) {
      // The state is reset before the event, so a listener can call Load again at once. Nothing
      // here retries by itself.
      u.state = FullScreenUnit::State::Empty;
      u.lastError = std::to_string(error.code) + " " + error.message;
      AdLine("loadFailed", f, unit).Int("code", error.code).Str("message", error.message).Emit();
      if (f == AdFormat::Rewarded)
        sdk.OnRewardedAdLoadFailedEvent.Raise(unit, error);
      else
        sdk.OnInterstitialLoadFailedEvent.Raise(unit, error);
      return;
    }
    // Success raises no event; the game learns of it through IsInterstitialReady or
    // IsRewardedAdReady.
    u.state = FullScreenUnit::State::Ready;
    u.network = DrawNetwork();
    u.lastError.clear();
    const AdInfo info = Info(f, unit, u.network);
    AdLine("loaded", f, unit)
        .Str("network", info.networkName)
        .Num("revenue", info.revenue)
        .Bool("ready", true)
        .Emit();
  }

  // Puts a ready ad on screen or reports why it cannot. Failures come back through the
  // failed-to-display event, raised before this call returns.
  void Show(AdFormat f, const std::string& unit, const std::string& placement) {
    FullScreenUnit& u = Units(f)[unit];
    const AdInfo info = Info(f, unit, u.network, placement);
    AdLine("show", f, unit)
        .Str("placement", placement)
        .Bool("ready", u.state == FullScreenUnit::State::Ready)
        .Emit();
    auto fail = [&](int code, const std::string& message) {
      AdLine("displayFailed", f, unit)
          .Str("placement", placement)
          .Int("code", code)
          .Str("message", message)
          .Emit();
      const ErrorInfo e{code, message};
      if (f == AdFormat::Rewarded)
        sdk.OnRewardedAdFailedToDisplayEvent.Raise(unit, e, info);
      else
        sdk.OnInterstitialAdFailedToDisplayEvent.Raise(unit, e, info);
    };
    // This refusal leaves the unit's state alone, so an ad that was ready but blocked by another
    // one can still be shown later.
    if (u.state != FullScreenUnit::State::Ready || fullScreen) {
      fail(kNotReady, fullScreen ? "another ad is on screen" : "no ad is ready");
      return;
    }
    if (profile().viewer == Viewer::FailDisplay ||
        engine::Random::Shared().Value() < profile().format(f).displayFailureRate) {
      // A failed display uses the ad up, so the unit has to be loaded again.
      u.state = FullScreenUnit::State::Empty;
      AdLine("ready", f, unit).Bool("ready", false).Emit();
      fail(kDisplayFailed, "the ad could not be displayed");
      return;
    }
    fullScreen = Overlay::Open("UI/AdOverlay", std::string(kOverlayName), true);
    if (!fullScreen) {
      u.state = FullScreenUnit::State::Empty;
      fail(kDisplayFailed, "the ad view could not be created");
      return;
    }
    u.state = FullScreenUnit::State::Showing;
    u.timer = 0;
    u.rewarded = false;
    u.placement = placement;
    showingFormat = f;
    showingUnit = unit;
    // No computed value is -2, so the Countdown call below is sure to write its text for the new
    // ad.
    shownCountdown = -2;
    fullScreen->SetText("Panel/Creative/Network", info.networkName);
    fullScreen->SetText("Panel/Kind", engine::Strings::Current().Get(
                                          f == AdFormat::Rewarded ? "ad.rewarded" : "ad.interstitial"));
    fullScreen->OnPress("Panel/Close", [this] { Close("close"); });
    fullScreen->OnPress("Panel/Skip", [this] { Close("skip"); });
    // A click is reported and the ad stays open. The info is built anew at each click, from the
    // unit's stored network and placement.
    fullScreen->OnPress("Panel/Creative", [this, f, unit] {
      const FullScreenUnit& shown = Units(f)[unit];
      const AdInfo clicked = Info(f, unit, shown.network, shown.placement);
      AdLine("click", f, unit).Str("network", clicked.networkName).Emit();
      if (f == AdFormat::Rewarded)
        sdk.OnRewardedAdClickedEvent.Raise(unit, clicked);
      else
        sdk.OnInterstitialClickedEvent.Raise(unit, clicked);
    });
    Countdown();
    AdLine("displayed", f, unit)
        .Str("placement", placement)
        .Str("network", info.networkName)
        .Num("revenue", info.revenue)
        .Emit();
    if (f == AdFormat::Rewarded)
      sdk.OnRewardedAdDisplayedEvent.Raise(unit, info);
    else
      sdk.OnInterstitialDisplayedEvent.Raise(unit, info);
  }

  // Brings the countdown text and the buttons in line with the unit's timer. A rewarded ad offers
  // Skip from `closeAfter` until the end and Close after it; an interstitial offers Close from
  // `closeAfter` on.
  void Countdown() {
    if (!fullScreen) return;
    const FullScreenUnit& u = Units(showingFormat)[showingUnit];
    const float duration = profile().format(showingFormat).duration;
    const bool ended = u.timer >= duration;
    const bool closable = u.timer >= profile().closeAfter;
    const bool rewardedAd = showingFormat == AdFormat::Rewarded;
    engine::Strings& strings = engine::Strings::Current();
    // Whole seconds rounded up, or -1 at the end. With a duration of 5 and a timer of 0.8 this is
    // 5, and it turns to 4 when the timer reaches about 1, so the text is formatted about once a
    // second instead of each frame.
    const int left = ended ? -1 : static_cast<int>(duration - u.timer + 0.999f);
    const bool changed = left != shownCountdown;
    shownCountdown = left;
    if (rewardedAd) {
      if (changed)
        fullScreen->SetText("Panel/Countdown", ended ? strings.Get("ad.rewardEarned")
                                                     : engine::FormatText(strings.Get("ad.rewardIn"),
                                                                          {Seconds(duration - u.timer)}));
      fullScreen->SetShown("Panel/Skip", closable && !ended);
      fullScreen->SetShown("Panel/Close", ended);
    } else {
      if (changed)
        fullScreen->SetText("Panel/Countdown", ended ? std::string()
                                                     : engine::FormatText(strings.Get("ad.endsIn"),
                                                                          {Seconds(duration - u.timer)}));
      fullScreen->SetShown("Panel/Close", closable);
    }
  }

  // Ends the ad on screen, whether by a button or by the simulated viewer; `how` goes into the
  // trace.
  void Close(const char* how) {
    if (!fullScreen) return;
    const AdFormat f = showingFormat;
    // A copy, because a listener of the hidden event may show another ad, which overwrites
    // `showingUnit`.
    const std::string unit = showingUnit;
    FullScreenUnit& u = Units(f)[unit];
    const AdInfo info = Info(f, unit, u.network, u.placement);
    // The unit is emptied and the overlay dropped before the hidden event, so a listener can load
    // this unit or show another ad straight away.
    u.state = FullScreenUnit::State::Empty;
    // The overlay goes at the end of the frame; the game resumes now.
    fullScreen.reset();
    AdLine("hidden", f, unit)
        .Str("placement", u.placement)
        .Str("network", info.networkName)
        .Str("by", how)
        .Bool("rewarded", u.rewarded)
        .Emit();
    if (f == AdFormat::Rewarded)
      sdk.OnRewardedAdHiddenEvent.Raise(unit, info);
    else
      sdk.OnInterstitialHiddenEvent.Raise(unit, info);
  }

  void UpdateShowing(float dt) {
    if (!fullScreen) return;
    FullScreenUnit& u = Units(showingFormat)[showingUnit];
    const float duration = profile().format(showingFormat).duration;
    const float before = u.timer;
    u.timer += dt;
    // The reward falls due in the update where the timer crosses the duration, and the flag keeps
    // it to one per showing. This comes before the simulated viewer's close, so a single large
    // step past both times still grants it.
    if (showingFormat == AdFormat::Rewarded && before < duration && u.timer >= duration && !u.rewarded) {
      u.rewarded = true;
      const AdInfo info = Info(AdFormat::Rewarded, showingUnit, u.network, u.placement);
      AdLine("reward", AdFormat::Rewarded, showingUnit)
          .Str("placement", u.placement)
          .Str("network", info.networkName)
          .Emit();
      sdk.OnRewardedAdReceivedRewardEvent.Raise(showingUnit, Reward{}, info);
    }
    Countdown();
    // The simulated viewer.
    if ((profile().viewer == Viewer::CloseEarly && u.timer >= profile().closeAfter) ||
        (profile().viewer == Viewer::Watch && u.timer >= duration + 1.0f)) {
      Close("viewer");
    }
  }

  // ---- banner
  void BannerLoad() {
    banner.loading = true;
    banner.timer = Latency(AdFormat::Banner);
  }

  // One timer drives a cycle: a load runs out and is decided, then the refresh period runs out and
  // starts the next load. The cycle goes on while the banner is hidden.
  void UpdateBanner(float dt) {
    if (!banner.created) return;
    banner.timer -= dt;
    if (banner.timer > 0) return;
    if (banner.loading) {
      banner.loading = false;
      const bool fill = profile().viewer != Viewer::NoFill &&
                        engine::Random::Shared().Value() < profile().format(AdFormat::Banner).fillRate;
      // Filled or not, the SDK refreshes on its own after the refresh period.
      banner.timer = profile().format(AdFormat::Banner).duration;
      // A failed refresh does not clear `loaded`, so an earlier ad stays up until a later fill
      // replaces it.
      if (!fill) {
        banner.lastError = std::to_string(kNoFill) + " No Fill";
        AdLine("loadFailed", AdFormat::Banner, banner.unit)
            .Int("code", kNoFill)
            .Str("message", "No Fill")
            .Emit();
        sdk.OnBannerAdLoadFailedEvent.Raise(banner.unit, ErrorInfo{kNoFill, "No Fill"});
        return;
      }
      const bool wasLoaded = banner.loaded;
      banner.loaded = true;
      banner.network = DrawNetwork();
      banner.lastError.clear();
      const AdInfo info = Info(AdFormat::Banner, banner.unit, banner.network);
      AdLine("loaded", AdFormat::Banner, banner.unit)
          .Str("network", info.networkName)
          .Num("revenue", info.revenue)
          .Emit();
      RefreshBannerView();
      sdk.OnBannerAdLoadedEvent.Raise(banner.unit, info);
      // Raised for the first fill of a banner the game already asked to see; later refreshes do
      // not repeat it. ShowBanner covers the opposite order, where the ad was loaded first.
      if (banner.visible && !wasLoaded) Expanded();
    } else {
      BannerLoad();
    }
  }

  void Expanded() {
    const AdInfo info = Info(AdFormat::Banner, banner.unit, banner.network);
    AdLine("bannerShown", AdFormat::Banner, banner.unit).Str("network", info.networkName).Emit();
    sdk.OnBannerAdExpandedEvent.Raise(banner.unit, info);
  }

  // Makes the strip match the flags: closes it unless the banner is both visible and loaded, opens
  // it when needed and writes the network name. If the view cannot be opened, the next call tries
  // again.
  void RefreshBannerView() {
    const bool shown = banner.visible && banner.loaded;
    if (!shown) {
      bannerView.reset();
      return;
    }
    if (!bannerView) {
      bannerView = Overlay::Open("UI/AdBanner", std::string(kBannerName), false);
      if (!bannerView) return;
      bannerView->OnPress("Strip", [this] {
        // Built at the time of the click, so it names the network of the latest refresh and not
        // the one the view was opened with.
        const AdInfo info = Info(AdFormat::Banner, banner.unit, banner.network);
        AdLine("click", AdFormat::Banner, banner.unit).Str("network", info.networkName).Emit();
        sdk.OnBannerAdClickedEvent.Raise(banner.unit, info);
      });
    }
    // Written into the text the view keeps, so a refresh formats without building a new string.
    engine::SceneObject* network = bannerView->Find("Strip/Network");
    if (auto* text = network ? network->GetComponent<engine::Text>() : nullptr) {
      engine::FormatTextInto(text->text, engine::Strings::Current().Get("ad.banner"),
                             {profile().networks[banner.network].name});
    }
  }
};

MediationSdk::MediationSdk(Profile p) : profile_(std::move(p)), impl_(std::make_unique<Impl>(*this)) {}
// Defined here, where Impl is a complete type, as destroying the unique_ptr requires.
MediationSdk::~MediationSdk() {
  Uninstall(*this);
}

// Falls back to a default Profile when the bundled one cannot be read; LoadProfile has logged the
// reason by then.
Profile MediationSdk::GameProfile() {
  std::optional<Profile> p = LoadProfile("");
  return p ? std::move(*p) : Profile{};
}

// An empty `file` means the bundled AdNetworks config, any other value a file to read. Reading and
// parsing share one `error`, so whichever step fails supplies the logged message, and the result
// is nullopt.
std::optional<Profile> MediationSdk::LoadProfile(const std::string& file) {
  std::string error;
  std::optional<Profile> p;
  if (file.empty()) {
    if (auto doc = engine::Assets::ReadJson("config", "AdNetworks", &error))
      p = Profile::FromJson(*doc, &error);
    if (!p) engine::Log::Error("ad network profile 'AdNetworks': " + error);
    return p;
  }
  std::string text;
  if (!engine::ReadFileText(file, engine::kMaxConfigFileBytes, text, &error)) {
    engine::Log::Error("ad network profile '" + file + "': " + error);
    return std::nullopt;
  }
  p = Profile::FromText(text, &error);
  if (!p) engine::Log::Error("ad network profile '" + file + "': " + error);
  return p;
}

void MediationSdk::SetSdkKey(std::string key) {
  impl_->key = std::move(key);
}

// Only starts the delay; Update completes it, so even a delay of 0 raises the initialised event in
// a later Update and not inside this call. Repeated calls are traced and otherwise ignored. After
// a call without a key, a new call can still start the SDK.
void MediationSdk::InitializeSdk() {
  Impl& m = *impl_;
  engine::Trace::Line("ad").Str("sdk", "initialize").Bool("hasKey", !m.key.empty()).Emit();
  if (m.started || initialized_) return;
  if (m.key.empty()) {
    engine::Log::Error("mediation SDK: no SDK key was set; the SDK does not start");
    return;
  }
  m.started = true;
  m.initTimer = profile_.initDelay;
}

void MediationSdk::SetHasUserConsent(bool consent) {
  consent_ = consent;
  engine::Trace::Line("ad").Str("sdk", "consent").Bool("consent", consent).Emit();
}

void MediationSdk::CreateBanner(const std::string& unit, BannerPosition) {
  Impl& m = *impl_;
  AdLine("createBanner", AdFormat::Banner, unit).Emit();
  // Read before the reset below wipes it, so creating the same unit again keeps a shown banner
  // wanted. A different unit starts hidden.
  const bool wasVisible = m.banner.visible && m.banner.unit == unit;
  m.banner = Impl::Banner{};
  m.banner.unit = unit;
  m.banner.created = true;
  m.banner.visible = wasVisible;
  // `loaded` is false now, so this closes the strip of the previous banner.
  m.RefreshBannerView();
  m.BannerLoad();
}

void MediationSdk::ShowBanner(const std::string& unit) {
  Impl& m = *impl_;
  AdLine("showBanner", AdFormat::Banner, unit).Bool("loaded", m.banner.loaded).Emit();
  if (!m.banner.created || m.banner.unit != unit) return;
  const bool was = m.banner.visible;
  // The wish is kept even when no ad has loaded yet; UpdateBanner then opens the strip on the
  // first fill.
  m.banner.visible = true;
  m.RefreshBannerView();
  if (m.banner.loaded && !was) m.Expanded();
}

void MediationSdk::HideBanner(const std::string& unit) {
  Impl& m = *impl_;
  AdLine("hideBanner", AdFormat::Banner, unit).Emit();
  if (m.banner.unit != unit) return;
  // Loaded ad and timer are kept, so a later ShowBanner can bring the strip back at once.
  m.banner.visible = false;
  m.RefreshBannerView();
}

bool MediationSdk::IsBannerShowing() const {
  return impl_->banner.visible && impl_->banner.loaded;
}

void MediationSdk::LoadInterstitial(const std::string& unit) {
  impl_->Load(AdFormat::Interstitial, unit);
}
void MediationSdk::LoadRewardedAd(const std::string& unit) {
  impl_->Load(AdFormat::Rewarded, unit);
}
void MediationSdk::ShowInterstitial(const std::string& unit, const std::string& placement) {
  impl_->Show(AdFormat::Interstitial, unit, placement);
}
void MediationSdk::ShowRewardedAd(const std::string& unit, const std::string& placement) {
  impl_->Show(AdFormat::Rewarded, unit, placement);
}

// Looks up with find, so asking about an unknown unit does not create an entry for it.
bool MediationSdk::IsInterstitialReady(const std::string& unit) const {
  auto it = impl_->interstitials.find(unit);
  return it != impl_->interstitials.end() && it->second.state == FullScreenUnit::State::Ready;
}

bool MediationSdk::IsRewardedAdReady(const std::string& unit) const {
  auto it = impl_->rewardeds.find(unit);
  return it != impl_->rewardeds.end() && it->second.state == FullScreenUnit::State::Ready;
}

// A positive value in the profile wins. Otherwise the density follows the screen height: 1920
// gives 3, and a height of 0 gives 1.
float MediationSdk::ScreenDensity() const {
  if (profile_.screenDensity > 0) return profile_.screenDensity;
  const float h = engine::Screen::Current().height();
  return h > 0 ? h / 640.0f : 1.0f;
}

std::string MediationSdk::DebuggerText() const {
  const Impl& m = *impl_;
  std::ostringstream out;
  out << "SDK: " << (initialized_ ? "initialised" : "not initialised")
      << "   country: " << profile_.countryCode << "   consent: " << (consent_ ? "yes" : "no")
      << "   viewer: " << ViewerName(profile_.viewer) << "\n\n";
  auto unitLine = [&](const char* kind, const std::map<std::string, FullScreenUnit>& units) {
    for (const auto& [id, u] : units) {
      static constexpr const char* kStates[] = {"not loaded", "loading", "READY", "on screen"};
      out << kind << " " << id << ": " << kStates[static_cast<int>(u.state)];
      if (!u.lastError.empty()) out << "   last load error: " << u.lastError;
      out << "\n";
    }
  };
  unitLine("Interstitial", m.interstitials);
  unitLine("Rewarded", m.rewardeds);
  if (m.banner.created) {
    out << "Banner " << m.banner.unit << ": " << (m.banner.loaded ? "loaded" : "not loaded")
        << (m.banner.visible ? ", shown" : ", hidden");
    if (!m.banner.lastError.empty()) out << "   last load error: " << m.banner.lastError;
    out << "\n";
  }
  out << "\nNetworks:\n";
  for (const auto& n : profile_.networks) {
    char line[160];
    // snprintf limits the line to the buffer, so a very long network name is cut short.
    std::snprintf(line, sizeof line, "  %s  (weight %g)  $%g / $%g / $%g per impression\n", n.name.c_str(),
                  n.weight, n.revenue[0], n.revenue[1], n.revenue[2]);
    out << line;
  }
  return out.str();
}

// With the debugger already open this just rewrites its text.
void MediationSdk::ShowMediationDebugger() {
  Impl& m = *impl_;
  engine::Trace::Line("ad").Str("sdk", "debugger").Bool("shown", true).Emit();
  if (!m.debugger) {
    m.debugger = Overlay::Open("UI/MediationDebugger", std::string(kDebuggerName), true);
    if (!m.debugger) return;
    m.debugger->OnPress("Panel/Close", [this] { HideMediationDebugger(); });
  }
  m.debugger->SetText("Panel/Body", DebuggerText());
}

void MediationSdk::HideMediationDebugger() {
  if (!impl_->debugger) return;
  engine::Trace::Line("ad").Str("sdk", "debugger").Bool("shown", false).Emit();
  impl_->debugger.reset();
}

bool MediationSdk::IsMediationDebuggerShown() const {
  return impl_->debugger != nullptr;
}

// Initialisation goes first, so a load that ends in the same update already finds the SDK up. The
// debugger text goes last and shows the state after all the other steps.
void MediationSdk::Update(float dt) {
  Impl& m = *impl_;
  if (m.started && !initialized_) {
    m.initTimer -= dt;
    if (m.initTimer <= 0) {
      // Set before the event, so listeners already see an initialised SDK.
      initialized_ = true;
      engine::Trace::Line("ad").Str("sdk", "initialized").Str("country", profile_.countryCode).Emit();
      OnSdkInitializedEvent.Raise(GetSdkConfiguration());
    }
  }
  for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    for (auto& [unit, u] : m.Units(f)) {
      if (u.state != FullScreenUnit::State::Loading) continue;
      u.timer -= dt;
      if (u.timer <= 0) m.FinishLoad(f, unit, u);
    }
  }
  m.UpdateShowing(dt);
  m.UpdateBanner(dt);
  if (m.debugger) m.debugger->SetText("Panel/Body", DebuggerText());
}

}  // namespace platform::mediation
