#include "ui/UIManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Trace.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/flow/GameManager.h"
#include "game/flow/Saved.h"
#include "game/flow/SceneSingleton.h"
#include "game/flow/Utils.h"
#include "game/levels/LevelManager.h"
#include "services/Advertisement.h"
#include "services/BrellowSDK.h"
#include "ui/EasyReview.h"
#include "ui/JuicyButton.h"
#include "ui/LevelDisplay.h"

using namespace engine;
using BrellowTools::NiloManager::Advertisement;

namespace {
std::string Args(std::initializer_list<std::string> pValues) {
  std::string s = "[";
  for (const std::string& v : pValues) {
    if (s.size() > 1) s += ",";
    s += v;
  }
  return s + "]";
}
std::string Int(int32_t v) {
  return std::to_string(v);
}
std::string Float(float v) {
  return Trace::Number(v);
}
std::string Bool(bool v) {
  return v ? "true" : "false";
}

template <class T>
void SetShown(const Ref<T>& pRef, bool pShown) {
  if (T* t = pRef.Get()) t->object().SetActive(pShown);
}
void SetShown(const Ref<SceneObject>& pRef, bool pShown) {
  if (SceneObject* o = pRef.Get()) o->SetActive(pShown);
}

/// Fades a group's opacity to `pTo` over `pSeconds` after `pDelay`; the tween is bound to the group.
TweenHandle FadeGroupTo(FadeGroup* pGroup, float pTo, float pSeconds, float pDelay) {
  return Tweens::Current()
      .To(
          {pGroup, *pGroup}, [pGroup] { return pGroup->GetAlpha(); },
          [pGroup](float v) { pGroup->SetAlpha(v); }, pTo, pSeconds)
      .SetDelay(pDelay);
}

/// Fades an image's opacity; the tween is bound to the image.
TweenHandle FadeImageTo(UiImage* pImage, float pTo, float pSeconds) {
  return Tweens::Current().To(
      {pImage, *pImage}, [pImage] { return pImage->GetAlpha(); }, [pImage](float v) { pImage->SetAlpha(v); },
      pTo, pSeconds);
}
}  // namespace

void UIManager::Reflect(Reflector& r) {
  r.Field("loadingScreen", loadingScreen);
  r.Field("tutoScreen", tutoScreen);
  r.Field("titleScreen", titleScreen);
  r.Field("inGameScreen", inGameScreen);
  r.Field("gameoverScreen", gameoverScreen);
  r.Field("levelCompleteScreen", levelCompleteScreen);
  r.Field("ratingPopup", ratingPopup);
  r.Field("mainCanvas", mainCanvas);
  r.Field("inputCanvas", inputCanvas);
  r.Field("blackScreen", blackScreen);
  r.Field("redScreen", redScreen);
  r.Field("loadingJaugeFill", loadingJaugeFill);
  r.Field("coinTxt", coinTxt);
  r.Field("muteToggle", muteToggle);
  r.Field("hapticsToggle", hapticsToggle);
  r.Field("musicToggle", musicToggle);
  r.Field("sampleLevelDisplay", sampleLevelDisplay);
  r.Field("addBonusLevelDisplay", addBonusLevelDisplay);
  r.Field("levelDisplayCount", levelDisplayCount);
  r.Field("levelDisplayBaseColor", levelDisplayBaseColor);
  r.Field("levelDisplaySelectedColor", levelDisplaySelectedColor);
  r.Field("levelDisplayCompletedColor", levelDisplayCompletedColor);
  r.Field("progressionJaugeSlider", progressionJaugeSlider);
  r.Field("progressionJaugeFill", progressionJaugeFill);
  r.Field("progressionJaugeBaseColor", progressionJaugeBaseColor);
  r.Field("progressionJaugeCompleteColor", progressionJaugeCompleteColor);
  r.Field("objectRemainingTxt", objectRemainingTxt);
  r.Field("pointerMaxRotation", pointerMaxRotation);
  r.Field("gainedCoinTxt", gainedCoinTxt);
  r.Field("claimBtn", claimBtn);
  r.Field("noThxBtn", noThxBtn);
  r.Field("afterRVBtn", afterRVBtn);
  r.Field("claimBtnMultiplicatorTxt", claimBtnMultiplicatorTxt);
  r.Field("afterRVBtnMultiplicatorTxt", afterRVBtnMultiplicatorTxt);
  r.Field("tapTimingPointerImg", tapTimingPointerImg);
  r.Field("ShopUI", ShopUI);
  r.Field("shopCoinTxt", shopCoinTxt);
  _projectileShop.Reflect(r);
  _characterShop.Reflect(r);
  r.Field("tutoSteps", tutoSteps);
}

