#pragma once
// The game's screens: loading, title with the settings toggles, the first-run tutorial, the HUD
// (coins, level strip, progress gauge, remaining props), the end-of-level screen with its swinging
// multiplier pointer, game over, the black cover between levels and a red flash. It follows the
// game manager's six notifications and shows what the level manager hands it; it decides nothing
// about the game. Every operation the game calls is also written to the run trace as a "ui" line
// with its arguments, and the last values asked for are kept (tests and tools read them).
//
// Every screen element is a scene value set with the layout; an element that is missing (a bare
// manager in a test scene) is skipped, so the recording side works without any screens.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/flow/Screens.h"
#include "game/throwing/ProjectileTypes.h"
#include "ui/CharacterShopScreen.h"
#include "ui/ProjectileShopScreen.h"

namespace engine {
class Canvas;
class FadeGroup;
class SceneObject;
class Slider;
class Text;
class UiImage;
}  // namespace engine
class JuicyToggle;
class LevelDisplay;
class ShopBtn;
class UICharacterBtn;
class UICharacterShopPage;
class UIProjectileBtn;
class UIProjectileShopPage;
namespace engine {
class HorizontalLayout;
class PagedScrollView;
class ParticleSystem;
}  // namespace engine

class UIManager : public engine::Component, public Screens, public ShopHost {
 public:
  static constexpr const char* TUTO_DONE = "TutoDone";
  /// Seconds the black cover takes to fade in (and out again, after as long fully black).
  static constexpr float kBlackScreenFade = 0.25f;
  /// The gauge's movement to a new value.
  static constexpr float kGaugeSeconds = 0.25f;
  /// Share of the level from which the remaining-props counter shows.
  static constexpr float kRemainingShownFrom = 0.65f;
  /// Recorded calls always kept (a level makes a few dozen).
  static constexpr size_t kKeptCalls = 512;

  /// One recorded call: the operation and its arguments as JSON text ("[3]").
  struct Call {
    std::string op;
    std::string args;
  };

  // ---- screens (set in the layout)
  engine::Ref<engine::SceneObject> loadingScreen;
  engine::Ref<engine::SceneObject> tutoScreen;
  engine::Ref<engine::SceneObject> titleScreen;
  engine::Ref<engine::FadeGroup> inGameScreen;
  engine::Ref<engine::FadeGroup> gameoverScreen;
  engine::Ref<engine::FadeGroup> levelCompleteScreen;
  engine::Ref<engine::SceneObject> ratingPopup;
  engine::Ref<engine::Canvas> mainCanvas;
  engine::Ref<engine::Canvas> inputCanvas;
  engine::Ref<engine::UiImage> blackScreen;
  engine::Ref<engine::UiImage> redScreen;
  engine::Ref<engine::UiImage> loadingJaugeFill;
  engine::Ref<engine::Text> coinTxt;
  engine::Ref<JuicyToggle> muteToggle;
  engine::Ref<JuicyToggle> hapticsToggle;
  engine::Ref<JuicyToggle> musicToggle;
  // ---- level strip
  engine::Ref<LevelDisplay> sampleLevelDisplay;
  bool addBonusLevelDisplay = true;
  int32_t levelDisplayCount = 5;
  engine::Color levelDisplayBaseColor{0.85f, 0.87f, 0.92f, 1};
  engine::Color levelDisplaySelectedColor{1.0f, 0.78f, 0.18f, 1};
  engine::Color levelDisplayCompletedColor{0.36f, 0.8f, 0.42f, 1};
  // ---- progress gauge and remaining props
  engine::Ref<engine::Slider> progressionJaugeSlider;
  engine::Ref<engine::UiImage> progressionJaugeFill;
  engine::Color progressionJaugeBaseColor{1.0f, 0.62f, 0.15f, 1};
  engine::Color progressionJaugeCompleteColor{0.36f, 0.85f, 0.4f, 1};
  engine::Ref<engine::Text> objectRemainingTxt;
  // ---- end of level
  /// End angles (degrees) of the pointer's swing, which runs between their negation and them.
  engine::Vec3 pointerMaxRotation{0, 0, 40};
  engine::Ref<engine::Text> gainedCoinTxt;
  engine::Ref<engine::SceneObject> claimBtn;
  engine::Ref<engine::SceneObject> noThxBtn;
  engine::Ref<engine::SceneObject> afterRVBtn;
  engine::Ref<engine::Text> claimBtnMultiplicatorTxt;
  engine::Ref<engine::Text> afterRVBtnMultiplicatorTxt;
  engine::Ref<engine::SceneObject> tapTimingPointerImg;
  // ---- the frame of both shops (the shops themselves: projectileShop(), characterShop())
  engine::Ref<engine::SceneObject> ShopUI;
  /// The shops' coin counter.
  engine::Ref<engine::Text> shopCoinTxt;
  /// The tutorial's step nodes, in order (drag first, then tap).
  std::vector<engine::Ref<engine::SceneObject>> tutoSteps;

  static UIManager* instance() { return _instance.Get(); }

  void Reflect(engine::Reflector& r) override;
  /// Claims the instance, reads whether the tutorial was done and builds the level strip.
  void Awake() override;
  /// Subscribes to the game manager's six notifications, then builds the shops.
  void Start() override;
  void OnDestroy() override;

