#include "services/Advertisement.h"

#include "engine/app/Trace.h"

namespace BrellowTools::NiloManager {

void Advertisement::ShowInterstitial(std::function<void()> _callback) {
  ShowInterstitial(false, "Undefined", std::move(_callback));
}

void Advertisement::ShowInterstitial(const std::string& _placement, std::function<void()> _callback) {
  ShowInterstitial(false, _placement, std::move(_callback));
}

void Advertisement::ShowInterstitial(bool _force, const std::string& _placement, std::function<void()> _callback) {
  ++_interstitialRequests;
  _lastInterstitialPlacement = _placement;
  engine::Trace::Line("ad")
      .Str("op", "ShowInterstitial")
      .Str("placement", _placement)
      .Bool("force", _force)
      .Bool("shown", false)
      .Emit();
  if (_callback) _callback();
}

void Advertisement::ProposeRewardedVideo(const std::string& _placement) {
  engine::Trace::Line("ad").Str("op", "ProposeRewardedVideo").Str("placement", _placement).Emit();
}

void Advertisement::ShowRewardedVideo(std::function<void(bool)> _callback) {
  ShowRewardedVideo("Undefined", std::move(_callback));
}

void Advertisement::ShowRewardedVideo(const std::string& _placement, std::function<void(bool)> _callback) {
  engine::Trace::Line("ad").Str("op", "ShowRewardedVideo").Str("placement", _placement).Bool("shown", false).Emit();
  if (_callback) _callback(false);
}

void Advertisement::ShowBanner(bool _force) {
  bIsBannerDisplayed = true;
  engine::Trace::Line("ad").Str("op", "ShowBanner").Bool("force", _force).Bool("shown", false).Emit();
}

void Advertisement::HideBanner() {
  bIsBannerDisplayed = false;
  engine::Trace::Line("ad").Str("op", "HideBanner").Emit();
}

}  // namespace BrellowTools::NiloManager