namespace {
/// The multiplier at the pointer's widest swing: what the claim texts show before it moves.
constexpr int32_t kLowestMultiplier = 2;
}  // namespace

void UIManager::Awake() {
  if (!InitSingleton(*this, _instance)) return;
  Screens::Install(*this);
  // Only the key's presence counts, not its value.
  _tutoDone = Saved().Has(TUTO_DONE);
  SetupLevelDisplays();
  // The texts the manager writes, in the language shown, before anything changes them.
  ShowRemainingText();
  ShowMultiplierTexts(kLowestMultiplier);
}

void UIManager::SetupLevelDisplays() {
  LevelDisplay* sample = sampleLevelDisplay.Get();
  if (!sample) return;
  Node* parent = sample->object().node().parent();
  const int32_t cells = levelDisplayCount + (addBonusLevelDisplay ? 1 : 0);
  World& world = object().world();
  for (int32_t i = 0; i < cells; ++i) {
    SceneObject* copy = world.Instantiate(sample->object(), parent);
    if (!copy) continue;
    copy->SetName("Level" + std::to_string(i));
    _levelDisplays.emplace_back(copy->GetComponent<LevelDisplay>());
  }
  world.Destroy(&sample->object());
}

void UIManager::Start() {
  if (_instance.Get() != this) return;
  if (GameManager* gm = GameManager::instance()) {
    auto on = [this](GameEvent& pEvent, void (UIManager::*pHandler)()) {
      Listen(pEvent, *this, [this, pHandler] { (this->*pHandler)(); });
    };
    on(gm->onLoading, &UIManager::Loading);
    on(gm->onTitle, &UIManager::Title);
    on(gm->onPlay, &UIManager::Play);
    on(gm->onGameover, &UIManager::Gameover);
    on(gm->onLevelComplete, &UIManager::LevelComplete);
    on(gm->onReset, &UIManager::Reset);
  } else {
    Log::Warning("UIManager: no game manager in the scene; the screens do not follow the game");
  }
  _buildingShops = true;
  SetupProjectileShop();
  SetupCharacterShop();
  _buildingShops = false;
}

void UIManager::OnDestroy() {
  Screens::Uninstall(*this);
  ReleaseSingleton(*this, _instance);
}

void UIManager::Record(const char* pOp, std::string pArgs) {
  Trace::Line("ui").Str("op", pOp).Raw("args", pArgs).Emit();
  // The oldest half goes once twice as many are held: O(1) a call on average.
  if (_calls.size() >= 2 * kKeptCalls) _calls.erase(_calls.begin(), _calls.begin() + kKeptCalls);
  _calls.push_back({pOp, std::move(pArgs)});
}

std::vector<UIManager::Call> UIManager::CallsOf(const std::string& pOp) const {
  std::vector<Call> out;
  for (const Call& c : _calls) {
    if (c.op == pOp) out.push_back(c);
  }
  return out;
}

// ---- screens per game state

void UIManager::Loading() {
  SetShown(loadingScreen, true);
  SetShown(titleScreen, false);
  if (UiImage* fill = loadingJaugeFill.Get()) {
    Tweens::Current()
        .To(
            {fill, *fill}, [fill] { return fill->GetFillAmount(); },
            [fill](float v) { fill->SetFillAmount(v); }, 1.0f, 20.0f)
        .SetEase(Ease::Linear);
  }
}

void UIManager::Title() {
  SetShown(titleScreen, true);
  SetShown(inGameScreen, true);
  if (Canvas* input = inputCanvas.Get()) input->SetOn(true);
  SetShown(loadingScreen, false);
  SetShown(levelCompleteScreen, false);
  SetShown(gameoverScreen, false);
  if (!_tutoDone) TutoStart();
}

