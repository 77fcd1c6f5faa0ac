// The two shops of the UI manager: the projectile shop (unlock and upgrade, nine cells a page) and
// the character shop (random unlocks and video-only characters, six cells a page). The catalogue and
// the roster own what is owned and the price; the shops lay the cells out, keep one selected, show
// its preview and offer the actions that make sense for it.
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/CharacterSkin.h"
#include "game/flow/Utils.h"
#include "game/throwing/Projectile.h"
#include "game/throwing/ProjectileManager.h"
#include "services/Advertisement.h"
#include "ui/CharacterShop.h"
#include "ui/ProjectileShop.h"
#include "ui/ShopBtn.h"
#include "ui/UIManager.h"

using namespace engine;
using BrellowTools::NiloManager::Advertisement;

namespace {
constexpr int kProjectilesPerPage = 9;
constexpr int kCharactersPerPage = 6;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 1.0f;
constexpr float kCharacterPreviewScale = 1.5f;

// Tolerates a null object, so callers can pass an unset reference straight from Get() and a layout
// without that node simply shows nothing.
void Show(SceneObject* pObject, bool pShown) {
  if (pObject) pObject->SetActive(pShown);
}

/// Page step of a scroll view whose pages are as wide as the template page: (spacing / width) + 1.
float PageStep(const HorizontalLayout* pLayout, const RectNode* pPage) {
  const float width = pPage ? pPage->rect().width : 0;
  if (!pLayout || width <= 0) return 1;
  return pLayout->spacing / width + 1;
}

/// The endless in-out-sine pulse of a preview node while its shop is open.
void Pulse(SceneObject* pNode) {
  if (!pNode) return;
  Node* n = &pNode->node();
  Tweens::Current()
      .To(
          {n, *pNode}, [n] { return n->localScale(); }, [n](const Vec3& v) { n->SetLocalScale(v); },
          Vec3(kPulseScale), kPulseSeconds)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
}

/// The preview turns slowly about the vertical while its shop is open.
void Turn(SceneObject* pNode) {
  if (!pNode) return;
  Node* n = &pNode->node();
  Tweens::Current()
      .To(
          {n, *pNode}, [] { return 0.0f; },
          [n](float v) { n->SetLocalRotation(glm::angleAxis(glm::radians(v), Vec3(0, 1, 0))); }, 360.0f,
          UIManager::kPreviewTurnSeconds)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart);
}

// Used for turning nodes as well as pulsing ones, since both tweens are registered on the node
// passed to ResetTween. Without the scale reset, a pulse stopped at 1.06 would next time swing
// between 1.06 and 1.1 instead of between 1 and 1.1.
void StopPulse(SceneObject* pNode) {
  if (!pNode) return;
  Utils::ResetTween(&pNode->node());
  pNode->node().SetLocalScale(Vec3(1));
}

/// Destroys every child of `pContainer` and puts a copy of `pSource` there (none: left empty).
SceneObject* ReplacePreview(SceneObject* pContainer, const SceneObject* pSource) {
  if (!pContainer) return nullptr;
  World& world = pContainer->world();
  // Iterates over a copy of the child list, so that destroying a child cannot disturb the list
  // being walked.
  for (Node* child : std::vector<Node*>(pContainer->node().children())) world.Destroy(&child->object());
  if (!pSource) return nullptr;
  SceneObject* copy = world.Instantiate(*pSource, &pContainer->node());
  if (copy) copy->node().SetLocalPosition(Vec3(0));
  return copy;
}

// A template because the two shops have unrelated page types that share only a pageIndex. That
// index must match the page's position in the scroll view, which the setup methods ensure by
// numbering pages in the order they add them.
template <class Page>
void GoToPageOf(PagedScrollView* pView, const Page* pPage) {
  if (pView && pPage) pView->GoToPage(pPage->pageIndex);
}
}  // namespace