  /// True while the tutorial runs (the touch input reads it).
  bool tuto() const override { return _tuto; }

  /// Redraws the level strip for the 1-based level number (during a bonus level: the normal level
  /// before it); the bonus cell is current only when the level manager has a bonus level active.
  void SetLevelDisplays(int32_t pCurrentLevel) override;
  /// Moves the progress gauge to `pFillAmount` over 0.25 s (a previous movement jumps to its end);
  /// from 0.65 on the remaining-props counter shows until the next reset.
  void UpdateProgressionJauge(float pFillAmount) override;
  /// The remaining-props counter shows max(0, `pObjectsLeft`).
  void UpdateRemaingObjects(int32_t pObjectsLeft) override;
  /// Both coin counters (HUD and shop) show `pAmount`.
  void UpdateCoins(int32_t pAmount) override;
  /// The end-of-level screen shows "+{pValue}".
  void UpdateGainedCoins(int32_t pValue) override;
  /// Fades the black cover in over 0.25 s, calls `pCallback` (may be empty) once it is black, then
  /// after 0.25 s fades it out over 0.25 s and hides it. Returns at once.
  void FadeBlackScreen(std::function<void()> pCallback) override;
  /// A brief red flash: to half opacity over 0.2 s and back.
  void FlashRedScreen();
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
  /// After a successful claim video: the after-claim control replaces claim and no-thanks, the
  /// pointer stops for good and the multiplied coins are paid.
  void OnBtnClaim();
  void ShowRatingPopup() override;
  void CloseRatingPopup();
  void OnBtnRating();
  /// Advances the tutorial when it waits for a drag (step 0) / a tap (step 1).
  void TutoSwipeDone() override;
  void TutoTapDone() override;
  /// Pause / resume every tween of the multiplier pointer (the multiplier freezes with it).
  void PauseTapTimingPointer();
  void ResumeTapTimingPointer();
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

  ProjectileShopScreen& projectileShop() { return _projectileShop; }
  const ProjectileShopScreen& projectileShop() const { return _projectileShop; }
  CharacterShopScreen& characterShop() { return _characterShop; }
  const CharacterShopScreen& characterShop() const { return _characterShop; }

  /// The multiplier for a pointer whose world z angle is `pZAngle` (degrees, [0, 360)): x4 within
  /// 8.5 degrees of the centre, x3 within 23.5, else x2.
  static int32_t MultiplierAt(float pZAngle, float pMaxZ);

  // ---- what the screens were last asked to show
  int32_t coins() const { return _coins; }
  int32_t levelDisplay() const { return _levelDisplay; }
  float progressionJauge() const { return _progressionJauge; }
  int32_t remainingObjects() const { return _remainingObjects; }
  bool remainingObjectsShown() const { return _remainingObjectsShown; }
  int32_t gainedCoins() const { return _gainedCoins; }
  bool muteToggleOn() const { return _muteToggleOn; }
  bool hapticsToggleOn() const { return _hapticsToggleOn; }
  bool musicToggleOn() const { return _musicToggleOn; }
  bool ratingPopupShown() const { return _ratingPopupShown; }
  /// Opacity of the black cover, 0..1.
  float blackScreenAlpha() const { return _blackScreenAlpha; }
  int32_t tutoStep() const { return _tutoStep; }
  bool tutoDone() const { return _tutoDone; }
  /// The multiplier last shown under the pointer (0 before the first swing step).
  int32_t multiplier() const { return _multiplier; }
  const std::vector<engine::Ref<LevelDisplay>>& levelDisplays() const { return _levelDisplays; }
  /// The calls in order: at least the last kKeptCalls of them (older ones are dropped, so a long
  /// run does not grow), everything since ClearCalls in a shorter one.
  const std::vector<Call>& calls() const { return _calls; }
  void ClearCalls() { _calls.clear(); }
  /// Calls of one operation, in order.
  std::vector<Call> CallsOf(const std::string& pOp) const;

 private:
  void Record(const char* pOp, std::string pArgs);
  void SetupLevelDisplays();
  void Loading();
  void Title();
  void Play();
  void Gameover();
  void LevelComplete();
  void Reset();
  void UpdateTapeTimingGameUI();
  void ShowMultiplierTexts(int32_t pMultiplier);
  void ShowRemainingText();
  void TutoStart();
  void TutoNextStep();
  void SetBlackAlpha(float pAlpha);
  void StartPointerSwing();

  static inline engine::Ref<UIManager> _instance;
  std::vector<engine::Ref<LevelDisplay>> _levelDisplays;
  bool _tuto = false;
  int32_t _tutoStep = 0;
  bool _tutoDone = false;

  int32_t _coins = 0;
  int32_t _levelDisplay = 0;
  float _progressionJauge = 0;
  int32_t _remainingObjects = 0;
  bool _remainingObjectsShown = false;
  // The shops are built open and closed again at start; the banner is not theirs to ask for then.
  bool _buildingShops = false;
  int32_t _gainedCoins = 0;
  bool _muteToggleOn = true;
  bool _hapticsToggleOn = true;
  bool _musicToggleOn = true;
  bool _ratingPopupShown = false;
  float _blackScreenAlpha = 0;
  int32_t _multiplier = 0;
  std::vector<Call> _calls;

  ProjectileShopScreen _projectileShop{*this, *this};
  CharacterShopScreen _characterShop{*this, *this};
};