void UIManager::Play() {
  SetShown(titleScreen, false);
}

void UIManager::Gameover() {
  if (Canvas* input = inputCanvas.Get()) input->SetOn(false);
  if (FadeGroup* hud = inGameScreen.Get()) FadeGroupTo(hud, 0, 1.0f, 0);
  FadeGroup* screen = gameoverScreen.Get();
  if (!screen) return;
  screen->SetInteractable(false);
  screen->SetAlpha(0);
  screen->object().SetActive(true);
  // Its way out (Retry) hid itself after the last game over's press: every game over offers it again.
  std::vector<JuicyButton*> controls;
  screen->object().GetComponentsInChildren<JuicyButton>(controls, true);
  for (JuicyButton* control : controls) control->Reset();
  Ref<UIManager> self(this);
  FadeGroupTo(screen, 1, 1.0f, 1.5f).OnComplete([self] {
    UIManager* me = self.Get();
    if (!me) return;
    if (FadeGroup* s = me->gameoverScreen.Get()) s->SetInteractable(true);
    if (FadeGroup* hud = me->inGameScreen.Get()) {
      hud->object().SetActive(false);
      hud->SetAlpha(1);
    }
  });
}

void UIManager::LevelComplete() {
  // No further tap reaches the game.
  if (Canvas* input = inputCanvas.Get()) input->SetOn(false);
  if (UiImage* fill = progressionJaugeFill.Get()) fill->SetColor(progressionJaugeCompleteColor);
  if (FadeGroup* hud = inGameScreen.Get()) FadeGroupTo(hud, 0, 0.75f, 0.75f);
  FadeGroup* screen = levelCompleteScreen.Get();
  if (screen) {
    screen->SetInteractable(false);
    screen->SetAlpha(0);
    screen->object().SetActive(true);
  }
  SetShown(claimBtn, true);
  SetShown(noThxBtn, true);
  SetShown(afterRVBtn, false);
  if (SceneObject* pointer = tapTimingPointerImg.Get()) pointer->node().SetEulerAngles(-pointerMaxRotation);
  if (!screen) return;
  Ref<UIManager> self(this);
  FadeGroupTo(screen, 1, 0.75f, 1.5f).OnComplete([self] {
    UIManager* me = self.Get();
    if (!me) return;
    if (FadeGroup* s = me->levelCompleteScreen.Get()) s->SetInteractable(true);
    if (FadeGroup* hud = me->inGameScreen.Get()) {
      hud->object().SetActive(false);
      hud->SetAlpha(1);
    }
    me->StartPointerSwing();
  });
}

void UIManager::StartPointerSwing() {
  SceneObject* pointer = tapTimingPointerImg.Get();
  if (!pointer) return;
  // Bound to the manager, whose step callback reads the multiplier; the pointer through its handle.
  Tweens::Current()
      .ToEuler(
          {&pointer->node(), *this},
          [this] {
            SceneObject* p = tapTimingPointerImg.Get();
            return p ? p->node().rotation() : Quat(kIdentity);
          },
          [this](const Quat& q) {
            if (SceneObject* p = tapTimingPointerImg.Get()) p->node().SetRotation(q);
          },
          pointerMaxRotation, 1.0f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo)
      .OnUpdate([this] { UpdateTapeTimingGameUI(); });
}

void UIManager::Reset() {
  // A level may end before its end-of-level or game-over fade is through (the debug panel's level
  // jump): those fades and their completions belong to it, and must not hide the next level's HUD or
  // swing the pointer over it.
  Tweens& tweens = Tweens::Current();
  for (FadeGroup* group : {levelCompleteScreen.Get(), gameoverScreen.Get(), inGameScreen.Get()}) {
    if (group) tweens.Kill(group);
  }
  if (FadeGroup* hud = inGameScreen.Get()) hud->SetAlpha(1);
  if (Slider* gauge = progressionJaugeSlider.Get()) {
    Tweens::Current().Kill(gauge);
    gauge->SetValue(0);
  }
  if (UiImage* fill = progressionJaugeFill.Get()) fill->SetColor(progressionJaugeBaseColor);
  SetShown(objectRemainingTxt, false);
  _remainingObjectsShown = false;
  if (SceneObject* pointer = tapTimingPointerImg.Get()) Utils::ResetTween(&pointer->node());
}

