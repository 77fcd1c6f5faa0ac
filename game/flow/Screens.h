#pragma once
// What the game asks of its screens. The game declares it; the interface layer implements it (the UI
// manager) and installs itself as the current screens when it wakes, so the game's libraries never
// reach up into the interface's code. Without screens (tests, a layout that failed) every caller
// checks for null and goes on.
#include <cstdint>
#include <functional>

#include "engine/core/Installed.h"

class Screens : public engine::Installed<Screens> {
 public:
  virtual ~Screens() = default;

  /// Redraws the level strip for the 1-based level number.
  virtual void SetLevelDisplays(int32_t pCurrentLevel) = 0;
  /// Moves the progress gauge to `pFillAmount`.
  virtual void UpdateProgressionJauge(float pFillAmount) = 0;
  /// The remaining-props counter shows max(0, `pObjectsLeft`).
  virtual void UpdateRemaingObjects(int32_t pObjectsLeft) = 0;
  /// Both coin counters (HUD and shop) show `pAmount`.
  virtual void UpdateCoins(int32_t pAmount) = 0;
  /// The end-of-level screen shows "+{pValue}".
  virtual void UpdateGainedCoins(int32_t pValue) = 0;
  /// Fades the black cover in, calls `pCallback` once it is black, then fades it out. Returns at once.
  virtual void FadeBlackScreen(std::function<void()> pCallback) = 0;
  virtual void UpdateMuteToggle(bool pMute) = 0;
  virtual void UpdateHapticsToggle(bool pHaptics) = 0;
  /// The music toggle shows its on picture when `pMute` is false.
  virtual void UpdateMusicToggle(bool pMute) = 0;
  virtual void ShowRatingPopup() = 0;
  /// True while the tutorial runs.
  virtual bool tuto() const = 0;
  virtual void TutoSwipeDone() = 0;
  virtual void TutoTapDone() = 0;
  virtual void UpdateProjectilePrice(int32_t pPrice) = 0;
  virtual void UpdateCharacterPrice(int32_t pPrice) = 0;
};
