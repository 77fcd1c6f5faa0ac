#pragma once
// The game's screens: loading, title with the settings toggles, game over, the black cover between
// levels and a red flash, and the rooms it hands the rest to: the HUD (coins, level strip, progress
// gauge, remaining props), the end-of-level screen with its swinging multiplier pointer, the
// first-run tutorial, the rating popup and the two shops (one shop screen template). It follows the
// game manager's six notifications and shows what the level manager hands it; it decides nothing
// about the game. Every operation the game calls is also written to the run trace as a "ui" line
// with its arguments.
//
// Every screen element is a scene value set with the layout (the rooms' elements too, under the
// same component); an element that is missing (a bare manager in a test scene) is skipped.
#include <cstdint>
#include <functional>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/flow/Screens.h"
#include "game/throwing/ProjectileTypes.h"
#include "ui/CharacterShopScreen.h"
#include "ui/EndOfLevelScreen.h"
#include "ui/Hud.h"
#include "ui/ProjectileShopScreen.h"
#include "ui/RatingPopup.h"
#include "ui/Tutorial.h"

namespace engine {
class Canvas;
class FadeGroup;
class SceneObject;
class Text;
class UiImage;
}  // namespace engine
class JuicyToggle;

class UIManager : public engine::Component, public Screens, public ShopHost {
 public:
  static constexpr const char* TUTO_DONE = Tutorial::kDoneKey;
  /// Seconds the black cover takes to fade in (and out again, after as long fully black).
  static constexpr float kBlackScreenFade = 0.25f;

  // ---- screens (set in the layout)
  engine::Ref<engine::SceneObject> loadingScreen;
  engine::Ref<engine::SceneObject> titleScreen;
  engine::Ref<engine::FadeGroup> gameoverScreen;
  engine::Ref<engine::Canvas> mainCanvas;
  engine::Ref<engine::Canvas> inputCanvas;
  engine::Ref<engine::UiImage> blackScreen;
  engine::Ref<engine::UiImage> redScreen;
  engine::Ref<engine::UiImage> loadingJaugeFill;
  engine::Ref<JuicyToggle> muteToggle;
  engine::Ref<JuicyToggle> hapticsToggle;
  engine::Ref<JuicyToggle> musicToggle;
  // ---- the frame of both shops
  engine::Ref<engine::SceneObject> ShopUI;
  /// The shops' coin counter.
  engine::Ref<engine::Text> shopCoinTxt;

  static UIManager* instance() { return _instance.Get(); }

  void Reflect(engine::Reflector& r) override;
  /// Claims the instance, reads whether the tutorial was done and builds the level strip.
  void Awake() override;
  /// Subscribes to the game manager's six notifications, then builds the shops.
  void Start() override;
  void OnDestroy() override;

  /// True while the tutorial runs (the touch input reads it).
  bool tuto() const override { return _tutorial.running(); }

