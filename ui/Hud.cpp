/*
 * Writes the figures it is handed into the HUD's texts, slider and level cells, and keeps the
 * latest ones for the getters. Setup comes first, since SetLevelDisplays has no cells to fill
 * before it. At the end of a level the fade goes through FadeOut and then HideAfterFade, and Reset
 * clears the gauge and hides the remaining counter for the next one. Layout references are looked
 * up at each use, and an empty one is passed over.
 */
#include "ui/Hud.h"

#include <algorithm>
#include <string>

#include "engine/core/Saturating.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/flow/Utils.h"
#include "game/levels/LevelManager.h"
#include "ui/LevelDisplay.h"
#include "ui/ScreenParts.h"
#include "ui/UiTrace.h"

using namespace engine;

void Hud::Reflect(Reflector& r) {
  r.Field("inGameScreen", inGameScreen);
  r.Field("coinTxt", coinTxt);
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
}

void Hud::Setup(World& pWorld) {
  if (LevelDisplay* sample = sampleLevelDisplay.Get()) {
    Node* parent = sample->object().node().parent();
    const int32_t cells = levelDisplayCount + (addBonusLevelDisplay ? 1 : 0);
    for (int32_t i = 0; i < cells; ++i) {
      SceneObject* copy = pWorld.Instantiate(sample->object(), parent);
      // A copy that fails is left out, so the strip can be shorter than asked; SetLevelDisplays
      // goes by its real length.
      if (!copy) continue;
      copy->SetName("Level" + std::to_string(i));
      _levelDisplays.emplace_back(copy->GetComponent<LevelDisplay>());
    }
    pWorld.Destroy(&sample->object());
  }
  ShowRemainingText();
}

void Hud::SetLevelDisplays(int32_t pCurrentLevel) {
  _levelDisplay = pCurrentLevel;
  TraceUiInt("SetLevelDisplays", pCurrentLevel);
  const int32_t n = static_cast<int32_t>(_levelDisplays.size());
  const int32_t c = levelDisplayCount;
  // A count below 1 would make the modulo below divide by zero.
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
  // The second modulo brings a negative remainder into 0..c-1: with c = 5, level -2 gives 3, not
  // -2.
  const int32_t p = static_cast<int32_t>(((l % c) + c) % c);
  // The current level sits in cell p - 1. With 5 cells and a bonus cell, level 7 gives p = 2: cell
  // 0 shows 6, cell 1 shows 7 as current, and cells 2 to 4 show 8 to 10.
  if (p != 0) {
    cell(p - 1, l, levelDisplaySelectedColor, false);
    for (int32_t j = p - 2; j >= 0; --j) cell(j, l - (p - 1 - j), levelDisplayCompletedColor, false);
    for (int32_t j = p; j < n; ++j) cell(j, l + (j - p + 1), levelDisplayBaseColor, false);
    // Runs after the loop above, which has just put a number in the last cell too.
    if (bonusCell) cell(n - 1, 0, levelDisplayBaseColor, true);
    return;
  }
  // Here the level closes its group, so no upcoming numbers are left. With c = 5, level 10 fills
  // cells 0 to 4 with 6 to 10; while the bonus level runs, the star becomes current and 10 turns
  // to completed.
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

void Hud::UpdateProgressionJauge(float pFillAmount) {
  _progressionJauge = pFillAmount;
  TraceUiNumber("UpdateProgressionJauge", pFillAmount);
  if (Slider* gauge = progressionJaugeSlider.Get()) {
    // A movement still running jumps to its end first.
    Utils::ResetTween(gauge);
    Tweens::Current().To(
        {gauge, *gauge}, [gauge] { return gauge->GetValue(); }, [gauge](float v) { gauge->SetValue(v); },
        pFillAmount, kGaugeSeconds);
  }
  // This goes one way: a later, smaller fill does not hide the counter again.
  if (pFillAmount >= kRemainingShownFrom) {
    _remainingObjectsShown = true;
    screen::SetShown(objectRemainingTxt, true);
  }
}

void Hud::UpdateRemaingObjects(int32_t pObjectsLeft) {
  _remainingObjects = std::max(0, pObjectsLeft);
  TraceUiInt("UpdateRemaingObjects", pObjectsLeft);
  ShowRemainingText();
}

void Hud::ShowRemainingText() {
  if (Text* t = objectRemainingTxt.Get()) {
    // Written into the text's own string: the counter changes with every break.
    FormatTextInto(t->text, Strings::Current().Get("hud.remaining"), {std::to_string(_remainingObjects)});
  }
}

void Hud::UpdateCoins(int32_t pAmount) {
  _coins = pAmount;
  if (Text* t = coinTxt.Get()) t->SetText(std::to_string(pAmount));
}

void Hud::Show() {
  screen::SetShown(inGameScreen, true);
}

void Hud::LevelComplete() {
  if (UiImage* fill = progressionJaugeFill.Get()) fill->SetColor(progressionJaugeCompleteColor);
}

void Hud::FadeOut(float pSeconds, float pDelay) {
  if (FadeGroup* hud = inGameScreen.Get()) screen::FadeGroupTo(hud, 0, pSeconds, pDelay);
}

void Hud::HideAfterFade() {
  if (FadeGroup* hud = inGameScreen.Get()) {
    // Hidden first, so the return to full opacity is not seen.
    hud->object().SetActive(false);
    hud->SetAlpha(1);
  }
}

void Hud::Reset() {
  if (FadeGroup* hud = inGameScreen.Get()) {
    // Tweens are killed before the values are set; one still running would write over them on its
    // next step.
    Tweens::Current().Kill(hud);
    hud->SetAlpha(1);
  }
  if (Slider* gauge = progressionJaugeSlider.Get()) {
    Tweens::Current().Kill(gauge);
    gauge->SetValue(0);
  }
  if (UiImage* fill = progressionJaugeFill.Get()) fill->SetColor(progressionJaugeBaseColor);
  screen::SetShown(objectRemainingTxt, false);
  _remainingObjectsShown = false;
}