// ---- multiplier pointer

int32_t UIManager::MultiplierAt(float pZAngle, float pMaxZ) {
  float a = std::fabs(pZAngle);
  if (a > pMaxZ) a -= 360.0f;
  a = std::fabs(a);
  if (a > 23.5f) return kLowestMultiplier;
  if (a > 8.5f) return 3;
  return 4;
}

void UIManager::UpdateTapeTimingGameUI() {
  SceneObject* pointer = tapTimingPointerImg.Get();
  if (!pointer) return;
  const int32_t m = MultiplierAt(pointer->node().eulerAngles().z, pointerMaxRotation.z);
  // The labels are written when the multiplier changes, not at every step of the swing.
  if (m != _multiplier) ShowMultiplierTexts(m);
  _multiplier = m;
  if (LevelManager* levels = LevelManager::instance()) levels->UpdateMultiplicator(m);
}

void UIManager::ShowMultiplierTexts(int32_t pMultiplier) {
  Strings& strings = Strings::Current();
  const std::string m = std::to_string(pMultiplier);
  if (Text* t = claimBtnMultiplicatorTxt.Get())
    t->SetText(FormatText(strings.Get("levelComplete.claimMultiplier"), {m}));
  if (Text* t = afterRVBtnMultiplicatorTxt.Get()) {
    t->SetText(FormatText(strings.Get("levelComplete.bonusMultiplier"), {m}));
  }
}

void UIManager::PauseTapTimingPointer() {
  Record("PauseTapTimingPointer", "[]");
  if (SceneObject* pointer = tapTimingPointerImg.Get()) Tweens::Current().Pause(&pointer->node());
}

void UIManager::ResumeTapTimingPointer() {
  Record("ResumeTapTimingPointer", "[]");
  if (SceneObject* pointer = tapTimingPointerImg.Get()) Tweens::Current().Play(&pointer->node());
}

void UIManager::OnBtnClaim() {
  Record("OnBtnClaim", "[]");
  SetShown(claimBtn, false);
  SetShown(noThxBtn, false);
  SetShown(afterRVBtn, true);
  // The swing is endless: it stops where it was paused.
  if (SceneObject* pointer = tapTimingPointerImg.Get()) Utils::ResetTween(&pointer->node());
  if (LevelManager* levels = LevelManager::instance()) levels->ClaimMultipliedCoins();
}

// ---- HUD

void UIManager::SetLevelDisplays(int32_t pCurrentLevel) {
  _levelDisplay = pCurrentLevel;
  Record("SetLevelDisplays", Args({Int(pCurrentLevel)}));
  const int32_t n = static_cast<int32_t>(_levelDisplays.size());
  const int32_t c = levelDisplayCount;
  if (n == 0 || c < 1) return;
  const bool bonusCell = addBonusLevelDisplay && n > c;
  const LevelManager* levels = LevelManager::instance();
  const bool bonusActive = levels && levels->isBonusLevelActive();
  // Level numbers are worked out wide and shown held to the 32-bit range: the strip around the
  // highest level number shows that number, never a wrapped-round negative one.
  auto cell = [&](int32_t j, int64_t pLevel, const Color& pColor, bool pStar) {
    if (j < 0 || j >= n) return;
    if (LevelDisplay* d = _levelDisplays[j].Get())
      d->Setup(pStar ? 0 : engine::ClampToInt32(pLevel), pColor, pStar);
  };
  const int64_t l = pCurrentLevel;
  const int32_t p = static_cast<int32_t>(((l % c) + c) % c);
  if (p != 0) {
    cell(p - 1, l, levelDisplaySelectedColor, false);
    for (int32_t j = p - 2; j >= 0; --j) cell(j, l - (p - 1 - j), levelDisplayCompletedColor, false);
    for (int32_t j = p; j < n; ++j) cell(j, l + (j - p + 1), levelDisplayBaseColor, false);
    if (bonusCell) cell(n - 1, 0, levelDisplayBaseColor, true);
    return;
  }
  int32_t k = n - 1;
  if (bonusCell && !bonusActive) {
    cell(n - 1, 0, levelDisplayBaseColor, true);
    k = n - 2;
  }
  const bool starIsCurrent = bonusCell && bonusActive;
  cell(k, l, levelDisplaySelectedColor, starIsCurrent);
  for (int32_t j = k - 1; j >= 0; --j) {
    cell(j, starIsCurrent ? l - (k - 1 - j) : l - (k - j), levelDisplayCompletedColor, false);
  }
}