  // ---- the HUD
  void SetLevelDisplays(int32_t pCurrentLevel) override { _hud.SetLevelDisplays(pCurrentLevel); }
  void UpdateProgressionJauge(float pFillAmount) override { _hud.UpdateProgressionJauge(pFillAmount); }
  void UpdateRemaingObjects(int32_t pObjectsLeft) override { _hud.UpdateRemaingObjects(pObjectsLeft); }
  /// Both coin counters (HUD and shop) show `pAmount`.
  void UpdateCoins(int32_t pAmount) override;
  // ---- the end-of-level screen
  void UpdateGainedCoins(int32_t pValue) override { _endOfLevel.UpdateGainedCoins(pValue); }
  void OnBtnClaim() { _endOfLevel.OnBtnClaim(); }
  void PauseTapTimingPointer() { _endOfLevel.PauseTapTimingPointer(); }
  void ResumeTapTimingPointer() { _endOfLevel.ResumeTapTimingPointer(); }
  // ---- covers
  /// Fades the black cover in over 0.25 s, calls `pCallback` (may be empty) once it is black, then
  /// after 0.25 s fades it out over 0.25 s and hides it. Returns at once.
  void FadeBlackScreen(std::function<void()> pCallback) override;
  /// A brief red flash: to half opacity over 0.2 s and back.
  void FlashRedScreen();
  // ---- settings and popups
  /// The sound toggle shows its on picture when `pMute` is false (the title screen is shown first).
  void UpdateMuteToggle(bool pMute) override;
  void UpdateMusicToggle(bool pMute) override;
  /// The haptics toggle shows its on picture when `pHaptics` is true (the title screen is shown first).
  void UpdateHapticsToggle(bool pHaptics) override;
  /// The toggles' presses: flip the stored setting.
  void OnBtnMute();
  void OnBtnMusic();
  void OnBtnHaptics();
  /// The privacy control: opens the consent prompt.
  void OnBtnGDPR();
  void ShowRatingPopup() override { _ratingPopup.Show(); }
  void CloseRatingPopup() { _ratingPopup.Close(); }
  void OnBtnRating() { _ratingPopup.OnBtnRating(); }
  // ---- the tutorial
  /// Advances the tutorial when it waits for a drag (step 0) / a tap (step 1).
  void TutoSwipeDone() override;
  void TutoTapDone() override;
  // ---- shops
  /// Every coin button of that shop shows `pPrice` (the catalogue / roster calls it after a payment).
  void UpdateProjectilePrice(int32_t pPrice) override { _projectileShop.UpdatePrice(pPrice); }
  void UpdateCharacterPrice(int32_t pPrice) override { _characterShop.UpdatePrice(pPrice); }
  /// Build the shop once, when the screens start: a cell per kind with a display object (nine a
  /// page) / per roster entry (six a page), the owned ones unlocked, the first selected.
  void SetupProjectileShop() { _projectileShop.Build(); }
  void SetupCharacterShop() { _characterShop.Build(); }
  /// Show / hide both shops' root, switch the main and input layers the other way, hide / ask for
  /// the banner.
  void OpenShop() override;
  void CloseShop() override;
  void OpenProjectileShop() { _projectileShop.Open(); }
  void CloseProjectileShop() { _projectileShop.Close(); }
  void OpenCharacterShop() { _characterShop.Open(); }
  void CloseCharacterShop() { _characterShop.Close(); }
  void SelectProjectileBtn(UIProjectileBtn* pSelectedBtn) { _projectileShop.Select(pSelectedBtn); }
  /// Unlocks the selected kind (coins), or counts one watched video for it.
  void OnBtnUnlockProjectile(bool pWithRewarded) { _projectileShop.OnBtnUnlock(pWithRewarded); }
  /// Upgrades a random upgradable kind of the selected cell's page.
  void OnBtnUpgradeProjectile(bool pWithRewarded) { _projectileShop.OnBtnUpgrade(pWithRewarded); }
  void UnlockProjectile(UIProjectileBtn* pProjectileBtn, bool pWithRewarded) {
    _projectileShop.UnlockProjectile(pProjectileBtn, pWithRewarded);
  }
  void UpgradeProjectile(UIProjectileBtn* pProjectileBtn, bool pWithRewarded) {
    _projectileShop.UpgradeProjectile(pProjectileBtn, pWithRewarded);
  }
  void UpdateProjectileShopPreview() { _projectileShop.UpdatePreview(); }
  /// Redraws the action groups on the next update, or after 0.25 s with `pWaitForBtnAnim`; presses
  /// are ignored until then.
  void UpdateProjectileShopBtns(bool pWaitForBtnAnim) { _projectileShop.UpdateBtns(pWaitForBtnAnim); }
  void UpdateProjectilePreviewStars(UIProjectileBtn* pProjectilebtn) {
    _projectileShop.UpdateProjectilePreviewStars(pProjectilebtn);
  }
  void UpdateProjectileBtnSkin(ProjectileTypes pProjectileType, int32_t pUpgradeTier) {
    _projectileShop.UpdateProjectileBtnSkin(pProjectileType, pUpgradeTier);
  }
  void SelectCharacterBtn(UICharacterBtn* pSelectedBtn) { _characterShop.Select(pSelectedBtn); }
  /// A coin or rewarded unlock of a random locked character of the selected page, or one watched
  /// video for the selected video-only character.
  void OnBtnUnlockCharacter(bool pWithRewarded) { _characterShop.OnBtnUnlock(pWithRewarded); }
  void UnlockCharacter(UICharacterBtn* pCharacterBtn, bool pWithRewarded, bool pOnlyRVCharacter) {
    _characterShop.UnlockCharacter(pCharacterBtn, pWithRewarded, pOnlyRVCharacter);
  }
  void UpdateCharacterShopPreview() { _characterShop.UpdatePreview(); }
  void UpdateCharacterShopBtns(bool pWaitForBtnAnim) { _characterShop.UpdateBtns(pWaitForBtnAnim); }

  Hud& hud() { return _hud; }
  const Hud& hud() const { return _hud; }
  EndOfLevelScreen& endOfLevel() { return _endOfLevel; }
  const EndOfLevelScreen& endOfLevel() const { return _endOfLevel; }
  Tutorial& tutorial() { return _tutorial; }
  const Tutorial& tutorial() const { return _tutorial; }
  const RatingPopup& ratingPopup() const { return _ratingPopup; }
  ProjectileShopScreen& projectileShop() { return _projectileShop; }
  const ProjectileShopScreen& projectileShop() const { return _projectileShop; }
  CharacterShopScreen& characterShop() { return _characterShop; }
  const CharacterShopScreen& characterShop() const { return _characterShop; }

  // ---- what the screens were last asked to show
  bool muteToggleOn() const { return _muteToggleOn; }
  bool hapticsToggleOn() const { return _hapticsToggleOn; }
  bool musicToggleOn() const { return _musicToggleOn; }
  /// Opacity of the black cover, 0..1.
  float blackScreenAlpha() const { return _blackScreenAlpha; }

 private:
  void Loading();
  void Title();
  void Play();
  void Gameover();
  void LevelComplete();
  void Reset();
  void SetBlackAlpha(float pAlpha);
  void ShowTitleForToggles();

  static inline engine::Ref<UIManager> _instance;
  Hud _hud;
  EndOfLevelScreen _endOfLevel{*this, _hud};
  Tutorial _tutorial;
  RatingPopup _ratingPopup;
  ProjectileShopScreen _projectileShop{*this, *this};
  CharacterShopScreen _characterShop{*this, *this};
  // The shops are built open and closed again at start; the banner is not theirs to ask for then.
  bool _buildingShops = false;
  bool _muteToggleOn = true;
  bool _hapticsToggleOn = true;
  bool _musicToggleOn = true;
  float _blackScreenAlpha = 0;
};
