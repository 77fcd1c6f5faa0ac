#pragma once
// The cross-promotion service as the game reaches it (`BrellowSDK::CrossPromo()`). Until the native
// bridge is connected, requests show nothing: each is written to the run trace as a "crosspromo"
// line and answered at once.
#include <functional>

namespace Brellow::NiloSDK::CrossPromo {

class CrossPromoManager {
 public:
  /// Asks for the promotion interstitial; `pOnInterstitialClosed` (may be empty) runs when it closes,
  /// here at once since no promotion shows.
  void ShowInterstitial(std::function<void()> pOnInterstitialClosed = {});
  /// Asks for the square promotion at its default position.
  void ShowSquare();
  /// Opens the consent prompt; `pCallback` (may be empty) gets the answer: no consent shown, false.
  void ShowGdpr(std::function<void(bool)> pCallback = {});

  int interstitialRequests() const { return _interstitialRequests; }
  int squareRequests() const { return _squareRequests; }
  /// Back to no requests (a new run in the same process: tests).
  void Clear() { _interstitialRequests = _squareRequests = 0; }

 private:
  int _interstitialRequests = 0;
  int _squareRequests = 0;
};

}  // namespace Brellow::NiloSDK::CrossPromo
