#pragma once
// One cell of the HUD's level strip: a tinted background with either the level number or, in the
// bonus cell, a star.
#include <cstdint>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class SceneObject;
class Text;
class UiImage;
}  // namespace engine

class LevelDisplay : public engine::Component {
 public:
  engine::Ref<engine::Text> leveltxt;
  engine::Ref<engine::UiImage> fillImg;
  engine::Ref<engine::SceneObject> starImg;

  void Reflect(engine::Reflector& r) override;
  /// With `pIsBonus`: hides the number and shows the star. Otherwise writes `pLevel` and hides the
  /// star (the number is never shown again here: only the bonus cell hides it). Tints the cell.
  void Setup(int32_t pLevel, engine::Color pColor, bool pIsBonus);
};