// The key is a string separate from the member, so renaming a member does not rename its key.
// Members with a leading underscore, such as the cell lists and the selection, are run-time state
// built by the setup methods and are not registered here.
void UIManager::ReflectShops(Reflector& r) {
  r.Field("ShopUI", ShopUI);
  r.Field("projectileShopScreen", projectileShopScreen);
  r.Field("characterShopScreen", characterShopScreen);
  r.Field("shopCoinTxt", shopCoinTxt);
  r.Field("projectileBtns", projectileBtns);
  r.Field("projectileShopScrollSnap", projectileShopScrollSnap);
  r.Field("sampleProjectilShopPage", sampleProjectilShopPage);
  r.Field("projectileShopContentLayoutGroup", projectileShopContentLayoutGroup);
  r.Field("projectileUpgradeFX", projectileUpgradeFX);
  r.Field("projectilePreviewContainer", projectilePreviewContainer);
  r.Field("projectilePreviewStarContainer", projectilePreviewStarContainer);
  r.Field("projectilePreviewNameTxt", projectilePreviewNameTxt);
  r.Field("characterPreviewNameTxt", characterPreviewNameTxt);
  r.Field("projectileLockImg", projectileLockImg);
  r.Field("projectileSkinContainer", projectileSkinContainer);
  r.Field("starEmpty", starEmpty);
  r.Field("starFull", starFull);
  r.Field("unlockProjectileBtn", unlockProjectileBtn);
  r.Field("upgradeProjectileBtns", upgradeProjectileBtns);
  r.Field("characterBtns", characterBtns);
  r.Field("characterShopScrollSnap", characterShopScrollSnap);
  r.Field("sampleCharacterShopPage", sampleCharacterShopPage);
  r.Field("characterShopContentLayoutGroup", characterShopContentLayoutGroup);
  r.Field("characterUpgradeFX", characterUpgradeFX);
  r.Field("characterLockImg", characterLockImg);
  r.Field("characterSkinContainer", characterSkinContainer);
  r.Field("unlockCharacterBtn", unlockCharacterBtn);
  r.Field("unlockCharacterBtns", unlockCharacterBtns);
}

// Null until a cell has been selected.
UIProjectileBtn* UIManager::selectedProjectileBtn() const {
  return _selectedProjectileBtn.Get();
}
UICharacterBtn* UIManager::selectedCharacterBtn() const {
  return _selectedCharacterBtn.Get();
}

// ---- opening and closing

void UIManager::OpenShop() {
  Record("OpenShop", "[]");
  Show(ShopUI.Get(), true);
  if (Canvas* c = mainCanvas.Get()) c->SetOn(false);
  if (Canvas* c = inputCanvas.Get()) c->SetOn(false);
  // The setup methods open and close their shop while building it, so _buildingShops keeps those
  // passes from touching the banner.
  if (Advertisement* ads = Advertisement::Instance(); ads && !_buildingShops) ads->HideBanner();
}

void UIManager::CloseShop() {
  Record("CloseShop", "[]");
  Show(ShopUI.Get(), false);
  if (Canvas* c = mainCanvas.Get()) c->SetOn(true);
  if (Canvas* c = inputCanvas.Get()) c->SetOn(true);
  if (Advertisement* ads = Advertisement::Instance(); ads && !_buildingShops) ads->ShowBanner(false);
}

// The container pulses while the skin container turns, so the two motions run on separate nodes.
// Each opening must be paired with CloseProjectileShop, because both tweens loop without end.
void UIManager::OpenProjectileShop() {
  OpenShop();
  Show(projectileShopScreen.Get(), true);
  Pulse(projectilePreviewContainer.Get());
  Turn(projectileSkinContainer.Get());
}

void UIManager::CloseProjectileShop() {
  CloseShop();
  Show(projectileShopScreen.Get(), false);
  StopPulse(projectilePreviewContainer.Get());
  StopPulse(projectileSkinContainer.Get());
}

// Unlike the projectile shop, where the preview container pulses, here it is the lock image that
// pulses; the character itself only turns.
void UIManager::OpenCharacterShop() {
  OpenShop();
  Show(characterShopScreen.Get(), true);
  Pulse(characterLockImg.Get());
  Turn(characterSkinContainer.Get());
}

void UIManager::CloseCharacterShop() {
  CloseShop();
  Show(characterShopScreen.Get(), false);
  StopPulse(characterLockImg.Get());
  StopPulse(characterSkinContainer.Get());
}

