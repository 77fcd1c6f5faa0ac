#pragma once
// The HUD over play: the coin counter, the level strip, the progress gauge and the remaining-props
// counter, all in the fade group `inGameScreen`. It shows what the level manager hands it.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Object.h"

namespace engine {
class FadeGroup;
class Reflector;
class Slider;
class Text;
class UiImage;
class World;
}  // namespace engine
class LevelDisplay;

class Hud {
 public:
  /// The gauge's movement to a new value.
  static constexpr float kGaugeSeconds = 0.25f;
  /// Share of the level from which the remaining-props counter shows.
  static constexpr float kRemainingShownFrom = 0.65f;

  // ---- set in the layout
  engine::Ref<engine::FadeGroup> inGameScreen;
  engine::Ref<engine::Text> coinTxt;
  engine::Ref<LevelDisplay> sampleLevelDisplay;
  bool addBonusLevelDisplay = true;
  int32_t levelDisplayCount = 5;
  engine::Color levelDisplayBaseColor{0.85f, 0.87f, 0.92f, 1};
  engine::Color levelDisplaySelectedColor{1.0f, 0.78f, 0.18f, 1};
  engine::Color levelDisplayCompletedColor{0.36f, 0.8f, 0.42f, 1};
  engine::Ref<engine::Slider> progressionJaugeSlider;
  engine::Ref<engine::UiImage> progressionJaugeFill;
  engine::Color progressionJaugeBaseColor{1.0f, 0.62f, 0.15f, 1};
  engine::Color progressionJaugeCompleteColor{0.36f, 0.85f, 0.4f, 1};
  engine::Ref<engine::Text> objectRemainingTxt;

  void Reflect(engine::Reflector& r);
  /// Builds the level strip: `levelDisplayCount` copies of the template cell (and the bonus cell)
  /// beside it, in order; the template goes. Writes the remaining counter in the language shown.
  void Setup(engine::World& pWorld);

  /// Redraws the level strip for the 1-based level number (during a bonus level: the normal level
  /// before it); the bonus cell is current only when the level manager has a bonus level active.
  void SetLevelDisplays(int32_t pCurrentLevel);
  /// Moves the gauge to `pFillAmount` over 0.25 s (a previous movement jumps to its end); from 0.65
  /// on the remaining-props counter shows until the next reset.
  void UpdateProgressionJauge(float pFillAmount);
  /// The remaining-props counter shows max(0, `pObjectsLeft`).
  void UpdateRemaingObjects(int32_t pObjectsLeft);
  /// The HUD's coin counter shows `pAmount`.
  void UpdateCoins(int32_t pAmount);

  /// Shows the HUD (its node).
  void Show();
  /// The level is won: the gauge turns to its complete colour.
  void LevelComplete();
  /// Fades the HUD out over `pSeconds` after `pDelay` (it stays shown, transparent).
  void FadeOut(float pSeconds, float pDelay);
  /// Hides the faded HUD and gives it back its opacity, ready for the next level.
  void HideAfterFade();
  /// Behind the black cover between levels: no fade left running, the gauge empty in its base colour,
  /// the remaining counter hidden.
  void Reset();

  // ---- what the HUD was last asked to show
  int32_t coins() const { return _coins; }
  int32_t levelDisplay() const { return _levelDisplay; }
  float progressionJauge() const { return _progressionJauge; }
  int32_t remainingObjects() const { return _remainingObjects; }
  bool remainingObjectsShown() const { return _remainingObjectsShown; }
  const std::vector<engine::Ref<LevelDisplay>>& levelDisplays() const { return _levelDisplays; }

 private:
  void ShowRemainingText();

  std::vector<engine::Ref<LevelDisplay>> _levelDisplays;
  int32_t _coins = 0;
  int32_t _levelDisplay = 0;
  float _progressionJauge = 0;
  int32_t _remainingObjects = 0;
  bool _remainingObjectsShown = false;
};
