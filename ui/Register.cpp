/*
 * Registers the screens' component types and the named operations that layouts can call. The
 * UIManager operations look up the scene's instance when they are called, not when they are
 * registered, so registration needs no scene. JuicyButton.Reset works on the call's target
 * instead.
 */
#include "ui/Register.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/BindingArgs.h"
#include "engine/ui/Bindings.h"
#include "ui/CharacterShop.h"
#include "ui/ClaimRVBtn.h"
#include "ui/DebugTool.h"
#include "ui/DropDownMenu.h"
#include "ui/EasyReview.h"
#include "ui/GameFeel.h"
#include "ui/JuicyButton.h"
#include "ui/LevelDisplay.h"
#include "ui/PageDots.h"
#include "ui/ProjectileShop.h"
#include "ui/RewardedButton.h"
#include "ui/SafeArea.h"
#include "ui/ScreenLayout.h"
#include "ui/ShopBtn.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {
/// Binds "UIManager.NAME" to an operation of the scene's screens without arguments.
void Bind(const char* pName, void (UIManager::*pOperation)()) {
  // The lambda keeps pName as a bare pointer, so the name must outlive the binding, as a string
  // literal does.
  Bindings::Current().Register(
      std::string("UIManager.") + pName,
      [pName, pOperation](const BindingCall&) {
        if (UIManager* ui = UIManager::instance())
          (ui->*pOperation)();
        else
          Log::Warning(std::string("UIManager.") + pName + ": no screens in the scene");
      },
      0);
}
}  // namespace

void RegisterScreens() {
  RegisterComponent<UIManager>("UIManager");
  RegisterComponent<LevelDisplay>("LevelDisplay");
  RegisterComponent<ClaimRVBtn>("ClaimRVBtn");
  RegisterComponent<ScreenLayout>("ScreenLayout");
  RegisterComponent<ShopBtn>("ShopBtn");
  RegisterComponent<UIProjectileBtn>("UIProjectileBtn");
  RegisterComponent<UIProjectileShopPage>("UIProjectileShopPage");
  RegisterComponent<UICharacterBtn>("UICharacterBtn");
  RegisterComponent<UICharacterShopPage>("UICharacterShopPage");
  RegisterJuicyButtons();
  RegisterDropDownMenu();
  RegisterPageDots();
  RegisterSafeArea();
  RegisterRewardedButtons();
  RegisterEasyReview();
  RegisterDebugTool();
  RegisterGameFeel();

  // Bind takes only void methods without parameters; operations that need an argument are
  // registered by hand further down.
  Bind("OnBtnMute", &UIManager::OnBtnMute);
  Bind("OnBtnMusic", &UIManager::OnBtnMusic);
  Bind("OnBtnHaptics", &UIManager::OnBtnHaptics);
  Bind("OnBtnGDPR", &UIManager::OnBtnGDPR);
  Bind("OnBtnRating", &UIManager::OnBtnRating);
  Bind("ShowRatingPopup", &UIManager::ShowRatingPopup);
  Bind("CloseRatingPopup", &UIManager::CloseRatingPopup);
  Bind("FlashRedScreen", &UIManager::FlashRedScreen);
  Bind("OpenProjectileShop", &UIManager::OpenProjectileShop);
  Bind("CloseProjectileShop", &UIManager::CloseProjectileShop);
  Bind("OpenCharacterShop", &UIManager::OpenCharacterShop);
  Bind("CloseCharacterShop", &UIManager::CloseCharacterShop);
  Bind("PauseTapTimingPointer", &UIManager::PauseTapTimingPointer);
  Bind("ResumeTapTimingPointer", &UIManager::ResumeTapTimingPointer);
  // Registered by hand because FadeBlackScreen takes an argument, here null, which does not fit
  // Bind's method type. Without screens in the scene it does nothing and logs no warning.
  Bindings::Current().Register(
      "UIManager.FadeBlackScreen",
      [](const BindingCall&) {
        if (UIManager* ui = UIManager::instance()) ui->FadeBlackScreen(nullptr);
      },
      0);
  Bindings::Current().Register("UIManager.SetLevelDisplays", [](const BindingCall& pCall) {
    // The single argument is read as an integer with the range 1 to kInt32Max. If the check fails,
    // the displays stay as they are and UIManager is not looked up.
    int32_t level = 1;
    if (!BindingArgs("UIManager.SetLevelDisplays", pCall.args, 1).Int(0, "level", 1, kInt32Max, level).ok())
      return;
    UIManager* ui = UIManager::instance();
    if (!ui) {
      Log::Warning("UIManager.SetLevelDisplays: no screens in the scene");
      return;
    }
    ui->SetLevelDisplays(level);
  });
  // Shows a button that hid itself after its press (the control raising the event, or its target).
  Bindings::Current().Register(
      "JuicyButton.Reset",
      [](const BindingCall& pCall) {
        // A call without a target ends like one whose target lacks the component: with a warning
        // and no change.
        JuicyButton* b = pCall.target ? pCall.target->GetComponent<JuicyButton>() : nullptr;
        if (b)
          b->Reset();
        else
          Log::Warning("JuicyButton.Reset: the target has no juicy button");
      },
      0);
}
