/*
 * Dresses, locks and unlocks the character cells of the shop, and answers a page's questions about
 * what is still locked. Setup builds a cell's model and wires its click to UIManager; Lock and
 * Unlock then change its tint, background and video counter. Unlocking here changes only the look
 * of the cell: a finished video count goes back through UIManager, which is asked to unlock the
 * character.
 */
#include "ui/CharacterShop.h"

#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/CharacterSkin.h"
#include "ui/UIManager.h"

using namespace engine;

void UICharacterBtn::Reflect(Reflector& r) {
  ShopCell::Reflect(r);
  r.Enum("characterType", characterType, kCharacterTypesNames);
  r.Field("rewardedOnly", rewardedOnly);
}

// Fills the cell for one character and leaves its counter at 0. It neither locks nor unlocks, so
// the caller must do that next. Without a CharacterManager or a copied model the cell still gets
// its name and click handler, only no look.
void UICharacterBtn::Setup(CharacterTypes pCharacterType, bool pRewardedOnly, UICharacterShopPage* pPage) {
  characterType = pCharacterType;
  currentPage = pPage;
  rewardedOnly = pRewardedOnly;
  WriteName(CharacterTypesName(pCharacterType));
  if (CharacterManager* cm = CharacterManager::instance()) {
    if (SceneObject* copy = object().world().Instantiate(cm->characterSkin, &object().node())) {
      copy->SetLayerRecursive(Drawable::kUiLayer);
      // Added to the model's own offset: a model at y 0.1 ends at 0.1 - 0.95 = -0.85.
      copy->node().SetLocalPosition(copy->node().localPosition() + Vec3(0, kCharacterRise, 0));
      skin = copy->GetComponent<CharacterSkin>();
      if (CharacterSkin* s = skin.Get()) s->Activate(pCharacterType, 1);
      _skinMeshRenderer = copy->GetComponentInChildren<SkinnedMeshRenderer>(true);
      if (SkinnedMeshRenderer* mr = _skinMeshRenderer.Get()) {
        if (MeshPtr mesh = cm->GetCharacterMesh(pCharacterType)) mr->SetMesh(mesh);
      }
    }
  }
  if (Button* b = _btn.Get()) {
    // The listener holds a Ref instead of a bare pointer, so a click after the cell is gone does
    // nothing.
    Ref<UICharacterBtn> self(this);
    b->onClick.AddListener([self] {
      UIManager* ui = UIManager::instance();
      if (UICharacterBtn* me = self.Get(); me && ui) ui->SelectCharacterBtn(me);
    });
  }
  WriteCounter(0);
}

void UICharacterBtn::Lock() {
  locked = true;
  TintLook(_skinMeshRenderer.Get(), Color::Black());
  SetBackground(lockedColor);
  // Sets the counter both ways, so a cell that is not video-only has it hidden here.
  if (SceneObject* c = rewardedCounter.Get()) c->SetActive(rewardedOnly);
}

// With `pUpdateBgImgColor` false the background keeps the colour it had, which for a cell just
// locked is `lockedColor`.
void UICharacterBtn::Unlock(bool pPlayFX, bool pUpdateBgImgColor) {
  locked = false;
  TintLook(_skinMeshRenderer.Get(), Color::White());
  if (pPlayFX) PlayFX();
  if (pUpdateBgImgColor) SetBackground(baseColor);
  if (SceneObject* c = rewardedCounter.Get(); c && rewardedOnly) c->SetActive(false);
}

void UICharacterBtn::UnlockRewardedWatched() {
  CountRewardedWatched([this] {
    if (UIManager* ui = UIManager::instance()) ui->UnlockCharacter(this, true, true);
  });
}

// Video-only cells are left out because they open by watched videos, not by the random draw. The
// test matches CheckLockedBtns, so the two must change together.
UICharacterBtn* UICharacterShopPage::GetRandomLockedBtn() const {
  return RandomCell(_btns, [](const UICharacterBtn& c) { return c.locked && !c.rewardedOnly; });
}

bool UICharacterShopPage::CheckLockedBtns() const {
  for (const auto& ref : _btns) {
    if (const UICharacterBtn* c = ref.Get(); c && c->locked && !c->rewardedOnly) return true;
  }
  return false;
}
