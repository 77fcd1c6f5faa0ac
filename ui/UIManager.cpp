/*
 * Switches the game's screens as the game manager announces each state, and passes the rest to the
 * HUD, end-of-level, tutorial, rating and shop objects it holds. Awake claims the single instance
 * and prepares those parts; Start then subscribes to the game's events and builds both shops. The
 * input layer is shared state: game over, level completion and an open shop turn it off, while the
 * title and a closing shop turn it on. Fades finish later through tween callbacks, so Reset has to
 * stop what a finished level left running.
 */
#include "ui/UIManager.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneSingleton.h"
#include "services/Advertisement.h"
#include "services/BrellowSDK.h"
#include "ui/JuicyButton.h"
#include "ui/ScreenParts.h"
#include "ui/UiTrace.h"

using namespace engine;
using BrellowTools::NiloManager::Advertisement;
using screen::SetShown;

// The parts reflect into the same component as the manager, so field names must be unique across
// all of them.
void UIManager::Reflect(Reflector& r) {
  r.Field("loadingScreen", loadingScreen);
  r.Field("titleScreen", titleScreen);
  r.Field("gameoverScreen", gameoverScreen);
  r.Field("mainCanvas", mainCanvas);
  r.Field("inputCanvas", inputCanvas);
  r.Field("blackScreen", blackScreen);
  r.Field("redScreen", redScreen);
  r.Field("loadingJaugeFill", loadingJaugeFill);
  r.Field("muteToggle", muteToggle);
  r.Field("hapticsToggle", hapticsToggle);
  r.Field("musicToggle", musicToggle);
  r.Field("ShopUI", ShopUI);
  r.Field("shopCoinTxt", shopCoinTxt);
  _hud.Reflect(r);
  _endOfLevel.Reflect(r);
  _tutorial.Reflect(r);
  _ratingPopup.Reflect(r);
  _projectileShop.Reflect(r);
  _characterShop.Reflect(r);
}

void UIManager::Awake() {
  // A manager that does not get the instance stops here, and Start checks the instance again, so
  // it neither subscribes nor builds shops.
  if (!InitSingleton(*this, _instance)) return;
  Screens::Install(*this);
  _tutorial.Setup();
  _hud.Setup(object().world());
  // The texts the screens write, in the language shown, before anything changes them.
  _endOfLevel.Setup();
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
  // Each build opens and closes its shop through OpenShop and CloseShop, so the flag has to span
  // both builds. A completed build also leaves the main and input layers on.
  _buildingShops = true;
  SetupProjectileShop();
  SetupCharacterShop();
  _buildingShops = false;
}

void UIManager::OnDestroy() {
  Screens::Uninstall(*this);
  ReleaseSingleton(*this, _instance);
}

// ---- screens per game state

void UIManager::Loading() {
  SetShown(loadingScreen, true);
  SetShown(titleScreen, false);
  // The gauge runs on time alone: it fills evenly over 20 s, whatever the loading has reached.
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
  _hud.Show();
  if (Canvas* input = inputCanvas.Get()) input->SetOn(true);
  SetShown(loadingScreen, false);
  SetShown(_endOfLevel.levelCompleteScreen, false);
  SetShown(gameoverScreen, false);
  // Comes last because a tutorial that starts hides the title screen shown above.
  _tutorial.Title(titleScreen);
}

void UIManager::Play() {
  SetShown(titleScreen, false);
}

void UIManager::Gameover() {
  if (Canvas* input = inputCanvas.Get()) input->SetOn(false);
  _hud.FadeOut(1.0f, 0);
  FadeGroup* group = gameoverScreen.Get();
  if (!group) return;
  // The screen ignores presses until its fade completes, so none can land on a control that is
  // still appearing.
  group->SetInteractable(false);
  group->SetAlpha(0);
  group->object().SetActive(true);
  // Its way out (Retry) hid itself after the last game over's press: every game over offers it again.
  std::vector<JuicyButton*> controls;
  // Inactive buttons are included, since one that hid itself would otherwise be missed.
  group->object().GetComponentsInChildren<JuicyButton>(controls, true);
  for (JuicyButton* control : controls) control->Reset();
  // The callback holds a reference instead of the bare pointer because the manager may be gone by
  // the time the fade ends.
  screen::FadeGroupTo(group, 1, 1.0f, 1.5f).OnComplete([self = Ref<UIManager>(this)] {
    UIManager* me = self.Get();
    if (!me) return;
    if (FadeGroup* s = me->gameoverScreen.Get()) s->SetInteractable(true);
    me->_hud.HideAfterFade();
  });
}

void UIManager::LevelComplete() {
  // No further tap reaches the game.
  if (Canvas* input = inputCanvas.Get()) input->SetOn(false);
  _hud.LevelComplete();
  _hud.FadeOut(0.75f, 0.75f);
  _endOfLevel.Show();
}