// ---- projectile shop

void UIManager::SetupProjectileShop() {
  Record("SetupProjectileShop", "[]");
  ProjectileManager* pm = ProjectileManager::instance();
  UIProjectileShopPage* sample = sampleProjectilShopPage.Get();
  PagedScrollView* view = projectileShopScrollSnap.Get();
  if (!pm || !sample || !view) return;  // a bare manager (tests) or a layout without this shop
  OpenProjectileShop();
  // Cleared first so that the stars are not listed twice. Child order decides which star stands
  // for which tier in UpdateProjectilePreviewStars.
  _projectilePreviewStars.clear();
  if (SceneObject* stars = projectilePreviewStarContainer.Get()) {
    for (Node* child : stars->node().children()) {
      if (UiImage* img = child->object().GetComponent<UiImage>()) _projectilePreviewStars.emplace_back(img);
    }
  }
  // Page 0 leaves the view before any built page is added. Otherwise the positions in the view
  // would be one ahead of pageIndex, and GoToPageOf would land on the wrong page.
  view->RemovePage(0);
  view->SetPageStep(PageStep(projectileShopContentLayoutGroup.Get(), sample->rectTransform.Get()));
  World& world = object().world();
  Node* pageParent = projectileShopContentLayoutGroup ? &projectileShopContentLayoutGroup->object().node()
                                                      : sample->object().node().parent();
  UIProjectileShopPage* page = nullptr;
  int32_t pages = 0;
  int created = 0;
  for (size_t k = 0; k < std::size(kProjectileTypesNames); ++k) {
    const auto kind = static_cast<ProjectileTypes>(k);
    // A kind without a tier 0 skin gets no cell and uses up no slot, so the pages have no gaps.
    SceneObject* skin = pm->GetSkin(kind, 0);
    if (!skin) continue;
    // Counts cells made, not kinds visited: with 20 cells, pages start at counts 0, 9 and 18, and
    // the last page holds two.
    if (created % kProjectilesPerPage == 0) {
      SceneObject* copy = world.Instantiate(sample->object(), pageParent);
      page = copy ? copy->GetComponent<UIProjectileShopPage>() : nullptr;
      if (!page) return;
      copy->SetName("Page" + std::to_string(pages));
      // Takes the current count and then advances it, so the first page gets index 0, in step with
      // its place in the view.
      page->pageIndex = pages++;
      view->AddPage(copy);
    }
    UIProjectileBtn* cell = page->CreateBtn();
    if (!cell) continue;
    cell->object().SetName(std::string(ProjectileTypesName(kind)));
    cell->Setup(kind, skin, 0, page);
    cell->Lock();
    _projectileBtns.emplace_back(cell);
    ++created;
  }
  // The template may go only after the loop, since every page is instantiated from it.
  world.Destroy(&sample->object());
  // Runs after all cells exist and are locked, so that only owned kinds end up unlocked. An owned
  // kind without a cell is passed over.
  for (const auto& ref : pm->currentProjectiles) {
    if (const Projectile* p = ref.Get()) UpdateProjectileBtnSkin(p->projectileType, p->upgradeTier);
  }
  if (_projectileBtns.empty()) {
    Log::Error("UIManager: no throwable kind has a display object; the projectile shop is empty");
  } else {
    SelectProjectileBtn(_projectileBtns.front().Get());
  }
  sample->object().SetActive(false);
  CloseProjectileShop();
}

// Looks up the one cell of the kind and stops at the first match. It gives the cell the look of
// the stated tier and unlocks it, with flags that are the reverse of those used for a fresh
// purchase in UnlockProjectile.
void UIManager::UpdateProjectileBtnSkin(ProjectileTypes pProjectileType, int32_t pUpgradeTier) {
  for (const auto& ref : _projectileBtns) {
    UIProjectileBtn* cell = ref.Get();
    if (!cell || cell->projectileType != pProjectileType) continue;
    const ProjectileManager* pm = ProjectileManager::instance();
    cell->UpdateSkin(pm ? pm->GetSkin(pProjectileType, pUpgradeTier) : nullptr, pUpgradeTier);
    cell->Unlock(false, true);
    return;
  }
}