void UIManager::UpdateProgressionJauge(float pFillAmount) {
  _progressionJauge = pFillAmount;
  Record("UpdateProgressionJauge", Args({Float(pFillAmount)}));
  if (Slider* gauge = progressionJaugeSlider.Get()) {
    // A movement still running jumps to its end first.
    Utils::ResetTween(gauge);
    Tweens::Current().To(
        {gauge, *gauge}, [gauge] { return gauge->GetValue(); }, [gauge](float v) { gauge->SetValue(v); },
        pFillAmount, kGaugeSeconds);
  }
  if (pFillAmount >= kRemainingShownFrom) {
    _remainingObjectsShown = true;
    SetShown(objectRemainingTxt, true);
  }
}

void UIManager::UpdateRemaingObjects(int32_t pObjectsLeft) {
  _remainingObjects = std::max(0, pObjectsLeft);
  Record("UpdateRemaingObjects", Args({Int(pObjectsLeft)}));
  ShowRemainingText();
}

void UIManager::ShowRemainingText() {
  if (Text* t = objectRemainingTxt.Get()) {
    t->SetText(FormatText(Strings::Current().Get("hud.remaining"), {std::to_string(_remainingObjects)}));
  }
}

void UIManager::UpdateCoins(int32_t pAmount) {
  _coins = pAmount;
  Record("UpdateCoins", Args({Int(pAmount)}));
  if (Text* t = coinTxt.Get()) t->SetText(std::to_string(pAmount));
  if (Text* t = shopCoinTxt.Get()) t->SetText(std::to_string(pAmount));
}

void UIManager::UpdateGainedCoins(int32_t pValue) {
  _gainedCoins = pValue;
  Record("UpdateGainedCoins", Args({Int(pValue)}));
  if (Text* t = gainedCoinTxt.Get())
    t->SetText(FormatText(Strings::Current().Get("levelComplete.won"), {std::to_string(pValue)}));
}

// ---- covers

void UIManager::SetBlackAlpha(float pAlpha) {
  _blackScreenAlpha = pAlpha;
  if (UiImage* cover = blackScreen.Get()) cover->SetAlpha(pAlpha);
}

void UIManager::FadeBlackScreen(std::function<void()> pCallback) {
  Record("FadeBlackScreen", "[]");
  SetBlackAlpha(0);
  SetShown(blackScreen, true);
  // Both halves are bound to the manager, which holds the cover's opacity.
  auto get = [this] { return _blackScreenAlpha; };
  auto set = [this](float v) { SetBlackAlpha(v); };
  Tweens::Current()
      .To({&_blackScreenAlpha, *this}, get, set, 1.0f, kBlackScreenFade)
      .OnComplete([this, get, set, callback = std::move(pCallback)] {
        // The callback may end this manager; the second half is only made while it is still there.
        Ref<UIManager> self(this);
        if (callback) callback();
        if (!self) return;
        Tweens::Current()
            .To({&_blackScreenAlpha, *this}, get, set, 0.0f, kBlackScreenFade)
            .SetDelay(kBlackScreenFade)
            .OnComplete([this] { SetShown(blackScreen, false); });
      });
}

void UIManager::FlashRedScreen() {
  Record("FlashRedScreen", "[]");
  UiImage* flash = redScreen.Get();
  if (!flash) return;
  flash->SetAlpha(0);
  flash->object().SetActive(true);
  Ref<UiImage> image(flash);
  FadeImageTo(flash, 0.5f, 0.2f).SetLoops(2, LoopType::Yoyo).OnComplete([image] { SetShown(image, false); });
}

// ---- settings and popups