void UIManager::Reset() {
  // A level may end before its game-over fade is through (the debug panel's level jump): that fade
  // and its completion belong to it, like the end-of-level screen's and the HUD's.
  if (FadeGroup* group = gameoverScreen.Get()) Tweens::Current().Kill(group);
  // The parts are reset after the fade is stopped. A late completion would otherwise call
  // HideAfterFade on a HUD already prepared for the next level.
  _endOfLevel.Reset();
  _hud.Reset();
}

// ---- coins

void UIManager::UpdateCoins(int32_t pAmount) {
  TraceUiInt("UpdateCoins", pAmount);
  _hud.UpdateCoins(pAmount);
  if (Text* t = shopCoinTxt.Get()) t->SetText(std::to_string(pAmount));
}

// ---- covers

void UIManager::SetBlackAlpha(float pAlpha) {
  // The opacity is held here as well as on the cover, and the fade reads this copy.
  // FadeBlackScreen therefore still runs and calls its callback when the layout has no cover.
  _blackScreenAlpha = pAlpha;
  if (UiImage* cover = blackScreen.Get()) cover->SetAlpha(pAlpha);
}

// The cover is black at 0.25 s, when the callback runs, stays black until 0.5 s and is clear and
// hidden at 0.75 s. Work that must not be seen belongs in the callback, not after this call, which
// returns while the cover is still clear.
void UIManager::FadeBlackScreen(std::function<void()> pCallback) {
  TraceUi("FadeBlackScreen");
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
  TraceUi("FlashRedScreen");
  UiImage* flash = redScreen.Get();
  if (!flash) return;
  flash->SetAlpha(0);
  flash->object().SetActive(true);
  Ref<UiImage> image(flash);
  // The two yoyo loops are one rise to 0.5 and one fall back, 0.2 s each, so the image is hidden
  // after 0.4 s.
  screen::FadeImageTo(flash, 0.5f, 0.2f).SetLoops(2, LoopType::Yoyo).OnComplete([image] {
    SetShown(image, false);
  });
}

// ---- settings

void UIManager::ShowTitleForToggles() {
  // The toggles must have woken to find their images.
  if (SceneObject* title = titleScreen.Get(); title && !title->activeSelf()) title->SetActive(true);
}

// The argument says muted while the toggle says sound on, so the value is inverted: true turns the
// toggle off. The wanted state is recorded even when the layout has no toggle.
void UIManager::UpdateMuteToggle(bool pMute) {
  _muteToggleOn = !pMute;
  TraceUiBool("UpdateMuteToggle", pMute);
  // Has to come before Toggle. The title screen is not hidden again here.
  ShowTitleForToggles();
  if (JuicyToggle* t = muteToggle.Get()) t->Toggle(!pMute);
}

// Passed on as it is, unlike the mute and music values, because true already means on.
void UIManager::UpdateHapticsToggle(bool pHaptics) {
  _hapticsToggleOn = pHaptics;
  TraceUiBool("UpdateHapticsToggle", pHaptics);
  ShowTitleForToggles();
  if (JuicyToggle* t = hapticsToggle.Get()) t->Toggle(pHaptics);
}

void UIManager::UpdateMusicToggle(bool pMute) {
  _musicToggleOn = !pMute;
  TraceUiBool("UpdateMusicToggle", pMute);
  ShowTitleForToggles();
  if (JuicyToggle* t = musicToggle.Get()) t->Toggle(!pMute);
}

// The press only asks the game manager for the change. The toggle's picture is set by
// UpdateMusicToggle, not here; the mute and haptics presses work the same way.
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

// ---- the tutorial

void UIManager::TutoSwipeDone() {
  // False covers both a drag nobody waited for and a move to the next step, so the HUD is shown
  // only when the tutorial has ended.
  if (_tutorial.SwipeDone()) _hud.Show();
}

void UIManager::TutoTapDone() {
  if (_tutorial.TapDone()) _hud.Show();
}

// ---- the shops' frame

void UIManager::OpenShop() {
  TraceUi("OpenShop");
  SetShown(ShopUI, true);
  if (Canvas* c = mainCanvas.Get()) c->SetOn(false);
  if (Canvas* c = inputCanvas.Get()) c->SetOn(false);
  // The advertisement service may be absent, in which case the shop opens without touching the
  // banner.
  if (Advertisement* ads = Advertisement::Instance(); ads && !_buildingShops) ads->HideBanner();
}

// Both layers are turned on whatever their state was before the shop opened, so a caller that
// needs input off must turn it off again afterwards.
void UIManager::CloseShop() {
  TraceUi("CloseShop");
  SetShown(ShopUI, false);
  if (Canvas* c = mainCanvas.Get()) c->SetOn(true);
  if (Canvas* c = inputCanvas.Get()) c->SetOn(true);
  if (Advertisement* ads = Advertisement::Instance(); ads && !_buildingShops) ads->ShowBanner(false);
}
