/*
 * Runs the end-of-level screen from fade-in to claim. Show() prepares the controls and starts the
 * fade, whose completion starts the pointer's swing. At each step of the swing the pointer's angle
 * becomes a multiplier, which goes to the labels and to LevelManager. A claim ends the swing and
 * asks LevelManager to pay, and Reset() clears what is still running before the next level.
 */
#include "ui/EndOfLevelScreen.h"

#include <cmath>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "game/flow/Utils.h"
#include "game/levels/LevelManager.h"
#include "ui/Hud.h"
#include "ui/ScreenParts.h"
#include "ui/UiTrace.h"

using namespace engine;

void EndOfLevelScreen::Reflect(Reflector& r) {
  r.Field("levelCompleteScreen", levelCompleteScreen);
  r.Field("pointerMaxRotation", pointerMaxRotation);
  r.Field("gainedCoinTxt", gainedCoinTxt);
  r.Field("claimBtn", claimBtn);
  r.Field("noThxBtn", noThxBtn);
  r.Field("afterRVBtn", afterRVBtn);
  r.Field("claimBtnMultiplicatorTxt", claimBtnMultiplicatorTxt);
  r.Field("afterRVBtnMultiplicatorTxt", afterRVBtnMultiplicatorTxt);
  r.Field("tapTimingPointerImg", tapTimingPointerImg);
}

void EndOfLevelScreen::Setup() {
  // Writes the labels but leaves _multiplier at 0, so the first swing step writes them again.
  ShowMultiplierTexts(kLowestMultiplier);
}

void EndOfLevelScreen::Show() {
  FadeGroup* group = levelCompleteScreen.Get();
  if (group) {
    // Made inert and invisible before it is activated, so the screen neither flashes up nor takes
    // a press ahead of the fade.
    group->SetInteractable(false);
    group->SetAlpha(0);
    group->object().SetActive(true);
  }
  screen::SetShown(claimBtn, true);
  screen::SetShown(noThxBtn, true);
  screen::SetShown(afterRVBtn, false);
  if (SceneObject* pointer = tapTimingPointerImg.Get()) pointer->node().SetEulerAngles(-pointerMaxRotation);
  if (!group) return;
  // The callback holds a raw pointer to this screen and checks the owner's handle first, so the
  // screen must live at least as long as its owner.
  screen::FadeGroupTo(group, 1, 0.75f, 1.5f).OnComplete([owner = Ref<Component>(&_owner), this] {
    if (!owner) return;
    if (FadeGroup* s = levelCompleteScreen.Get()) s->SetInteractable(true);
    _hud.HideAfterFade();
    StartPointerSwing();
  });
}

// Swings from the angle Show() left, the negated maximum. With a maximum of 40 one pass covers 80
// degrees in 1 second, and the yoyo loop then runs it backwards, without end.
void EndOfLevelScreen::StartPointerSwing() {
  SceneObject* pointer = tapTimingPointerImg.Get();
  if (!pointer) return;
  // Bound to the owner, whose screen's step callback reads the multiplier; the pointer through its handle.
  Tweens::Current()
      .ToEuler(
          {&pointer->node(), _owner},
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

// Angles arrive as 0 to 360, so the negative half of the swing reads as large values and is folded
// back. With pMaxZ at 40, 352 becomes -8, then 8, giving 4; 320 becomes 40, giving 2; 15 gives 3.
// Exactly 8.5 still counts as 4 and exactly 23.5 as 3.
int32_t EndOfLevelScreen::MultiplierAt(float pZAngle, float pMaxZ) {
  float a = std::fabs(pZAngle);
  if (a > pMaxZ) a -= 360.0f;
  a = std::fabs(a);
  if (a > 23.5f) return kLowestMultiplier;
  if (a > 8.5f) return 3;
  return 4;
}

void EndOfLevelScreen::UpdateTapeTimingGameUI() {
  SceneObject* pointer = tapTimingPointerImg.Get();
  if (!pointer) return;
  const int32_t m = MultiplierAt(pointer->node().eulerAngles().z, pointerMaxRotation.z);
  // The labels are written when the multiplier changes, not at every step of the swing.
  if (m != _multiplier) ShowMultiplierTexts(m);
  _multiplier = m;
  // Sent at every step, even when the labels are left alone, so LevelManager holds the value under
  // the pointer when a claim comes.
  if (LevelManager* levels = LevelManager::instance()) levels->UpdateMultiplicator(m);
}

void EndOfLevelScreen::ShowMultiplierTexts(int32_t pMultiplier) {
  Strings& strings = Strings::Current();
  const std::string m = std::to_string(pMultiplier);
  if (Text* t = claimBtnMultiplicatorTxt.Get())
    t->SetText(FormatText(strings.Get("levelComplete.claimMultiplier"), {m}));
  if (Text* t = afterRVBtnMultiplicatorTxt.Get()) {
    t->SetText(FormatText(strings.Get("levelComplete.bonusMultiplier"), {m}));
  }
}

void EndOfLevelScreen::UpdateGainedCoins(int32_t pValue) {
  _gainedCoins = pValue;
  TraceUiInt("UpdateGainedCoins", pValue);
  if (Text* t = gainedCoinTxt.Get())
    t->SetText(FormatText(Strings::Current().Get("levelComplete.won"), {std::to_string(pValue)}));
}

void EndOfLevelScreen::PauseTapTimingPointer() {
  TraceUi("PauseTapTimingPointer");
  // Finds the swing by the node it was started on; StartPointerSwing() must keep using that node
  // as its target.
  if (SceneObject* pointer = tapTimingPointerImg.Get()) Tweens::Current().Pause(&pointer->node());
}

void EndOfLevelScreen::ResumeTapTimingPointer() {
  TraceUi("ResumeTapTimingPointer");
  if (SceneObject* pointer = tapTimingPointerImg.Get()) Tweens::Current().Play(&pointer->node());
}

void EndOfLevelScreen::OnBtnClaim() {
  TraceUi("OnBtnClaim");
  screen::SetShown(claimBtn, false);
  screen::SetShown(noThxBtn, false);
  screen::SetShown(afterRVBtn, true);
  // The swing is endless: it stops where it was paused.
  if (SceneObject* pointer = tapTimingPointerImg.Get()) Utils::ResetTween(&pointer->node());
  // No multiplier is passed along; the last one sent came from the swing's final step, which is
  // why the swing is stopped first.
  if (LevelManager* levels = LevelManager::instance()) levels->ClaimMultipliedCoins();
}

void EndOfLevelScreen::Reset() {
  // A level may end before its end-of-level fade is through (the debug panel's level jump): that fade
  // and its completion belong to it, and must not hide the next level's HUD or swing the pointer over it.
  if (FadeGroup* group = levelCompleteScreen.Get()) Tweens::Current().Kill(group);
  // The pointer stays at the angle where it stopped until Show() turns it back to the start.
  if (SceneObject* pointer = tapTimingPointerImg.Get()) Utils::ResetTween(&pointer->node());
}
