/*
 * Steps a first-time player through the tutorial nodes. Setup must run before Title, which starts
 * the tutorial or does nothing if it was done; then SwipeDone and TapDone each advance their own
 * step through NextStep.
 */
#include "ui/Tutorial.h"

#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/flow/Saved.h"
#include "ui/ScreenParts.h"
#include "ui/UiTrace.h"

using namespace engine;

void Tutorial::Reflect(Reflector& r) {
  r.Field("tutoScreen", tutoScreen);
  r.Field("tutoSteps", tutoSteps);
}

void Tutorial::Setup() {
  _tutoDone = Saved().Has(kDoneKey);
}

void Tutorial::Title(const Ref<SceneObject>& pTitleScreen) {
  if (_tutoDone) return;
  _tuto = true;
  screen::SetShown(pTitleScreen, false);
  screen::SetShown(tutoScreen, true);
  // The step is kept between calls, so a later title resumes at the step reached.
  if (_tutoStep >= 0 && _tutoStep < static_cast<int32_t>(tutoSteps.size()))
    screen::SetShown(tutoSteps[_tutoStep], true);
}

bool Tutorial::SwipeDone() {
  TraceUi("TutoSwipeDone");
  return _tuto && _tutoStep == 0 && NextStep();
}

bool Tutorial::TapDone() {
  TraceUi("TutoTapDone");
  return _tuto && _tutoStep == 1 && NextStep();
}

// With two steps, the drag moves 0 to 1 and returns false; the tap moves 1 to 2, past the end, so
// the key is stored and true returned.
bool Tutorial::NextStep() {
  const int32_t old = _tutoStep;
  _tutoStep = old + 1;
  if (_tutoStep < static_cast<int32_t>(tutoSteps.size())) {
    screen::SetShown(tutoSteps[old], false);
    screen::SetShown(tutoSteps[_tutoStep], true);
    return false;
  }
  _tuto = false;
  _tutoDone = true;
  Saved().SetInt(kDoneKey, 1);
  screen::SetShown(tutoScreen, false);
  return true;
}
