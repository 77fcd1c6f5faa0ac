/*
 * Turns a press on a shop button into a request to the UIManager, at once for a coin button and
 * after an earned video for a rewarded one. Awake fixes the placement from the reflected fields;
 * OnEnable then follows the video offer under it or compares the coin balance with the price. Both
 * kinds of press end in Act, which chooses the request from behaviour and target.
 */
#include "ui/ShopBtn.h"

#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/characters/CharacterManager.h"
#include "game/levels/LevelManager.h"
#include "game/throwing/ProjectileManager.h"
#include "ui/UIManager.h"

using namespace engine;

std::string ShopBtn::PlacementFor(Behaviours pBehaviour, Targets pTarget, bool pIsRandom) {
  // The order matters: an upgrade gets its placement whatever the target, and `pIsRandom` counts
  // only for character unlocks.
  if (pBehaviour == Behaviours::Upgrade) return "UpgradeObject";
  if (pTarget == Targets::Projectiles) return "UnlockObject";
  return pIsRandom ? "UnlockRandomSkin" : "UnlockSkin";
}

void ShopBtn::Reflect(Reflector& r) {
  r.Enum("behaviour", behaviour, kBehavioursNames);
  r.Enum("target", target, kTargetsNames);
  r.Field("rewardedBtn", rewardedBtn);
  r.Field("isRandom", isRandom);
  r.Field("priceTxt", priceTxt);
  r.Field("unavailableImg", unavailableImg);
}

void ShopBtn::Awake() {
  _btn = object().GetComponent<Button>();
  if (Button* b = _btn.Get()) {
    Ref<ShopBtn> self(this);
    b->onClick.AddListener([self] {
      if (ShopBtn* me = self.Get()) me->OnClick();
    });
  }
  // Computed once, so changing behaviour, target or isRandom after this leaves the placement as it
  // was.
  _placement = PlacementFor(behaviour, target, isRandom);
}

void ShopBtn::ShowUnavailable(bool pShown) {
  if (SceneObject* o = unavailableImg.Get()) o->SetActive(pShown);
}

void ShopBtn::RefreshAvailability() {
  // On a rewarded button the overlay follows video readiness, so a price update must not touch it.
  if (rewardedBtn) return;
  int32_t price = 0;
  if (target == Targets::Projectiles) {
    if (const ProjectileManager* pm = ProjectileManager::instance()) price = pm->price();
  } else if (const CharacterManager* cm = CharacterManager::instance()) {
    price = cm->price();
  }
  const LevelManager* lm = LevelManager::instance();
  // A missing LevelManager counts as a balance of 0. The comparison is strict: with a price of 50,
  // 49 coins show the overlay and 50 hide it.
  ShowUnavailable((lm ? lm->coins : 0) < price);
}

void ShopBtn::OnEnable() {
  if (rewardedBtn)
    _offer.Follow(*this, _placement, [this](bool pReady) { ShowUnavailable(!pReady); });
  else
    RefreshAvailability();
}

void ShopBtn::OnDisable() {
  if (rewardedBtn) _offer.Stop();
}

void ShopBtn::UpdatePrice(int32_t pValue) {
  if (Text* t = priceTxt.Get()) t->SetText(std::to_string(pValue));
  RefreshAvailability();
}

void ShopBtn::OnClick() {
  if (!rewardedBtn) {
    Act();
    return;
  }
  Ref<ShopBtn> self(this);
  RewardedAvailability::Show(_placement, [self](bool pRewarded) {
    // The button may have gone while the video ran; the shop acts only on an earned reward.
    if (ShopBtn* me = self.Get(); me && pRewarded) me->Act();
  });
}

void ShopBtn::Act() {
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  if (behaviour == Behaviours::Unlock) {
    if (target == Targets::Characters)
      ui->OnBtnUnlockCharacter(rewardedBtn);
    else
      ui->OnBtnUnlockProjectile(rewardedBtn);
  } else if (target == Targets::Projectiles) {
    ui->OnBtnUpgradeProjectile(rewardedBtn);
  }
  // An upgrade of a character does nothing: looks have no tiers.
}
