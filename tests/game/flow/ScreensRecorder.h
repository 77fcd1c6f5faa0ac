#pragma once
// Screens that draw nothing and record the shop prices and the tutorial steps they are given. They
// are the installed screens for as long as they live; a test overrides what it wants to watch more
// closely.
#include <cstdint>
#include <functional>
#include <vector>

#include "game/flow/Screens.h"

struct ScreensRecorder : Screens {
  std::vector<int32_t> projectilePrices;
  std::vector<int32_t> characterPrices;
  bool tutorial = false;  ///< what `tuto()` answers
  int swipesDone = 0;
  int tapsDone = 0;

  /// Stands in for the installed screens (if any) until it goes.
  ScreensRecorder() : _scope(*this) {}
  ScreensRecorder(const ScreensRecorder&) = delete;
  ScreensRecorder& operator=(const ScreensRecorder&) = delete;

  void SetLevelDisplays(int32_t) override {}
  void UpdateProgressionJauge(float) override {}
  void UpdateRemaingObjects(int32_t) override {}
  void UpdateCoins(int32_t) override {}
  void UpdateGainedCoins(int32_t) override {}
  void FadeBlackScreen(std::function<void()> pCallback) override {
    if (pCallback) pCallback();
  }
  void UpdateMuteToggle(bool) override {}
  void UpdateHapticsToggle(bool) override {}
  void UpdateMusicToggle(bool) override {}
  void ShowRatingPopup() override {}
  bool tuto() const override { return tutorial; }
  void TutoSwipeDone() override { ++swipesDone; }
  void TutoTapDone() override { ++tapsDone; }
  void UpdateProjectilePrice(int32_t pPrice) override { projectilePrices.push_back(pPrice); }
  void UpdateCharacterPrice(int32_t pPrice) override { characterPrices.push_back(pPrice); }

 private:
  Screens::Scope _scope;
};