// Selection is the point where cell, preview and action buttons are brought into line, so code
// that changes the selected cell should go through here. A null cell leaves the current selection
// as it was.
void UIManager::SelectProjectileBtn(UIProjectileBtn* pSelectedBtn) {
  if (!pSelectedBtn) return;
  // The old cell is deselected before the new one is selected; when both are the same cell, the
  // opposite order would leave it unselected.
  if (UIProjectileBtn* old = _selectedProjectileBtn.Get()) old->Select(false);
  _selectedProjectileBtn = pSelectedBtn;
  pSelectedBtn->Select(true);
  Record("SelectProjectileBtn", "[\"" + pSelectedBtn->object().name() + "\"]");
  UpdateProjectileShopPreview();
  UpdateProjectileShopBtns(false);
}

// Reads everything from the selected cell and can be called again at any time. The name is shown
// for locked kinds too, while the skin and stars give way to the lock image.
void UIManager::UpdateProjectileShopPreview() {
  UIProjectileBtn* cell = _selectedProjectileBtn.Get();
  if (!cell) return;
  const bool locked = cell->locked;
  if (Text* t = projectilePreviewNameTxt.Get())
    t->SetText(ShopCell::DisplayName(ProjectileTypesName(cell->projectileType)));
  Show(projectileSkinContainer.Get(), !locked);
  Show(projectileLockImg.Get(), locked);
  Show(projectilePreviewStarContainer.Get(), !locked);
  // A locked cell leaves the earlier copy in place under the hidden container; it is replaced when
  // an unlocked cell is next shown.
  if (locked) return;
  ReplacePreview(projectileSkinContainer.Get(), cell->skin.Get());
  UpdateProjectilePreviewStars(cell);
}

void UIManager::UpdateProjectilePreviewStars(UIProjectileBtn* pProjectilebtn) {
  if (!pProjectilebtn) return;
  for (size_t i = 0; i < _projectilePreviewStars.size(); ++i) {
    if (UiImage* s = _projectilePreviewStars[i].Get()) {
      // Tiers count from 0, so an unlocked projectile has at least one full star: with three stars
      // and tier 1, stars 0 and 1 are full and star 2 is empty.
      s->SetPicture(static_cast<int32_t>(i) <= pProjectilebtn->upgradeTier ? starFull : starEmpty);
    }
  }
}

// Schedules the redraw of the action buttons instead of doing it directly. With no wait the delay
// is 0; after an action it is kShopBtnsDelay.
void UIManager::UpdateProjectileShopBtns(bool pWaitForBtnAnim) {
  // An action's own selection waits with the action's redraw, so presses stay ignored for 0.25 s.
  if (_projectileBtnAnimating || (_shopAction && !pWaitForBtnAnim)) return;
  // Stays set until RefreshProjectileShopBtns runs, and the press handlers return early while it
  // is. Further requests in that time are dropped, which loses nothing because the refresh reads
  // the selection when it fires, not when it was scheduled.
  _projectileBtnAnimating = true;
  // The callback holds a Ref and looks the manager up when it fires, so it does nothing if the
  // manager can no longer be found.
  Ref<UIManager> self(this);
  Tweens::Current().DelayedCall(
      pWaitForBtnAnim ? kShopBtnsDelay : 0,
      [self] {
        if (UIManager* me = self.Get()) me->RefreshProjectileShopBtns();
      },
      true);
}

// At most one of the two is shown: a locked selection offers the unlock button, an unlocked one
// the upgrade group, and that only while some cell on its page can be upgraded. Without a
// selection both are hidden.
void UIManager::RefreshProjectileShopBtns() {
  const UIProjectileBtn* cell = _selectedProjectileBtn.Get();
  const UIProjectileShopPage* page = cell ? cell->currentPage.Get() : nullptr;
  Show(unlockProjectileBtn.Get(), cell && cell->locked);
  Show(upgradeProjectileBtns.Get(), cell && !cell->locked && page && page->CheckUpgradableBtns());
  _projectileBtnAnimating = false;
}

