#pragma once
// The projectile shop's cells and pages. A cell shows one throwable kind: its display object at its
// tier (black while locked), stars for the tiers and, while locked, the watched-videos counter. A
// page holds up to nine cells, made from its cell template.
#include <cstdint>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Reflect.h"
#include "game/throwing/ProjectileTypes.h"
#include "ui/ShopCell.h"
#include "ui/ShopPage.h"

namespace engine {
class MeshRenderer;
class RectNode;
class SceneObject;
class UiImage;
}  // namespace engine
class UIProjectileShopPage;

class UIProjectileBtn : public ShopCell {
 public:
  /// The display object sits this much larger than its template, and this far up in the cell.
  static constexpr float kSkinScale = 2.0f;
  static constexpr float kSkinRise = 25.0f;

  engine::Ref<engine::SceneObject> starContainer;
  ProjectileTypes projectileType = ProjectileTypes::Nokia;
  int32_t upgradeTier = 0;
  engine::Ref<engine::SceneObject> skin;
  engine::Ref<UIProjectileShopPage> currentPage;

  void Reflect(engine::Reflector& r) override;
  /// Also gives every star of `starContainer` the empty picture.
  void Awake() override;
  void Setup(ProjectileTypes pProjectileType, engine::SceneObject* pSkin, int32_t pUpgradeTier,
             UIProjectileShopPage* pPage);
  void Lock();
  void Unlock(bool pPlayFX, bool pUpdateBgImgColor);
  void Upgrade(engine::SceneObject* pSkin, int32_t pUpgradeTier);
  /// One more video watched; the last one unlocks the kind once the gauge has filled.
  void UnlockRewardedWatched();
  /// Replaces the cell's copy of the display object.
  void UpdateSkin(engine::SceneObject* pSkin, int32_t pUpgradeTier);
  const std::vector<engine::Ref<engine::UiImage>>& stars() const { return _stars; }

 private:
  void FillStars(int32_t pUpgradeTier);
  engine::Ref<engine::MeshRenderer> _skinMeshRenderer;
  std::vector<engine::Ref<engine::UiImage>> _stars;
};

class UIProjectileShopPage : public ShopPage<UIProjectileBtn> {
 public:
  /// A random owned cell below the top tier (null when none).
  UIProjectileBtn* GetRandomUnlockedBtn() const;
  UIProjectileBtn* GetRandomLockedBtn() const;
  /// True when some owned cell of the page is below the top tier.
  bool CheckUpgradableBtns() const;
};
