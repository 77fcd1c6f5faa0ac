#pragma once
// Reusable rewarded offers: a button that asks for a rewarded video and tells the layout the outcome
// (RewardedButton), its variant that changes its picture and spins while no video is ready
// (RewardedButtonSwitchSprite), and a yes/no offer whose "no" shows only after a delay
// (ButtonYesNoRewarded). All of them go through the ad policy's public interface.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutEvent.h"
#include "ui/RewardedAvailability.h"

namespace engine {
class Button;
class FadeGroup;
class UiImage;
}  // namespace engine

/// The layout event that carries a video's outcome (true: the reward was earned).
class ClickAfterRewardedEvent : public engine::LayoutEvent<bool> {};

class RewardedButton : public engine::Component {
 public:
  std::string rewardedPlacement = "Undefined";
  engine::LayoutEvent<> OnClickBeforeRewarded;
  ClickAfterRewardedEvent OnClickAfterRewarded;

  void Reflect(engine::Reflector& r) override;
  /// Shows the right state, announces the offer and follows the availability.
  void OnEnable() override;
  void OnDisable() override;
  /// Always invokes OnClickBeforeRewarded; then, with a video ready, shows it and hands the outcome
  /// to OnClickAfterRewarded.
  virtual void OnClick();

 protected:
  virtual void OnRewardedVideoAvailable() = 0;
  virtual void OnRewardedVideoNotAvailable() = 0;

 private:
  RewardedAvailability _offer;
};

enum class RotationDirections { Right = 0, Left = 1 };
inline constexpr std::string_view kRotationDirectionsNames[] = {"Right", "Left"};

class RewardedButtonSwitchSprite : public RewardedButton {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::UiImage> image;
  std::string spriteVideoAvailable;
  std::string spriteVideoNotAvailable;
  bool rotateVideoNotAvailable = false;
  float rotateSpeed = 1;
  int32_t rotateStep = 8;
  RotationDirections rotationDirection = RotationDirections::Right;
  engine::Ref<engine::UiImage> imageProgression;
  bool autoProgression = false;
  float autoProgressionDuration = 3;
  bool showProgression = false;

  void Reflect(engine::Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override;
  void ShowProgression();
  /// Shows the fill and empties it from 1 to 0 over `_duration` seconds, linearly.
  void StartProgression(float _duration);
  bool spinning() const { return rotateTweener.IsActive(); }

 protected:
  void OnRewardedVideoAvailable() override;
  void OnRewardedVideoNotAvailable() override;

 private:
  engine::TweenHandle rotateTweener;
  engine::TweenHandle progressionTween;
};

class ButtonYesNoRewarded : public engine::Component {
 public:
  engine::Ref<engine::FadeGroup> noButtonCanvasGroup;
  float noButtonDelay = 1;
  engine::LayoutEvent<> OnNo;
  engine::LayoutEvent<> OnYesBeforeRewarded;
  ClickAfterRewardedEvent OnYesAfterRewarded;

  void Reflect(engine::Reflector& r) override;
  /// The "no" control is invisible and inert for `noButtonDelay` s of real time, then fades in over
  /// 0.25 s and can be pressed at once.
  void OnEnable() override;
  void OnClickNo();
  void OnClickYesBeforeRewarded();
  void OnClickYesAfterRewarded(bool _value);
};

/// Registers the three components and their layout operations ("RewardedButton.OnClick", ...).
void RegisterRewardedButtons();