// Acts on the selected cell, unlike the upgrade, which draws one from the page. The wait, the
// preview and the paging follow even when the unlock was refused, so a refused press also blocks
// the buttons for the delay.
void UIManager::OnBtnUnlockProjectile(bool pWithRewarded) {
  if (_projectileBtnAnimating) return;
  UIProjectileBtn* cell = _selectedProjectileBtn.Get();
  if (!cell) return;
  Record("OnBtnUnlockProjectile", pWithRewarded ? "[true]" : "[false]");
  // While this is set, the redraw requested by SelectProjectileBtn is skipped. If it were not,
  // that request would set the animating flag with a delay of 0, and the delayed one below would
  // be dropped.
  _shopAction = true;
  if (pWithRewarded)
    cell->UnlockRewardedWatched();
  else
    UnlockProjectile(cell, false);
  _shopAction = false;
  UpdateProjectileShopBtns(true);
  UpdateProjectileShopPreview();
  // The selection is read again because the action may have moved it.
  if (UIProjectileBtn* s = _selectedProjectileBtn.Get())
    GoToPageOf(projectileShopScrollSnap.Get(), s->currentPage.Get());
}

void UIManager::OnBtnUpgradeProjectile(bool pWithRewarded) {
  if (_projectileBtnAnimating) return;
  UIProjectileBtn* cell = _selectedProjectileBtn.Get();
  UIProjectileShopPage* page = cell ? cell->currentPage.Get() : nullptr;
  if (!page) return;
  Record("OnBtnUpgradeProjectile", pWithRewarded ? "[true]" : "[false]");
  // The upgrade goes to a random upgradable kind of the page, not necessarily the selected one; the
  // group is offered only while the page has one.
  _shopAction = true;
  // The page may return no cell, in which case nothing is upgraded and the selection stays.
  // Otherwise UpgradeProjectile selects the drawn cell, so the preview shows what was actually
  // upgraded.
  if (UIProjectileBtn* target = page->GetRandomUnlockedBtn()) UpgradeProjectile(target, pWithRewarded);
  _shopAction = false;
  UpdateProjectileShopBtns(true);
  UpdateProjectileShopPreview();
  if (UIProjectileBtn* s = _selectedProjectileBtn.Get())
    GoToPageOf(projectileShopScrollSnap.Get(), s->currentPage.Get());
}

// The projectile manager decides first; if it refuses, the cell, the selection and the effect are
// left untouched.
void UIManager::UnlockProjectile(UIProjectileBtn* pProjectileBtn, bool pWithRewarded) {
  ProjectileManager* pm = ProjectileManager::instance();
  if (!pProjectileBtn || !pm) return;
  if (!pm->UnlockProjectile(pProjectileBtn->projectileType, pWithRewarded)) return;
  // The cell must be unlocked before it is selected, because the preview built by the selection
  // depends on its locked flag.
  pProjectileBtn->Unlock(true, false);
  SelectProjectileBtn(pProjectileBtn);
  if (ParticleSystem* fx = projectileUpgradeFX.Get()) fx->Play();
  UpdateProjectilePreviewStars(pProjectileBtn);
}

void UIManager::UpgradeProjectile(UIProjectileBtn* pProjectileBtn, bool pWithRewarded) {
  ProjectileManager* pm = ProjectileManager::instance();
  if (!pProjectileBtn || !pm) return;
  // A null result means that no upgrade took place. Otherwise the returned projectile supplies the
  // new tier, so the cell shows the manager's result and does not count tiers itself.
  const Projectile* next = pm->UpgradeProjectile(pProjectileBtn->projectileType, pWithRewarded);
  if (!next) return;
  pProjectileBtn->Upgrade(pm->GetSkin(next->projectileType, next->upgradeTier), next->upgradeTier);
  SelectProjectileBtn(pProjectileBtn);
  if (ParticleSystem* fx = projectileUpgradeFX.Get()) fx->Play();
  UpdateProjectilePreviewStars(pProjectileBtn);
}

