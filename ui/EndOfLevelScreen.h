#pragma once
// The end-of-level screen: the coins won, the multiplier pointer swinging over its bands (x2, x3, x4
// from the edges to the centre) and the claim, no-thanks and after-claim controls. It fades in over
// the HUD once the level is won; a claim watched to the end stops the pointer and pays the coins of
// the band it stopped in.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {
class Component;
class FadeGroup;
class Reflector;
class SceneObject;
class Text;
}  // namespace engine
class Hud;

class EndOfLevelScreen {
 public:
  /// The multiplier at the pointer's widest swing: what the claim texts show before it moves.
  static constexpr int32_t kLowestMultiplier = 2;

  // ---- set in the layout
  engine::Ref<engine::FadeGroup> levelCompleteScreen;
  /// End angles (degrees) of the pointer's swing, which runs between their negation and them.
  engine::Vec3 pointerMaxRotation{0, 0, 40};
  engine::Ref<engine::Text> gainedCoinTxt;
  engine::Ref<engine::SceneObject> claimBtn;
  engine::Ref<engine::SceneObject> noThxBtn;
  engine::Ref<engine::SceneObject> afterRVBtn;
  engine::Ref<engine::Text> claimBtnMultiplicatorTxt;
  engine::Ref<engine::Text> afterRVBtnMultiplicatorTxt;
  engine::Ref<engine::SceneObject> tapTimingPointerImg;

  /// `pOwner` is the component the screen's tweens are bound to; `pHud` (the owner's too) is hidden
  /// once the screen is in.
  EndOfLevelScreen(engine::Component& pOwner, Hud& pHud) : _owner(pOwner), _hud(pHud) {}
  EndOfLevelScreen(const EndOfLevelScreen&) = delete;
  EndOfLevelScreen& operator=(const EndOfLevelScreen&) = delete;

  void Reflect(engine::Reflector& r);
  /// The multiplier labels in the language shown, before the pointer first moves.
  void Setup();

  /// The level is won: the screen, invisible and inert, with the claim and no-thanks controls and
  /// the pointer at its start, fades in after 1.5 s over 0.75 s; then it takes presses, the HUD is
  /// hidden and the pointer swings.
  void Show();
  /// The end-of-level screen shows "+{pValue}".
  void UpdateGainedCoins(int32_t pValue);
  /// Pause / resume every tween of the pointer (the multiplier freezes with it).
  void PauseTapTimingPointer();
  void ResumeTapTimingPointer();
  /// After a successful claim video: the after-claim control replaces claim and no-thanks, the
  /// pointer stops for good and the multiplied coins are paid.
  void OnBtnClaim();
  /// Between levels: the screen's fade (the next level's HUD is not its to hide) and the pointer stop.
  void Reset();

  /// The multiplier for a pointer whose world z angle is `pZAngle` (degrees, [0, 360)): x4 within
  /// 8.5 degrees of the centre, x3 within 23.5, else x2.
  static int32_t MultiplierAt(float pZAngle, float pMaxZ);

  int32_t gainedCoins() const { return _gainedCoins; }
  /// The multiplier last shown under the pointer (0 before the first swing step).
  int32_t multiplier() const { return _multiplier; }

 private:
  void StartPointerSwing();
  void UpdateTapeTimingGameUI();
  void ShowMultiplierTexts(int32_t pMultiplier);

  engine::Component& _owner;
  Hud& _hud;
  int32_t _gainedCoins = 0;
  int32_t _multiplier = 0;
};
