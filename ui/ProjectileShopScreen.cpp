/*
 * Supplies the projectile steps of the shared shop screen and sends purchases to
 * ProjectileManager. BuildCells makes every cell locked at tier 0, then AfterBuild unlocks the
 * owned ones at their tier. For a purchase the manager decides first, and only on its success does
 * the cell change and Acquired get called. The cells hold what is shown, while the manager holds
 * what is owned.
 */
#include "ui/ProjectileShopScreen.h"

#include "engine/ui/UiImage.h"
#include "game/throwing/Projectile.h"
#include "game/throwing/ProjectileManager.h"
#include "ui/ShopScreenImpl.h"

using namespace engine;

template class ShopScreen<ProjectileShopScreen, UIProjectileBtn, UIProjectileShopPage>;

void ProjectileShopScreen::ReflectOwn(Reflector& r) {
  r.Field("projectilePreviewContainer", projectilePreviewContainer);
  r.Field("projectilePreviewStarContainer", projectilePreviewStarContainer);
  r.Field("starEmpty", starEmpty);
  r.Field("starFull", starFull);
  r.Field("unlockProjectileBtn", unlockProjectileBtn);
  r.Field("upgradeProjectileBtns", upgradeProjectileBtns);
}

bool ProjectileShopScreen::CanBuild() const {
  // BuildCells and AfterBuild use the manager without a null check, so this must hold before they
  // run.
  return ProjectileManager::instance() != nullptr;
}

void ProjectileShopScreen::BuildCells() {
  _projectilePreviewStars.clear();
  if (SceneObject* stars = projectilePreviewStarContainer.Get()) {
    for (Node* child : stars->node().children()) {
      if (UiImage* img = child->object().GetComponent<UiImage>()) _projectilePreviewStars.emplace_back(img);
    }
  }
  const ProjectileManager* pm = ProjectileManager::instance();
  int32_t created = 0;
  // The index doubles as the enum value, so the names table must follow the enum's order without
  // gaps.
  for (size_t k = 0; k < std::size(kProjectileTypesNames); ++k) {
    const auto kind = static_cast<ProjectileTypes>(k);
    SceneObject* skin = pm->GetSkin(kind, 0);
    if (!skin) continue;  // a kind without a display object is not sold
    // The index counts cells made, not kinds seen: if kind 1 has no display object, kinds 0 and 2
    // get indices 0 and 1.
    UIProjectileBtn* cell = NewCell(created, std::string(ProjectileTypesName(kind)));
    if (!cell) continue;
    cell->Setup(kind, skin, 0, currentPage());
    // Comes after Setup, because Lock tints the mesh renderer that Setup found.
    cell->Lock();
    ++created;
  }
}

void ProjectileShopScreen::AfterBuild() {
  for (const auto& ref : ProjectileManager::instance()->currentProjectiles) {
    if (const Projectile* p = ref.Get()) UpdateProjectileBtnSkin(p->projectileType, p->upgradeTier);
  }
}

std::string_view ProjectileShopScreen::TypeName(const UIProjectileBtn& pCell) {
  return ProjectileTypesName(pCell.projectileType);
}

void ProjectileShopScreen::ShowPreview(UIProjectileBtn& pCell) {
  shop::Show(projectilePreviewStarContainer.Get(), !pCell.locked);
  // For a locked cell the container and the star pictures are left untouched.
  if (pCell.locked) return;
  shop::ReplacePreview(skinContainer.Get(), pCell.skin.Get());
  UpdateProjectilePreviewStars(&pCell);
}

void ProjectileShopScreen::RefreshActions(const UIProjectileBtn* pCell, const UIProjectileShopPage* pPage) {
  shop::Show(unlockProjectileBtn.Get(), pCell && pCell->locked);
  shop::Show(upgradeProjectileBtns.Get(), pCell && !pCell->locked && pPage && pPage->CheckUpgradableBtns());
}

void ProjectileShopScreen::UpdateProjectileBtnSkin(ProjectileTypes pProjectileType, int32_t pUpgradeTier) {
  for (const auto& ref : cells()) {
    UIProjectileBtn* cell = ref.Get();
    if (!cell || cell->projectileType != pProjectileType) continue;
    const ProjectileManager* pm = ProjectileManager::instance();
    cell->UpdateSkin(pm ? pm->GetSkin(pProjectileType, pUpgradeTier) : nullptr, pUpgradeTier);
    // Comes after UpdateSkin so that it tints the new copy and fills the stars for the new tier.
    // The flags skip the effect and restore the base background.
    cell->Unlock(false, true);
    return;
  }
}

void ProjectileShopScreen::UpdateProjectilePreviewStars(const UIProjectileBtn* pProjectilebtn) {
  if (!pProjectilebtn) return;
  for (size_t i = 0; i < _projectilePreviewStars.size(); ++i) {
    if (UiImage* s = _projectilePreviewStars[i].Get()) {
      // Both pictures are written, since the same stars serve one cell after another: at tier 1,
      // three stars show full, full, empty.
      s->SetPicture(static_cast<int32_t>(i) <= pProjectilebtn->upgradeTier ? starFull : starEmpty);
    }
  }
}

void ProjectileShopScreen::OnBtnUnlock(bool pWithRewarded) {
  Act("OnBtnUnlockProjectile", pWithRewarded, [&](UIProjectileBtn& pCell, UIProjectileShopPage&) {
    // A video only adds to the cell's count, while coins go straight to the unlock.
    if (pWithRewarded)
      pCell.UnlockRewardedWatched();
    else
      UnlockProjectile(&pCell, false);
  });
}

void ProjectileShopScreen::OnBtnUpgrade(bool pWithRewarded) {
  // The group is offered only while the page has an upgradable kind.
  Act("OnBtnUpgradeProjectile", pWithRewarded, [&](UIProjectileBtn&, UIProjectileShopPage& pPage) {
    // The target is null when the page has no owned kind below the top tier, and then no upgrade
    // is asked for.
    if (UIProjectileBtn* target = pPage.GetRandomUnlockedBtn()) UpgradeProjectile(target, pWithRewarded);
  });
}

void ProjectileShopScreen::UnlockProjectile(UIProjectileBtn* pProjectileBtn, bool pWithRewarded) {
  ProjectileManager* pm = ProjectileManager::instance();
  if (!pProjectileBtn || !pm) return;
  // A refusal leaves the cell locked and plays no effect.
  if (!pm->UnlockProjectile(pProjectileBtn->projectileType, pWithRewarded)) return;
  pProjectileBtn->Unlock(true, false);
  Acquired(pProjectileBtn);
}

void ProjectileShopScreen::UpgradeProjectile(UIProjectileBtn* pProjectileBtn, bool pWithRewarded) {
  ProjectileManager* pm = ProjectileManager::instance();
  if (!pProjectileBtn || !pm) return;
  const Projectile* next = pm->UpgradeProjectile(pProjectileBtn->projectileType, pWithRewarded);
  if (!next) return;
  // Takes the kind and tier from the manager's result, so the cell shows the tier actually reached
  // instead of adding one itself.
  pProjectileBtn->Upgrade(pm->GetSkin(next->projectileType, next->upgradeTier), next->upgradeTier);
  Acquired(pProjectileBtn);
}
