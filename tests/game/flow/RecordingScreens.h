#pragma once
// The screens of a test: every call the game makes on its screens is recorded (the operation, and its
// arguments as text) and then passed on to the screens it wraps, so a test sees what was asked while
// the real screens still show it. Without screens to wrap (a test of the game's libraries alone) it
// draws nothing, answers `tuto()` with `tutorial` and runs the black cover's callback at once. It
// installs itself in place of the screens it wraps for as long as it lives; make it after the scene
// that holds them, end it before them. A test that wants to watch one call more closely overrides it
// (and calls this one's to keep the record).
#include <string>
#include <vector>

#include "game/flow/Screens.h"

class RecordingScreens : public Screens {
 public:
  struct Call {
    std::string op;
    std::string args;
  };
  std::vector<Call> calls;
  bool tutorial = false;  ///< what `tuto()` answers without screens to wrap

  /// Wraps `pInner` (the installed screens) and stands in for them until it goes.
  explicit RecordingScreens(Screens* pInner = Screens::CurrentOrNull()) : _inner(pInner), _scope(*this) {}
  RecordingScreens(const RecordingScreens&) = delete;
  RecordingScreens& operator=(const RecordingScreens&) = delete;
  ~RecordingScreens() override = default;

  /// The calls of one operation, in order.
  std::vector<Call> CallsOf(const std::string& pOp) const {
    std::vector<Call> out;
    for (const Call& c : calls) {
      if (c.op == pOp) out.push_back(c);
    }
    return out;
  }
  /// The arguments of one operation's calls, in order.
  std::vector<std::string> ArgsOf(const std::string& pOp) const {
    std::vector<std::string> out;
    for (const Call& c : calls) {
      if (c.op == pOp) out.push_back(c.args);
    }
    return out;
  }

  void SetLevelDisplays(int32_t pCurrentLevel) override {
    Record("SetLevelDisplays", std::to_string(pCurrentLevel));
    if (_inner) _inner->SetLevelDisplays(pCurrentLevel);
  }
  void UpdateProgressionJauge(float pFillAmount) override {
    Record("UpdateProgressionJauge", std::to_string(pFillAmount));
    if (_inner) _inner->UpdateProgressionJauge(pFillAmount);
  }
  void UpdateRemaingObjects(int32_t pObjectsLeft) override {
    Record("UpdateRemaingObjects", std::to_string(pObjectsLeft));
    if (_inner) _inner->UpdateRemaingObjects(pObjectsLeft);
  }
  void UpdateCoins(int32_t pAmount) override {
    Record("UpdateCoins", std::to_string(pAmount));
    if (_inner) _inner->UpdateCoins(pAmount);
  }
  void UpdateGainedCoins(int32_t pValue) override {
    Record("UpdateGainedCoins", std::to_string(pValue));
    if (_inner) _inner->UpdateGainedCoins(pValue);
  }
  void FadeBlackScreen(std::function<void()> pCallback) override {
    Record("FadeBlackScreen", "");
    if (_inner)
      _inner->FadeBlackScreen(std::move(pCallback));
    else if (pCallback)
      pCallback();
  }
  void UpdateMuteToggle(bool pMute) override {
    Record("UpdateMuteToggle", pMute ? "true" : "false");
    if (_inner) _inner->UpdateMuteToggle(pMute);
  }
  void UpdateHapticsToggle(bool pHaptics) override {
    Record("UpdateHapticsToggle", pHaptics ? "true" : "false");
    if (_inner) _inner->UpdateHapticsToggle(pHaptics);
  }
  void UpdateMusicToggle(bool pMute) override {
    Record("UpdateMusicToggle", pMute ? "true" : "false");
    if (_inner) _inner->UpdateMusicToggle(pMute);
  }
  void ShowRatingPopup() override {
    Record("ShowRatingPopup", "");
    if (_inner) _inner->ShowRatingPopup();
  }
  bool tuto() const override { return _inner ? _inner->tuto() : tutorial; }
  void TutoSwipeDone() override {
    Record("TutoSwipeDone", "");
    if (_inner) _inner->TutoSwipeDone();
  }
  void TutoTapDone() override {
    Record("TutoTapDone", "");
    if (_inner) _inner->TutoTapDone();
  }
  void UpdateProjectilePrice(int32_t pPrice) override {
    Record("UpdateProjectilePrice", std::to_string(pPrice));
    if (_inner) _inner->UpdateProjectilePrice(pPrice);
  }
  void UpdateCharacterPrice(int32_t pPrice) override {
    Record("UpdateCharacterPrice", std::to_string(pPrice));
    if (_inner) _inner->UpdateCharacterPrice(pPrice);
  }

 private:
  void Record(const char* pOp, std::string pArgs) { calls.push_back({pOp, std::move(pArgs)}); }
  Screens* _inner;
  Scope _scope;
};
