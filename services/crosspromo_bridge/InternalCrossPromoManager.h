#pragma once
// The internal cross-promotion manager (`BrellowInternal::CrossPromo()`) and the component that reacts
// to the native library's results. Both live on the publisher SDK's object; the manager runs the
// bridge's routines on itself.
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "services/crosspromo_bridge/BrellowPromo.h"

namespace Brellow::Internal::CrossPromo {

/// Reacts to the library's results (subscribed while enabled). A consent accepted starts analytics and
/// refreshes the ads' consent; PromotionClosed and GdprClosed hold one pending notification each.
class CrossPromoCallbacks final : public engine::Component {
 public:
  static constexpr const char* AttSavedKey = "att_optin";
  static constexpr const char* AttSentStatusKey = "att_sent";
  std::function<void()> PromotionClosed;
  std::function<void()> GdprClosed;
  /// What a consent accepted does to the ads (`RefreshUserConsent(true)` on the internal ad manager).
  static inline std::function<void(bool)> refreshAdConsent;

  void OnEnable() override;
  void OnDisable() override;
  void OnGDPRResult(const BrellowCrossPromotion::NativeSDK::OnGDPRResultArgs& args);
  void OnPromotionLoadResult(const BrellowCrossPromotion::NativeSDK::OnPromotionResultArgs&) {}
  void OnPromotionClosed();
  void OnSDKErrorRaised(const BrellowCrossPromotion::NativeSDK::OnErrorRaisedArgs&) {}
  void OnSquareReady() {}
  void OnTrackingResult(const BrellowCrossPromotion::NativeSDK::OnTrackingResultsArgs&) {}

 private:
  engine::ListenerId _ids[6] = {};
};

class CrossPromoManager final : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;
  void Initialize(std::function<void()> onDone);
  void ShowInterstitial(std::function<void()> onInterstitialClosed);
  void ShowGdpr(std::function<void()> onGdprClosed);
  bool GetGdprValue();
  bool CheckGdprCountry();
  /// Shows the square at (x, y), normalised from the bottom-left.
  void ShowSquare(float x, float y);
  /// Shows the square at a screen position (pixels from the top-left, as the native side counts).
  void ShowSquare(engine::Vec2 position);
  void ShowSquare(engine::Vec2 position, engine::Vec2 scale);
  void ShowSquare(engine::Vec2 position, engine::Vec2 scale, float rotation);
  void RequestSquare();
  void HideSquare();
  CrossPromoCallbacks* Callbacks() const { return _callbacks.Get(); }

 private:
  engine::Ref<CrossPromoCallbacks> _callbacks;
};

}  // namespace Brellow::Internal::CrossPromo
