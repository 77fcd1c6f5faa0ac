#include "ui/ClaimRVBtn.h"

#include "engine/scene/Reflect.h"
#include "engine//scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "services/Advertisement.h"
#include "ui/UIManager.h"

using namespace engine;
using BrellowTools::NiloManager::Advertisement;

void ClaimRVBtn::Reflect(Reflector& r) { r.Field("unavailableImg", unavailableImg); }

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
  Advertisement* ads = Advertisement::Instance();
  ShowUnavailable(!ads || !ads->IsRewardedVideoAvailable());
  if (!ads) return;
  ads->ProposeRewardedVideo(_placement);
  // While enabled: the ids end the subscriptions when the button is disabled.
  _availableId = Listen(ads->OnRewardedVideoAvailable, *this, [this] { ShowUnavailable(false); });
  _notAvailableId = Listen(ads->OnRewardedVideoNotAvailable, *this, [this] { ShowUnavailable(true); });
}

void ClaimRVBtn::OnDisable() {
  if (Advertisement* ads = Advertisement::Instance()) {
    ads->OnRewardedVideoAvailable.Unsubscribe(_availableId);
    ads->OnRewardedVideoNotAvailable.Unsubscribe(_notAvailableId);
  }
  _availableId = _notAvailableId = 0;
}

void ClaimRVBtn::OnPress() {
  Advertisement* ads = Advertisement::Instance();
  if (!ads || !ads->IsRewardedVideoAvailable()) return;  // the overlay already says so
  if (UIManager* ui = UIManager::instance()) ui->PauseTapTimingPointer();
  ads->ShowRewardedVideo(_placement, [](bool pRewarded) {
    UIManager* ui = UIManager::instance();
    if (!ui) return;
    if (pRewarded) ui->OnBtnClaim();
    else ui->ResumeTapTimingPointer();
  });
}
