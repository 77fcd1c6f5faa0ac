/*
 * Passes requests for consent, interstitials and the square to the bridge's routines, and turns
 * two of the bridge's events into one-shot notifications. The manager runs each routine on itself,
 * while the callbacks component on the same object listens to the bridge's events. A request that
 * wants to hear about its closing stores a function in that component first; the matching event
 * later takes it out and runs it. The bridge has to be installed before the component is enabled,
 * because subscribing goes straight to its events.
 */
#include "services/crosspromo_bridge/InternalCrossPromoManager.h"

#include "engine/core/Trace.h"
#include "engine/routines/Routine.h"
#include "engine/scene/SceneObject.h"
#include "services/BrellowInternal.h"
#include "services/analytics_adapters/InternalAnalyticsManager.h"

namespace Brellow::Internal::CrossPromo {

using namespace BrellowCrossPromotion::NativeSDK;

// Each slot of _ids belongs to the same event here and in OnDisable. Keep the two lists in step
// when adding an event, since an id means something only to the event that gave it out.
void CrossPromoCallbacks::OnEnable() {
  BrellowPromo& promo = BrellowPromo::Current();
  _ids[0] = promo.onGDPRResult.Subscribe([this](const OnGDPRResultArgs& a) { OnGDPRResult(a); }, this);
  _ids[1] = promo.onPromotionResult.Subscribe(
      [this](const OnPromotionResultArgs& a) { OnPromotionLoadResult(a); }, this);
  _ids[2] = promo.onPromotionClosed.Subscribe([this] { OnPromotionClosed(); }, this);
  _ids[3] = promo.onErrorRaised.Subscribe([this](const OnErrorRaisedArgs& a) { OnSDKErrorRaised(a); }, this);
  _ids[4] = promo.onSquareReady.Subscribe([this] { OnSquareReady(); }, this);
  _ids[5] =
      promo.onTrackingResult.Subscribe([this](const OnTrackingResultsArgs& a) { OnTrackingResult(a); }, this);
}

void CrossPromoCallbacks::OnDisable() {
  // At the end of a run the bridge may be gone before this object: its events went with it.
  BrellowPromo* promo = BrellowPromo::CurrentOrNull();
  if (!promo) return;
  promo->onGDPRResult.Unsubscribe(_ids[0]);
  promo->onPromotionResult.Unsubscribe(_ids[1]);
  promo->onPromotionClosed.Unsubscribe(_ids[2]);
  promo->onErrorRaised.Unsubscribe(_ids[3]);
  promo->onSquareReady.Unsubscribe(_ids[4]);
  promo->onTrackingResult.Unsubscribe(_ids[5]);
}

// Analytics and the ads are dealt with before the closing notification, so whoever waits on
// GdprClosed runs after the consent has been applied. A refusal skips both steps but still runs
// the notification.
void CrossPromoCallbacks::OnGDPRResult(const OnGDPRResultArgs& args) {
  Log::Debug("gdpr callback");
  if (args.HasBeenAccepted) {
    Log::Debug("Initialize Analytics after gdpr");
    BrellowInternal::Analytics().Initialize();
    // Written whether or not the ads hook is set; the "ads" field records which case it was.
    engine::Trace::Line("crosspromo")
        .Str("op", "RefreshUserConsent")
        .Bool("value", true)
        .Bool("ads", static_cast<bool>(refreshAdConsent))
        .Emit();
    if (refreshAdConsent) refreshAdConsent(true);
  }
  if (auto closed = std::move(GdprClosed)) {
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing that
    // before the call lets the notification open a new request and store its own successor without
    // losing it afterwards.
    GdprClosed = nullptr;
    closed();
  }
}

void CrossPromoCallbacks::OnPromotionClosed() {
  Log::Debug("Promotion closed");
  if (auto closed = std::move(PromotionClosed)) {
    PromotionClosed = nullptr;
    closed();
  }
}

void CrossPromoManager::Awake() {
  _callbacks = object().GetComponent<CrossPromoCallbacks>();
  // An existing component is reused, because a second one would subscribe to the same events
  // again.
  if (!_callbacks) _callbacks = object().AddComponent<CrossPromoCallbacks>();
  BrellowInternal::SetCrossPromo(this);
}

void CrossPromoManager::OnDestroy() {
  // Clears the registration only while it still points here, so a manager destroyed late does not
  // remove its successor.
  if (BrellowInternal::CrossPromo() == this) BrellowInternal::SetCrossPromo(nullptr);
}

void CrossPromoManager::Initialize(std::function<void()> onDone) {
  BrellowPromo::Current().Initialize(std::move(onDone), false);
}

// The pending notification is set before the routine starts: a routine that needs no waiting (the
// library ready, no consent region) answers inside Start, and its answer must find the notification.
void CrossPromoManager::ShowInterstitial(std::function<void()> onInterstitialClosed) {
  if (CrossPromoCallbacks* c = Callbacks()) c->PromotionClosed = std::move(onInterstitialClosed);
  engine::Routines::Start(*this, BrellowPromo::Current().RequestBrellowPromo());
}

void CrossPromoManager::ShowGdpr(std::function<void()> onGdprClosed) {
  if (CrossPromoCallbacks* c = Callbacks()) c->GdprClosed = std::move(onGdprClosed);
  engine::Routines::Start(*this, BrellowPromo::Current().ShowGDPR());
}

bool CrossPromoManager::GetGdprValue() {
  return BrellowPromo::Current().GetGdprValue();
}
bool CrossPromoManager::CheckGdprCountry() {
  return BrellowPromo::Current().IsInGDPRCountry();
}

// Beware of the overloads: ShowSquare(0.5f, 0.5f) means the middle of the screen, while
// ShowSquare(Vec2(0.5f, 0.5f)) means half a pixel from the corner.
void CrossPromoManager::ShowSquare(float x, float y) {
  engine::Routines::Start(*this, BrellowPromo::Current().ShowSquare(engine::Vec2(x, y)));
}

void CrossPromoManager::ShowSquare(engine::Vec2 position) {
  // Scale 1 is given explicitly because a default BrellowSquareTransform has scale 0.
  ShowSquare(position, engine::Vec2(1), 0);
}
void CrossPromoManager::ShowSquare(engine::Vec2 position, engine::Vec2 scale) {
  ShowSquare(position, scale, 0);
}
void CrossPromoManager::ShowSquare(engine::Vec2 position, engine::Vec2 scale, float rotation) {
  // This three-argument constructor leaves UseNormalized false, which keeps the position in
  // pixels.
  engine::Routines::Start(*this, BrellowPromo::Current().ShowSquare(
                                     BrellowSquareTransform({position.x, position.y, 0}, scale, rotation)));
}

void CrossPromoManager::RequestSquare() {
  engine::Routines::Start(*this, BrellowPromo::Current().FetchSquare());
}
void CrossPromoManager::HideSquare() {
  engine::Routines::Start(*this, BrellowPromo::Current().RemoveSquare());
}

}  // namespace Brellow::Internal::CrossPromo