// Keeps the price and passes it on to the buttons that charge it; rewarded buttons are skipped.
void UIManager::UpdateProjectilePrice(int32_t pPrice) {
  _projectilePrice = pPrice;
  Record("UpdateProjectilePrice", "[" + std::to_string(pPrice) + "]");
  // These are the shop's action buttons from the layout, not the cells, which are held in
  // _projectileBtns with a leading underscore.
  for (const auto& ref : projectileBtns) {
    if (ShopBtn* b = ref.Get(); b && !b->rewardedBtn) b->UpdatePrice(pPrice);
  }
}

// ---- character shop

void UIManager::SetupCharacterShop() {
  Record("SetupCharacterShop", "[]");
  CharacterManager* cm = CharacterManager::instance();
  UICharacterShopPage* sample = sampleCharacterShopPage.Get();
  PagedScrollView* view = characterShopScrollSnap.Get();
  if (!cm || !sample || !view) return;
  OpenCharacterShop();
  // Taken by value, so the loop keeps its own list whatever happens to the manager's data while
  // the cells are being set up.
  const std::vector<CharacterData> roster = cm->charactersData;
  view->RemovePage(0);
  view->SetPageStep(PageStep(characterShopContentLayoutGroup.Get(), sample->rectTransform.Get()));
  World& world = object().world();
  Node* pageParent = characterShopContentLayoutGroup ? &characterShopContentLayoutGroup->object().node()
                                                     : sample->object().node().parent();
  UICharacterShopPage* page = nullptr;
  int32_t pages = 0;
  for (size_t i = 0; i < roster.size(); ++i) {
    // Pages are counted by roster index: eight characters start pages at indices 0 and 6, and the
    // second page holds two.
    if (i % kCharactersPerPage == 0) {
      SceneObject* copy = world.Instantiate(sample->object(), pageParent);
      page = copy ? copy->GetComponent<UICharacterShopPage>() : nullptr;
      if (!page) return;
      copy->SetName("Page" + std::to_string(pages));
      page->pageIndex = pages++;
      view->AddPage(copy);
    }
    UICharacterBtn* cell = page->CreateBtn();
    if (!cell) continue;
    cell->object().SetName(std::string(CharacterTypesName(roster[i].characterType)));
    cell->Setup(roster[i].characterType, roster[i].unlockWithRewarded, page);
    cell->Lock();
    _characterBtns.emplace_back(cell);
  }
  world.Destroy(&sample->object());
  // Ownership is matched by character type once all cells are in place; an owned type that has no
  // cell has no effect.
  for (const CharacterData& owned : cm->currentCharacters) {
    for (const auto& ref : _characterBtns) {
      if (UICharacterBtn* c = ref.Get(); c && c->characterType == owned.characterType) c->Unlock(false, true);
    }
  }
  if (!_characterBtns.empty()) SelectCharacterBtn(_characterBtns.front().Get());
  sample->object().SetActive(false);
  CloseCharacterShop();
}

void UIManager::SelectCharacterBtn(UICharacterBtn* pSelectedBtn) {
  if (!pSelectedBtn) return;
  if (UICharacterBtn* old = _selectedCharacterBtn.Get()) old->Select(false);
  _selectedCharacterBtn = pSelectedBtn;
  pSelectedBtn->Select(true);
  Record("SelectCharacterBtn", "[\"" + pSelectedBtn->object().name() + "\"]");
  UpdateCharacterShopPreview();
  UpdateCharacterShopBtns(false);
}

// A locked character shows its name and the lock image only. For an unlocked one, the look is
// copied into the turning container and then activated for its type at the preview scale; a cell
// without a skin leaves the container empty.
void UIManager::UpdateCharacterShopPreview() {
  UICharacterBtn* cell = _selectedCharacterBtn.Get();
  if (!cell) return;
  if (Text* t = characterPreviewNameTxt.Get())
    t->SetText(ShopCell::DisplayName(CharacterTypesName(cell->characterType)));
  Show(characterSkinContainer.Get(), !cell->locked);
  Show(characterLockImg.Get(), cell->locked);
  if (cell->locked) return;
  const CharacterSkin* look = cell->skin.Get();
  SceneObject* copy = ReplacePreview(characterSkinContainer.Get(), look ? &look->object() : nullptr);
  // ReplacePreview puts the copy at the origin, so the rise has to be applied after it.
  if (copy) copy->node().SetLocalPosition(Vec3(0, kCharacterRise, 0));
  if (CharacterSkin* s = copy ? copy->GetComponent<CharacterSkin>() : nullptr) {
    s->Activate(cell->characterType, kCharacterPreviewScale);
  }
}

