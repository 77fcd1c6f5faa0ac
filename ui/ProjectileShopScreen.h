#pragma once
// The throwables' shop: a cell per kind that has a display object (nine a page), the owned ones at
// their tier; the preview shows the selected kind turning with a star per tier; UNLOCK (coins or
// videos) for a locked kind, UPGRADE for a random kind of the page below the top tier.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/throwing/ProjectileTypes.h"
#include "ui/ProjectileShop.h"
#include "ui/ShopScreen.h"

namespace engine {
class UiImage;
}  // namespace engine

class ProjectileShopScreen : public ShopScreen<ProjectileShopScreen, UIProjectileBtn, UIProjectileShopPage> {
 public:
  static constexpr const char* kStarEmpty = "star_empty";
  static constexpr const char* kStarFull = "star_full";
  static constexpr ShopFieldNames kFields{"projectileShopScreen",
                                          "projectileBtns",
                                          "projectileShopScrollSnap",
                                          "sampleProjectilShopPage",
                                          "projectileShopContentLayoutGroup",
                                          "projectileUpgradeFX",
                                          "projectileLockImg",
                                          "projectileSkinContainer",
                                          "projectilePreviewNameTxt"};
  static constexpr int kPerPage = 9;
  static constexpr const char* kSetupOp = "SetupProjectileShop";
  static constexpr const char* kSelectOp = "SelectProjectileBtn";
  static constexpr const char* kPriceOp = "UpdateProjectilePrice";
  static constexpr const char* kEmptyError =
      "UIManager: no throwable kind has a display object; the projectile shop is empty";

  // ---- set in the layout
  engine::Ref<engine::SceneObject> projectilePreviewContainer;
  engine::Ref<engine::SceneObject> projectilePreviewStarContainer;
  std::string starEmpty = kStarEmpty;
  std::string starFull = kStarFull;
  engine::Ref<engine::SceneObject> unlockProjectileBtn;
  engine::Ref<engine::SceneObject> upgradeProjectileBtns;

  ProjectileShopScreen(engine::Component& pOwner, ShopHost& pHost) : ShopScreen(pOwner, pHost) {}

  /// Unlocks the selected kind (coins), or counts one watched video for it.
  void OnBtnUnlock(bool pWithRewarded);
  /// Upgrades a random upgradable kind of the selected cell's page (not necessarily the selected one).
  void OnBtnUpgrade(bool pWithRewarded);
  /// Asks the catalogue to unlock / upgrade the cell's kind and shows the result.
  void UnlockProjectile(UIProjectileBtn* pProjectileBtn, bool pWithRewarded);
  void UpgradeProjectile(UIProjectileBtn* pProjectileBtn, bool pWithRewarded);
  /// The first cell of that kind shows its display object at `pUpgradeTier`, owned.
  void UpdateProjectileBtnSkin(ProjectileTypes pProjectileType, int32_t pUpgradeTier);
  /// The preview's stars: full up to the cell's tier.
  void UpdateProjectilePreviewStars(const UIProjectileBtn* pProjectilebtn);

  // ---- what ShopScreen asks of its shop
  void ReflectOwn(engine::Reflector& r);
  bool CanBuild() const;
  void BuildCells();
  void AfterBuild();
  engine::SceneObject* PulseNode() const { return projectilePreviewContainer.Get(); }
  static std::string_view TypeName(const UIProjectileBtn& pCell);
  void ShowPreview(UIProjectileBtn& pCell);
  void RefreshActions(const UIProjectileBtn* pCell, const UIProjectileShopPage* pPage);

 private:
  std::vector<engine::Ref<engine::UiImage>> _projectilePreviewStars;
};