void UIManager::UpdateMuteToggle(bool pMute) {
  _muteToggleOn = !pMute;
  Record("UpdateMuteToggle", Args({Bool(pMute)}));
  // The toggle must have woken to find its image.
  if (SceneObject* title = titleScreen.Get(); title && !title->activeSelf()) title->SetActive(true);
  if (JuicyToggle* t = muteToggle.Get()) t->Toggle(!pMute);
}

void UIManager::UpdateHapticsToggle(bool pHaptics) {
  _hapticsToggleOn = pHaptics;
  Record("UpdateHapticsToggle", Args({Bool(pHaptics)}));
  if (SceneObject* title = titleScreen.Get(); title && !title->activeSelf()) title->SetActive(true);
  if (JuicyToggle* t = hapticsToggle.Get()) t->Toggle(pHaptics);
}

void UIManager::UpdateMusicToggle(bool pMute) {
  _musicToggleOn = !pMute;
  Record("UpdateMusicToggle", Args({Bool(pMute)}));
  if (SceneObject* title = titleScreen.Get(); title && !title->activeSelf()) title->SetActive(true);
  if (JuicyToggle* t = musicToggle.Get()) t->Toggle(!pMute);
}

void UIManager::OnBtnMusic() {
  if (GameManager* gm = GameManager::instance()) gm->ToggleMusic();
}

void UIManager::OnBtnMute() {
  if (GameManager* gm = GameManager::instance()) gm->ToggleMute();
}

void UIManager::OnBtnHaptics() {
  if (GameManager* gm = GameManager::instance()) gm->ToggleHaptics();
}

void UIManager::OnBtnGDPR() {
  Brellow::BrellowSDK::CrossPromo().ShowGdpr();
}

void UIManager::ShowRatingPopup() {
  _ratingPopupShown = true;
  Record("ShowRatingPopup", "[]");
  SetShown(ratingPopup, true);
}

void UIManager::CloseRatingPopup() {
  _ratingPopupShown = false;
  Record("CloseRatingPopup", "[]");
  SetShown(ratingPopup, false);
}

void UIManager::OnBtnRating() {
  Record("OnBtnRating", "[]");
  CloseRatingPopup();
  if (EasyReview* review = EasyReview::Instance()) review->Show();
}

// ---- tutorial

void UIManager::TutoStart() {
  _tuto = true;
  SetShown(titleScreen, false);
  SetShown(tutoScreen, true);
  if (_tutoStep >= 0 && _tutoStep < static_cast<int32_t>(tutoSteps.size()))
    SetShown(tutoSteps[_tutoStep], true);
}

void UIManager::TutoSwipeDone() {
  Record("TutoSwipeDone", "[]");
  if (_tuto && _tutoStep == 0) TutoNextStep();
}

void UIManager::TutoTapDone() {
  Record("TutoTapDone", "[]");
  if (_tuto && _tutoStep == 1) TutoNextStep();
}

void UIManager::TutoNextStep() {
  const int32_t old = _tutoStep;
  _tutoStep = old + 1;
  if (_tutoStep < static_cast<int32_t>(tutoSteps.size())) {
    SetShown(tutoSteps[old], false);
    SetShown(tutoSteps[_tutoStep], true);
    return;
  }
  _tuto = false;
  _tutoDone = true;
  Saved().SetInt(TUTO_DONE, 1);
  SetShown(tutoScreen, false);
  SetShown(inGameScreen, true);
}

// ---- the shops' frame

void UIManager::OpenShop() {
  Record("OpenShop", "[]");
  SetShown(ShopUI, true);
  if (Canvas* c = mainCanvas.Get()) c->SetOn(false);
  if (Canvas* c = inputCanvas.Get()) c->SetOn(false);
  if (Advertisement* ads = Advertisement::Instance(); ads && !_buildingShops) ads->HideBanner();
}

void UIManager::CloseShop() {
  Record("CloseShop", "[]");
  SetShown(ShopUI, false);
  if (Canvas* c = mainCanvas.Get()) c->SetOn(true);
  if (Canvas* c = inputCanvas.Get()) c->SetOn(true);
  if (Advertisement* ads = Advertisement::Instance(); ads && !_buildingShops) ads->ShowBanner(false);
}
