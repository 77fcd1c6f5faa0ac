/*
 * Runs the cells of the projectile shop and finds cells of a page to unlock or upgrade. Setup
 * places a copy of the display object, hooks the click to UIManager and fills the stars. Lock,
 * Unlock and Upgrade then change the cell alone, without asking whether the kind is owned.
 * UpdateSkin records the tier and the mesh renderer that later tints and star fills read, so it
 * comes before them.
 */
#include "ui/ProjectileShop.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiModelView.h"
#include "game/throwing/SavedProjectiles.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {
constexpr int32_t kTopTier = kTopUpgradeTier;

}  // namespace

void UIProjectileBtn::Reflect(Reflector& r) {
  ShopCell::Reflect(r);
  r.Field("starContainer", starContainer);
  r.Enum("projectileType", projectileType, kProjectileTypesNames);
  r.Field("upgradeTier", upgradeTier);
}

void UIProjectileBtn::Awake() {
  ShopCell::Awake();
  // Cleared first so that a repeated call does not list the same stars twice.
  _stars.clear();
  const UIManager* ui = UIManager::instance();
  const std::string empty =
      ui ? ui->projectileShop().starEmpty : std::string(ProjectileShopScreen::kStarEmpty);
  if (SceneObject* c = starContainer.Get()) {
    for (Node* child : c->node().children()) {
      if (UiImage* img = child->object().GetComponent<UiImage>()) {
        img->SetPicture(empty);
        _stars.emplace_back(img);
      }
    }
  }
}

void UIProjectileBtn::FillStars(int32_t pUpgradeTier) {
  const UIManager* ui = UIManager::instance();
  const std::string full = ui ? ui->projectileShop().starFull : std::string(ProjectileShopScreen::kStarFull);
  // Tiers count from 0, so tier 0 fills one star and tier 2 fills three, up to the number of stars
  // the cell has. Stars past the tier are left as they are.
  for (int32_t i = 0; i <= pUpgradeTier && i < static_cast<int32_t>(_stars.size()); ++i) {
    if (UiImage* s = _stars[static_cast<size_t>(i)].Get()) s->SetPicture(full);
  }
}

void UIProjectileBtn::Setup(ProjectileTypes pProjectileType, SceneObject* pSkin, int32_t pUpgradeTier,
                            UIProjectileShopPage* pPage) {
  projectileType = pProjectileType;
  UpdateSkin(pSkin, pUpgradeTier);
  currentPage = pPage;
  // Each call adds another click listener, so call Setup once per cell.
  if (Button* b = _btn.Get()) {
    Ref<UIProjectileBtn> self(this);
    b->onClick.AddListener([self] {
      UIManager* ui = UIManager::instance();
      if (UIProjectileBtn* me = self.Get(); me && ui) ui->SelectProjectileBtn(me);
    });
  }
  FillStars(pUpgradeTier);
  WriteCounter(0);
  WriteName(ProjectileTypesName(pProjectileType));
}

void UIProjectileBtn::UpdateSkin(SceneObject* pSkin, int32_t pUpgradeTier) {
  World& world = object().world();
  // Both references are cleared along with the old copy, so a null pSkin leaves the cell without
  // an object or a renderer to tint.
  if (SceneObject* old = skin.Get()) world.Destroy(old);
  skin = {};
  _skinMeshRenderer = {};
  if (pSkin) {
    SceneObject* copy = world.Instantiate(*pSkin, &object().node());
    if (copy) {
      // The object shows through the cell's 3D view; the rise is in the cell's canvas units.
      copy->SetLayerRecursive(Drawable::kUiLayer);
      const UiModelView* view = object().GetComponent<UiModelView>();
      // Converts canvas units to the view's metres: at 100 units per metre, the rise of 25 becomes
      // 0.25. Without a view or a positive scale the rise is used unchanged.
      const float perUnit = view && view->unitsPerMetre > 0 ? 1.0f / view->unitsPerMetre : 1.0f;
      Node& n = copy->node();
      n.SetLocalScale(n.localScale() * kSkinScale);
      n.SetLocalPosition(n.localPosition() + Vec3(0, kSkinRise * perUnit, 0));
      skin = copy;
      _skinMeshRenderer = copy->GetComponentInChildren<MeshRenderer>(true);
    }
  }
  // Set even without a display object, since Unlock and the page's upgrade tests read the tier
  // from here.
  upgradeTier = pUpgradeTier;
}

void UIProjectileBtn::Lock() {
  locked = true;
  TintLook(_skinMeshRenderer.Get(), Color::Black());
  SetBackground(lockedColor);
  if (SceneObject* s = starContainer.Get()) s->SetActive(false);
  if (SceneObject* c = rewardedCounter.Get()) c->SetActive(true);
}

void UIProjectileBtn::Unlock(bool pPlayFX, bool pUpdateBgImgColor) {
  locked = false;
  TintLook(_skinMeshRenderer.Get(), Color::White());
  if (pPlayFX) PlayFX();
  if (pUpdateBgImgColor) SetBackground(baseColor);
  if (SceneObject* s = starContainer.Get()) s->SetActive(true);
  FillStars(upgradeTier);
  if (SceneObject* c = rewardedCounter.Get()) c->SetActive(false);
}

void UIProjectileBtn::Upgrade(SceneObject* pSkin, int32_t pUpgradeTier) {
  UpdateSkin(pSkin, pUpgradeTier);
  PlayFX();
  FillStars(pUpgradeTier);
}

void UIProjectileBtn::UnlockRewardedWatched() {
  // The cell does not unlock itself here: it asks UIManager, with true marking the unlock as paid
  // for by videos.
  CountRewardedWatched([this] {
    if (UIManager* ui = UIManager::instance()) ui->UnlockProjectile(this, true);
  });
}

UIProjectileBtn* UIProjectileShopPage::GetRandomUnlockedBtn() const {
  return RandomCell(_btns,
                    [](const UIProjectileBtn& c) { return !c.locked && c.upgradeTier <= kTopTier - 1; });
}

UIProjectileBtn* UIProjectileShopPage::GetRandomLockedBtn() const {
  return RandomCell(_btns, [](const UIProjectileBtn& c) { return c.locked; });
}

bool UIProjectileShopPage::CheckUpgradableBtns() const {
  for (const auto& ref : _btns) {
    // The same test as in GetRandomUnlockedBtn, so when this returns true that method has a cell
    // to pick.
    if (const UIProjectileBtn* c = ref.Get(); c && !c->locked && c->upgradeTier < kTopTier) return true;
  }
  return false;
}
