#pragma once
// The game's screens. This version records what the game asks it to show (coins, level strip,
// gauge, remaining props, gained coins, toggles, popups) and writes every call to the run trace as
// a "ui" line with its arguments; the black cover between levels really fades (0.25 s in, then out).
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

class UIManager : public engine::Component {
 public:
  static constexpr const char* TUTO_DONE = "TutoDone";
  /// Seconds the black cover takes to fade in (and out again).
  static constexpr float kBlackScreenFade = 0.25f;

  /// One recorded call: the operation and its arguments as JSON text ("[3]").
  struct Call {
    std::string op;
    std::string args;
  };

  static UIManager* instance() { return _instance.Get(); }

  void Awake() override;
  void OnDestroy() override;

  /// True while the tutorial runs (the touch input reads it).
  bool tuto() const { return _tuto; }

  /// Redraws the level strip for the 1-based level number (the bonus cell is read from the level
  /// manager by the screens).
  void SetLevelDisplays(int32_t pCurrentLevel);
  /// Moves the progress gauge; the remaining counter shows from 0.65 on.
  void UpdateProgressionJauge(float pFillAmount);
  void UpdateRemaingObjects(int32_t pObjectsLeft);
  /// Both coin counters (HUD and shop) show `pAmount`.
  void UpdateCoins(int32_t pAmount);
  /// The end-of-level screen shows "+{pValue}".
  void UpdateGainedCoins(int32_t pValue);
  /// Fades the black cover in over 0.25 s, calls `pCallback` once it is black, then fades it out.
  void FadeBlackScreen(std::function<void()> pCallback);
  void FlashRedScreen();
  void UpdateMuteToggle(bool pMute);
  void UpdateHapticsToggle(bool pHaptics);
  void ShowRatingPopup();
  void CloseRatingPopup();
  void TutoSwipeDone();
  void TutoTapDone();
  void PauseTapTimingPointer();
  void ResumeTapTimingPointer();
  void UpdateProjectilePrice(int32_t pPrice);
  void UpdateCharacterPrice(int32_t pPrice);
  void SetupProjectileShop();
  void SetupCharacterShop();

  // What the screens were last asked to show.
  int32_t coins() const { return _coins; }
  int32_t levelDisplay() const { return _levelDisplay; }
  float progressionJauge() const { return _progressionJauge; }
  int32_t remainingObjects() const { return _remainingObjects; }
  bool remainingObjectsShown() const { return _remainingObjectsShown; }
  int32_t gainedCoins() const { return _gainedCoins; }
  bool muteToggleOn() const { return _muteToggleOn; }
  bool hapticsToggleOn() const { return _hapticsToggleOn; }
  bool ratingPopupShown() const { return _ratingPopupShown; }
  int32_t projectilePrice() const { return _projectilePrice; }
  int32_t characterPrice() const { return _characterPrice; }
  /// Opacity of the black cover, 0..1.
  float blackScreenAlpha() const { return _blackScreenAlpha; }
  /// Every call in order (cleared by ClearCalls).
  const std::vector<Call>& calls() const { return _calls; }
  void ClearCalls() { _calls.clear(); }
  /// Calls of one operation, in order.
  std::vector<Call> CallsOf(const std::string& pOp) const;

 private:
  void Record(const char* pOp, std::string pArgs);

  static inline engine::Ref<UIManager> _instance;
  bool _tuto = false;
  int32_t _coins = 0;
  int32_t _levelDisplay = 0;
  float _progressionJauge = 0;
  int32_t _remainingObjects = 0;
  bool _remainingObjectsShown = false;
  int32_t _gainedCoins = 0;
  bool _muteToggleOn = true;
  bool _hapticsToggleOn = true;
  bool _ratingPopupShown = false;
  int32_t _projectilePrice = 0;
  int32_t _characterPrice = 0;
  float _blackScreenAlpha = 0;
  std::vector<Call> _calls;
};

/// Registers UIManager for loading from data.
void RegisterScreens();
