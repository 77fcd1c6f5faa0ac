/*
 * Supplies the character-specific steps of the generic shop screen. BuildCells makes every cell
 * locked, then AfterBuild opens the owned ones, so it has to run second. A press on an unlock
 * button goes through OnBtnUnlock, which either counts a video on the selected cell or draws a
 * random one for UnlockCharacter. The roster in CharacterManager decides whether an unlock
 * happens, and the cell follows its answer.
 */
#include "ui/CharacterShopScreen.h"

#include <vector>

#include "game/characters/CharacterManager.h"
#include "game/characters/CharacterSkin.h"
#include "ui/ShopScreenImpl.h"

using namespace engine;

// Explicit instantiation emits the base template's members in this file, where ShopScreenImpl.h is
// included.
template class ShopScreen<CharacterShopScreen, UICharacterBtn, UICharacterShopPage>;

namespace {
constexpr float kCharacterPreviewScale = 1.5f;
}  // namespace

void CharacterShopScreen::ReflectOwn(Reflector& r) {
  r.Field("unlockCharacterBtn", unlockCharacterBtn);
  r.Field("unlockCharacterBtns", unlockCharacterBtns);
}

// BuildCells and AfterBuild use the manager without a null check, so they may run only after this
// has returned true.
bool CharacterShopScreen::CanBuild() const {
  return CharacterManager::instance() != nullptr;
}

void CharacterShopScreen::BuildCells() {
  // A copy of the roster, so the loop does not depend on the manager's list staying unchanged.
  const std::vector<CharacterData> roster = CharacterManager::instance()->charactersData;
  for (size_t i = 0; i < roster.size(); ++i) {
    const CharacterData& entry = roster[i];
    UICharacterBtn* cell =
        NewCell(static_cast<int32_t>(i), std::string(CharacterTypesName(entry.characterType)));
    if (!cell) continue;
    cell->Setup(entry.characterType, entry.unlockWithRewarded, currentPage());
    cell->Lock();
  }
}

void CharacterShopScreen::AfterBuild() {
  for (const CharacterData& owned : CharacterManager::instance()->currentCharacters) {
    for (const auto& ref : cells()) {
      // Unlocks without the effect, since these were owned already, but with the base background
      // colour.
      if (UICharacterBtn* c = ref.Get(); c && c->characterType == owned.characterType) c->Unlock(false, true);
    }
  }
}

std::string_view CharacterShopScreen::TypeName(const UICharacterBtn& pCell) {
  return CharacterTypesName(pCell.characterType);
}

void CharacterShopScreen::ShowPreview(UICharacterBtn& pCell) {
  // Selecting a locked cell leaves the preview untouched.
  if (pCell.locked) return;
  const CharacterSkin* look = pCell.skin.Get();
  SceneObject* copy = shop::ReplacePreview(skinContainer.Get(), look ? &look->object() : nullptr);
  // Replaces the position copied from the cell, whereas Setup adds the same rise to the model's
  // own offset.
  if (copy) copy->node().SetLocalPosition(Vec3(0, UICharacterBtn::kCharacterRise, 0));
  if (CharacterSkin* s = copy ? copy->GetComponent<CharacterSkin>() : nullptr) {
    s->Activate(pCell.characterType, kCharacterPreviewScale);
  }
}

// At most one of the two buttons shows. A locked video-only cell gives WATCH even if its page has
// other locked characters; with no cell selected, the random group depends on the page alone.
void CharacterShopScreen::RefreshActions(const UICharacterBtn* pCell, const UICharacterShopPage* pPage) {
  const bool videoOnly = pCell && pCell->rewardedOnly && pCell->locked;
  shop::Show(unlockCharacterBtn.Get(), videoOnly);
  shop::Show(unlockCharacterBtns.Get(), !videoOnly && pPage && pPage->CheckLockedBtns());
}

void CharacterShopScreen::OnBtnUnlock(bool pWithRewarded) {
  Act("OnBtnUnlockCharacter", pWithRewarded, [&](UICharacterBtn& pCell, UICharacterShopPage& pPage) {
    // A coin press with a video-only cell selected falls through to the random draw.
    if (pWithRewarded && pCell.rewardedOnly && pCell.locked)
      pCell.UnlockRewardedWatched();
    else
      UnlockCharacter(pPage.GetRandomLockedBtn(), pWithRewarded, false);
  });
}

void CharacterShopScreen::UnlockCharacter(UICharacterBtn* pCharacterBtn, bool pWithRewarded,
                                          bool pOnlyRVCharacter) {
  CharacterManager* cm = CharacterManager::instance();
  // The cell is null when the random draw found nothing left to unlock on the page.
  if (!pCharacterBtn || !cm) return;
  // The roster comes first: if it refuses, the cell stays locked and Acquired is not called.
  if (!cm->UnlockCharacter(pCharacterBtn->characterType, pWithRewarded, pOnlyRVCharacter)) return;
  pCharacterBtn->Unlock(true, false);
  Acquired(pCharacterBtn);
}
