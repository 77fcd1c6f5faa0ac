/*
 * Stands between the publisher's ad service and the mediation bridge, and adds the minimum gap
 * between full-screen ads. Each request goes to the bridge if there is one; if not, it is answered
 * on the spot so that no caller is left waiting. The end time of the last ad is the state that
 * interstitials and rewarded videos share.
 */
#include "services/ads/InternalAdvertisementManager.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "services/BrellowInternal.h"
#include "services/ads/MediationManager.h"
#include "services/analytics_adapters/IAnalyticsManager.h"

namespace Brellow::Internal::Advertisement {

namespace {
void Missing() {
  engine::Log::Debug("Advertisement configuration not present");
}
void MissingNo() {
  engine::Log::Debug("Advertisement configuration no present");
}
}  // namespace

AdvertisementManager::AdvertisementManager()
    : _advertisement(Configuration ? std::make_unique<MediationManager>() : nullptr),
      _lastInterstitialShowed(std::numeric_limits<double>::lowest()) {}

AdvertisementManager::AdvertisementManager(std::unique_ptr<AdvertisementBase> bridge)
    : _advertisement(std::move(bridge)), _lastInterstitialShowed(std::numeric_limits<double>::lowest()) {}

AdvertisementManager::~AdvertisementManager() = default;

MediationManager* AdvertisementManager::Mediation() const {
  // Gives null both for no bridge and for a bridge of another type, so the setters that use it
  // then skip the bridge.
  return dynamic_cast<MediationManager*>(_advertisement.get());
}

void AdvertisementManager::SetAnalytics(Analytics::IAnalyticsManager* a) {
  _analytics = a;
  if (MediationManager* m = Mediation()) m->SetAnalytics(a);
}

void AdvertisementManager::SetConsentSource(std::function<bool()> source) {
  if (MediationManager* m = Mediation()) m->SetConsentSource(std::move(source));
}

void AdvertisementManager::Initialize() {
  if (!_advertisement) return Missing();
  _advertisement->Initialize();
}

bool AdvertisementManager::IsInterstitialAvailable() {
  if (!_advertisement) {
    Missing();
    return false;
  }
  return _advertisement->IsInterstitialAvailable();
}

bool AdvertisementManager::IsRewardedVideoAvailable() {
  if (!_advertisement) {
    Missing();
    return false;
  }
  return _advertisement->IsRewardedVideoAvailable();
}

void AdvertisementManager::ShowInterstitial(std::function<void(bool)> onShown) {
  if (!_advertisement) {
    if (onShown) onShown(false);
    return Missing();
  }
  const double delay = BrellowInternal::ConfigurationConstants().InterstitialDelay;
  // With a delay of 30 and a last ad that ended at 100, a request at 120 is declined (20 < 30) and
  // one at 130 goes through.
  if (engine::WallClock::Now() - _lastInterstitialShowed < delay) {
    if (onShown) onShown(false);
    return;
  }
  _advertisement->ShowInterstitial([this, onShown = std::move(onShown)](bool result) {
    if (onShown) onShown(result);
    // Stamped after the callback, so an interstitial asked for inside onShown is still measured
    // against the previous ad's time.
    _lastInterstitialShowed = engine::WallClock::Now();
  });
}

void AdvertisementManager::ShowRewardedVideo(std::function<void(bool)> onRewardedFinished) {
  if (!_advertisement) {
    if (onRewardedFinished) onRewardedFinished(false);
    return MissingNo();
  }
  // A rewarded video is not held back by the gap, but its end restarts it for interstitials.
  _advertisement->ShowRewardedVideo([this, done = std::move(onRewardedFinished)](bool result) {
    if (done) done(result);
    _lastInterstitialShowed = engine::WallClock::Now();
  });
}

void AdvertisementManager::ShowBanner(std::function<void()> onShown) {
  if (!_advertisement) {
    // The callback runs even though no banner appears, so whatever the caller chained to it still
    // goes on.
    if (onShown) onShown();
    return Missing();
  }
  _advertisement->ShowBanner([this, onShown = std::move(onShown)] {
    if (_analytics) _analytics->BannerLoaded("", "", "", "");
    if (onShown) onShown();
  });
}

void AdvertisementManager::HideBanner(std::function<void()>) {
  if (_advertisement) _advertisement->HideBanner(nullptr);
}

void AdvertisementManager::ShowTestSuite() {
  if (!_advertisement) return MissingNo();
  _advertisement->ShowTestSuite();
}

void AdvertisementManager::RefreshUserConsent(bool result) {
  if (_advertisement) _advertisement->RefreshUserConsent(result);
}

bool AdvertisementManager::IsSdkInitialized() const {
  // Reads the bridge's flag, not the one this class inherits, which nothing here sets. Without a
  // bridge it stays false.
  return _advertisement && _advertisement->IsInitialized;
}

}  // namespace Brellow::Internal::Advertisement