// Works like UpdateProjectileShopBtns but with its own animating flag, so a wait in one shop does
// not block the other. The _shopAction flag is common to both.
void UIManager::UpdateCharacterShopBtns(bool pWaitForBtnAnim) {
  if (_characterBtnAnimating || (_shopAction && !pWaitForBtnAnim)) return;
  _characterBtnAnimating = true;
  Ref<UIManager> self(this);
  Tweens::Current().DelayedCall(
      pWaitForBtnAnim ? kShopBtnsDelay : 0,
      [self] {
        if (UIManager* me = self.Get()) me->RefreshCharacterShopBtns();
      },
      true);
}

void UIManager::RefreshCharacterShopBtns() {
  const UICharacterBtn* cell = _selectedCharacterBtn.Get();
  const UICharacterShopPage* page = cell ? cell->currentPage.Get() : nullptr;
  // A video-only character is unlocked by itself, so its single button replaces the random group.
  // Once it is unlocked this turns false, and the group returns if the page still has locked
  // cells.
  const bool videoOnly = cell && cell->rewardedOnly && cell->locked;
  Show(unlockCharacterBtn.Get(), videoOnly);
  // Depends on the page, not on the selected cell: with an owned character selected, the group is
  // still offered while another cell on the page is locked.
  Show(unlockCharacterBtns.Get(), !videoOnly && page && page->CheckLockedBtns());
  _characterBtnAnimating = false;
}

// Unlocks either the selected video-only character or a random locked one from the selected cell's
// page. A random unlock moves the selection to the drawn cell, which the preview and paging below
// then follow.
void UIManager::OnBtnUnlockCharacter(bool pWithRewarded) {
  if (_characterBtnAnimating) return;
  UICharacterBtn* s = _selectedCharacterBtn.Get();
  UICharacterShopPage* page = s ? s->currentPage.Get() : nullptr;
  if (!page) return;
  Record("OnBtnUnlockCharacter", pWithRewarded ? "[true]" : "[false]");
  _shopAction = true;
  // All three conditions are needed. A rewarded press with an ordinary locked character selected
  // goes to the random draw, and so does one with a video-only character that is already owned.
  if (pWithRewarded && s->rewardedOnly && s->locked)
    s->UnlockRewardedWatched();
  else
    UnlockCharacter(page->GetRandomLockedBtn(), pWithRewarded, false);
  _shopAction = false;
  UpdateCharacterShopBtns(true);
  UpdateCharacterShopPreview();
  if (UICharacterBtn* now = _selectedCharacterBtn.Get())
    GoToPageOf(characterShopScrollSnap.Get(), now->currentPage.Get());
}

// Changes the cell only after the character manager has agreed. As with projectiles, unlocking
// comes before selecting, so that the preview shows the character and not the lock.
void UIManager::UnlockCharacter(UICharacterBtn* pCharacterBtn, bool pWithRewarded, bool pOnlyRVCharacter) {
  CharacterManager* cm = CharacterManager::instance();
  if (!pCharacterBtn || !cm) return;
  if (!cm->UnlockCharacter(pCharacterBtn->characterType, pWithRewarded, pOnlyRVCharacter)) return;
  pCharacterBtn->Unlock(true, false);
  SelectCharacterBtn(pCharacterBtn);
  if (ParticleSystem* fx = characterUpgradeFX.Get()) fx->Play();
}

// The counterpart of UpdateProjectilePrice: characterBtns holds action buttons, while the cells
// are in _characterBtns.
void UIManager::UpdateCharacterPrice(int32_t pPrice) {
  _characterPrice = pPrice;
  Record("UpdateCharacterPrice", "[" + std::to_string(pPrice) + "]");
  for (const auto& ref : characterBtns) {
    if (ShopBtn* b = ref.Get(); b && !b->rewardedBtn) b->UpdatePrice(pPrice);
  }
}
