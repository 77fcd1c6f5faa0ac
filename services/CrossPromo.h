#pragma once
// The cross-promotion service as the game reaches it (`BrellowSDK::CrossPromo()`): the promotion
// interstitial, the square tile and the consent window of the publisher's native library. Every call
// goes to the internal cross-promotion manager made at start-up; without the publisher start-up (unit
// tests of the game) the requests are counted and traced and nothing is shown.
#include <functional>

#include "engine/core/Math.h"

namespace Brellow::NiloSDK::CrossPromo {

class CrossPromoManager {
 public:
  /// Where ShowSquare() puts the tile: from the top-left, in the interface's units (1080 wide).
  static constexpr engine::Vec2 DefaultSquarePosition{400, 600};

  /// Brings the native library up; `pOnDone` runs once it reports ready.
  void Initialize(std::function<void()> pOnDone);
  /// Asks for the promotion interstitial (it waits for the library); `pOnInterstitialClosed` (may be
  /// empty) runs when it closes.
  void ShowInterstitial(std::function<void()> pOnInterstitialClosed = {});
  /// Opens the consent window (outside a consent region: accepted at once, no window);
  /// `pOnGdprClosed` (may be empty) runs once the answer is in.
  void ShowGdpr(std::function<void()> pOnGdprClosed = {});
  /// The player's stored consent: true only when accepted.
  bool GetGdprValue() const;
  /// Whether the player is in a consent region.
  bool CheckGdprCountry() const;
  /// The square tile at its default position, then fetched.
  void ShowSquare();
  /// The square tile at (x, y), normalised from the bottom-left.
  void ShowSquare(float pX, float pY);
  /// The square tile at a position from the top-left in the interface's units; scale and rotation are
  /// kept.
  void ShowSquare(engine::Vec2 pPosition);
  void ShowSquare(engine::Vec2 pPosition, engine::Vec2 pScale);
  void ShowSquare(engine::Vec2 pPosition, engine::Vec2 pScale, float pRotation);
  void RequestSquare();
  void HideSquare();

  int interstitialRequests() const { return _interstitialRequests; }
  int squareRequests() const { return _squareRequests; }

 private:
  int _interstitialRequests = 0;
  int _squareRequests = 0;
};

}  // namespace Brellow::NiloSDK::CrossPromo
