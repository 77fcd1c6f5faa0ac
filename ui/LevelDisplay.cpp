/*
 * Fills one level cell from a level, a color and a bonus flag. A reference that is not set skips
 * just its own part.
 */
#include "ui/LevelDisplay.h"

#include <string>

#include "engine//scene/SceneObject.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

using namespace engine;

void LevelDisplay::Reflect(Reflector& r) {
  r.Field("leveltxt", leveltxt);
  r.Field("fillImg", fillImg);
  r.Field("starImg", starImg);
}

void LevelDisplay::Setup(int32_t pLevel, Color pColor, bool pIsBonus) {
  if (pIsBonus) {
    if (Text* t = leveltxt.Get()) t->object().SetActive(false);
    if (SceneObject* star = starImg.Get()) star->SetActive(true);
  } else {
    if (Text* t = leveltxt.Get()) t->SetText(std::to_string(pLevel));
    if (SceneObject* star = starImg.Get()) star->SetActive(false);
  }
  // The tint applies to both kinds of cell, so it stays outside the branch.
  if (UiImage* fill = fillImg.Get()) fill->SetColor(pColor);
}
