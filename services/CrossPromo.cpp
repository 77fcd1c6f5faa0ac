#include "services/CrossPromo.h"

#include "engine/app/Trace.h"

namespace Brellow::NiloSDK::CrossPromo {

void CrossPromoManager::ShowInterstitial(std::function<void()> pOnInterstitialClosed) {
  ++_interstitialRequests;
  engine::Trace::Line("crosspromo").Str("op", "ShowInterstitial").Emit();
  if (pOnInterstitialClosed) pOnInterstitialClosed();
}

void CrossPromoManager::ShowSquare() {
  ++_squareRequests;
  engine::Trace::Line("crosspromo").Str("op", "ShowSquare").Emit();
}

void CrossPromoManager::ShowGdpr(std::function<void(bool)> pCallback) {
  engine::Trace::Line("crosspromo").Str("op", "ShowGdpr").Emit();
  if (pCallback) pCallback(false);
}

}  // namespace Brellow::NiloSDK::CrossPromo
