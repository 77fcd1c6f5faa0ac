/*
 * Offers a claim in return for a rewarded video and covers the button while no video is ready. A
 * press pauses the tap-timing pointer, and the video's result either claims or sets it moving
 * again.
 */
#include "ui/ClaimRVBtn.h"

#include "engine//scene/SceneObject.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Button.h"
#include "ui/RewardedAvailability.h"
#include "ui/UIManager.h"

using namespace engine;

void ClaimRVBtn::Reflect(Reflector& r) {
  r.Field("unavailableImg", unavailableImg);
}

void ClaimRVBtn::Awake() {
  _btn = object().GetComponent<Button>();
  if (Button* b = _btn.Get()) {
    Ref<ClaimRVBtn> self(this);
    b->onClick.AddListener([self] {
      if (ClaimRVBtn* me = self.Get()) me->OnPress();
    });
  }
}

void ClaimRVBtn::ShowUnavailable(bool pShown) {
  if (SceneObject* o = unavailableImg.Get()) o->SetActive(pShown);
}

void ClaimRVBtn::OnEnable() {
  // The callback uses this component directly, and OnDisable stops the following.
  _offer.Follow(*this, _placement, [this](bool pReady) { ShowUnavailable(!pReady); });
}

void ClaimRVBtn::OnDisable() {
  _offer.Stop();
}

void ClaimRVBtn::OnPress() {
  if (!RewardedAvailability::Ready()) return;  // the overlay already says so
  // Paused before the video is requested, so the pointer holds its place until the result arrives.
  if (UIManager* ui = UIManager::instance()) ui->PauseTapTimingPointer();
  // Captures nothing and looks UIManager up again, so it does not need this button to outlive the
  // video.
  RewardedAvailability::Show(_placement, [](bool pRewarded) {
    UIManager* ui = UIManager::instance();
    if (!ui) return;
    if (pRewarded)
      ui->OnBtnClaim();
    else
      ui->ResumeTapTimingPointer();
  });
}
