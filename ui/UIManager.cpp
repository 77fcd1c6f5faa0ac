#include "ui/UIManager.h"

#include "engine/app/Trace.h"
#include "engine/tween/Tweens.h"
#include "game/flow/SceneSingleton.h"

namespace {
std::string Args(std::initializer_list<std::string> pValues) {
  std::string s = "[";
  for (const std::string& v : pValues) {
    if (s.size() > 1) s += ",";
    s += v;
  }
  return s + "]";
}
std::string Int(int32_t v) { return std::to_string(v); }
std::string Float(float v) { return engine::Trace::Number(v); }
std::string Bool(bool v) { return v ? "true" : "false"; }
}  // namespace

void UIManager::Awake() { InitSingleton(*this, _instance); }

void UIManager::OnDestroy() {
  // The fade's callbacks point at this component.
  engine::Tweens::Instance().Kill(&_blackScreenAlpha);
  ReleaseSingleton(*this, _instance);
}

void UIManager::Record(const char* pOp, std::string pArgs) {
  engine::Trace::Line("ui").Str("op", pOp).Raw("args", pArgs).Emit();
  _calls.push_back({pOp, std::move(pArgs)});
}

std::vector<UIManager::Call> UIManager::CallsOf(const std::string& pOp) const {
  std::vector<Call> out;
  for (const Call& c : _calls) {
    if (c.op == pOp) out.push_back(c);
  }
  return out;
}

void UIManager::SetLevelDisplays(int32_t pCurrentLevel) {
  _levelDisplay = pCurrentLevel;
  Record("SetLevelDisplays", Args({Int(pCurrentLevel)}));
}

void UIManager::UpdateProgressionJauge(float pFillAmount) {
  _progressionJauge = pFillAmount;
  if (pFillAmount >= 0.65f) _remainingObjectsShown = true;
  Record("UpdateProgressionJauge", Args({Float(pFillAmount)}));
}

void UIManager::UpdateRemaingObjects(int32_t pObjectsLeft) {
  _remainingObjects = pObjectsLeft;
  Record("UpdateRemaingObjects", Args({Int(pObjectsLeft)}));
}

void UIManager::UpdateCoins(int32_t pAmount) {
  _coins = pAmount;
  Record("UpdateCoins", Args({Int(pAmount)}));
}

void UIManager::UpdateGainedCoins(int32_t pValue) {
  _gainedCoins = pValue;
  Record("UpdateGainedCoins", Args({Int(pValue)}));
}

void UIManager::FadeBlackScreen(std::function<void()> pCallback) {
  Record("FadeBlackScreen", "[]");
  engine::Tweens& tweens = engine::Tweens::Instance();
  float* alpha = &_blackScreenAlpha;
  tweens
      .To(alpha, [alpha] { return *alpha; }, [alpha](float v) { *alpha = v; }, 1.0f, kBlackScreenFade)
      .OnComplete([alpha, callback = std::move(pCallback)] {
        if (callback) callback();
        engine::Tweens::Instance().To(alpha, [alpha] { return *alpha; }, [alpha](float v) { *alpha = v; }, 0.0f,
                                      kBlackScreenFade);
      });
}

void UIManager::FlashRedScreen() { Record("FlashRedScreen", "[]"); }

void UIManager::UpdateMuteToggle(bool pMute) {
  _muteToggleOn = !pMute;
  Record("UpdateMuteToggle", Args({Bool(pMute)}));
}

void UIManager::UpdateHapticsToggle(bool pHaptics) {
  _hapticsToggleOn = pHaptics;
  Record("UpdateHapticsToggle", Args({Bool(pHaptics)}));
}

void UIManager::ShowRatingPopup() {
  _ratingPopupShown = true;
  Record("ShowRatingPopup", "[]");
}

void UIManager::CloseRatingPopup() {
  _ratingPopupShown = false;
  Record("CloseRatingPopup", "[]");
}

void UIManager::TutoSwipeDone() { Record("TutoSwipeDone", "[]"); }
void UIManager::TutoTapDone() { Record("TutoTapDone", "[]"); }
void UIManager::PauseTapTimingPointer() { Record("PauseTapTimingPointer", "[]"); }
void UIManager::ResumeTapTimingPointer() { Record("ResumeTapTimingPointer", "[]"); }

void UIManager::UpdateProjectilePrice(int32_t pPrice) {
  _projectilePrice = pPrice;
  Record("UpdateProjectilePrice", Args({Int(pPrice)}));
}

void UIManager::UpdateCharacterPrice(int32_t pPrice) {
  _characterPrice = pPrice;
  Record("UpdateCharacterPrice", Args({Int(pPrice)}));
}

void UIManager::SetupProjectileShop() { Record("SetupProjectileShop", "[]"); }
void UIManager::SetupCharacterShop() { Record("SetupCharacterShop", "[]"); }

void RegisterScreens() { engine::RegisterComponent<UIManager>("UIManager"); }
