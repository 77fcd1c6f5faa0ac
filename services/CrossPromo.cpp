/*
 * Passes the game's cross-promotion calls on to the internal manager, which is looked up afresh on
 * each call so that no stale pointer is kept. When there is none, an action does nothing and its
 * callback is dropped without running, and a query answers false. Counting and tracing come before
 * the lookup, so a request is recorded either way.
 */
#include "services/CrossPromo.h"

#include "engine/core/Trace.h"
#include "services/BrellowInternal.h"
#include "services/crosspromo_bridge/InternalCrossPromoManager.h"

namespace Brellow::NiloSDK::CrossPromo {
namespace {
Internal::CrossPromo::CrossPromoManager* Internal() {
  return Internal::BrellowInternal::CrossPromo();
}
void Request(const char* pOp) {
  engine::Trace::Line("crosspromo").Str("op", pOp).Emit();
}
}  // namespace

void CrossPromoManager::Initialize(std::function<void()> pOnDone) {
  if (auto* m = Internal()) m->Initialize(std::move(pOnDone));
}

void CrossPromoManager::ShowInterstitial(std::function<void()> pOnInterstitialClosed) {
  ++_interstitialRequests;
  Request("ShowInterstitial");
  if (auto* m = Internal()) m->ShowInterstitial(std::move(pOnInterstitialClosed));
}

void CrossPromoManager::ShowGdpr(std::function<void()> pOnGdprClosed) {
  Request("ShowGdpr");
  if (auto* m = Internal()) m->ShowGdpr(std::move(pOnGdprClosed));
}

bool CrossPromoManager::GetGdprValue() const {
  auto* m = Internal();
  // A missing manager reads as no consent, the same answer as a refusal.
  return m && m->GetGdprValue();
}

bool CrossPromoManager::CheckGdprCountry() const {
  auto* m = Internal();
  return m && m->CheckGdprCountry();
}

void CrossPromoManager::ShowSquare() {
  ++_squareRequests;
  Request("ShowSquare");
  // The default is a Vec2, so this picks the top-left overload at (400, 600) and not the
  // normalised (x, y) one. The positioned overloads neither count nor trace, so one request is
  // recorded once.
  ShowSquare(DefaultSquarePosition);
  RequestSquare();
}

void CrossPromoManager::ShowSquare(float pX, float pY) {
  if (auto* m = Internal()) m->ShowSquare(pX, pY);
}
void CrossPromoManager::ShowSquare(engine::Vec2 pPosition) {
  if (auto* m = Internal()) m->ShowSquare(pPosition);
}
void CrossPromoManager::ShowSquare(engine::Vec2 pPosition, engine::Vec2 pScale) {
  if (auto* m = Internal()) m->ShowSquare(pPosition, pScale);
}
void CrossPromoManager::ShowSquare(engine::Vec2 pPosition, engine::Vec2 pScale, float pRotation) {
  if (auto* m = Internal()) m->ShowSquare(pPosition, pScale, pRotation);
}
void CrossPromoManager::RequestSquare() {
  if (auto* m = Internal()) m->RequestSquare();
}
void CrossPromoManager::HideSquare() {
  if (auto* m = Internal()) m->HideSquare();
}

}  // namespace Brellow::NiloSDK::CrossPromo
