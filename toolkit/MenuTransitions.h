#pragma once
// The menu system's reusable transitions: how a menu's body comes in and goes out. A transition is
// design-time data shared by any number of menus (a component on a node of the layout, referenced
// by the menus and the manager). Animated kinds run once per frame in real time on the menu
// manager: opacity is interpolated with its time fraction clamped to 0..1, positions and scales
// without clamping, so a curve that overshoots makes the motion overshoot.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Curve.h"

namespace BrellowTools::Menus {

class Menu;

class Transition : public engine::Component {
 public:
  /// Plays the transition on `menu` and calls `end` once it has ended (never when stopped).
  virtual void Play(Menu& menu, std::function<void()> end) = 0;
  /// Puts the menu's body in the start / end pose of the transition (stopping its running one).
  virtual void SetToFrom(Menu& menu) = 0;
  virtual void SetToTo(Menu& menu) = 0;
};

/// The body's opacity from `_fromAlpha` to `_toAlpha`.
class FadeTransition : public Transition {
 public:
  float _duration = 0.25f;
  float _fromAlpha = 0;
  float _toAlpha = 1;
  engine::Curve _curve;  ///< none when it has no keys
  void Reflect(engine::Reflector& r) override;
  void Play(Menu& menu, std::function<void()> end) override;
  void SetToFrom(Menu& menu) override;
  void SetToTo(Menu& menu) override;
};

/// The body's anchored position, in units of the body's own width and height.
class MoveTransition : public Transition {
 public:
  float _duration = 0.25f;
  engine::Curve _curve;
  engine::Vec2 _from{0, 0};
  engine::Vec2 _to{0, 0};
  void Reflect(engine::Reflector& r) override;
  void Play(Menu& menu, std::function<void()> end) override;
  void SetToFrom(Menu& menu) override;
  void SetToTo(Menu& menu) override;
};

/// The body node's scale.
class ScaleTransition : public Transition {
 public:
  float _duration = 0.25f;
  engine::Curve _curve;
  engine::Vec3 _from{0, 0, 0};
  engine::Vec3 _to{0, 0, 0};
  void Reflect(engine::Reflector& r) override;
  void Play(Menu& menu, std::function<void()> end) override;
  void SetToFrom(Menu& menu) override;
  void SetToTo(Menu& menu) override;
};

struct MoveFadeProperties {
  float FromAlpha = 0, ToAlpha = 1, FadeDelay = 0, FadeDuration = 0.25f;
  engine::Curve FadeCurve;
  float MoveDelay = 0, MoveDuration = 0.25f;
  engine::Curve MoveCurve;
  engine::Vec2 FromPosition{0, 0}, ToPosition{0, 0};
  float TotalDuration() const { return std::max(FadeDelay + FadeDuration, MoveDelay + MoveDuration); }
  void Reflect(engine::Reflector& r);
};

/// Opacity and position, each with its own delay and duration.
class MoveAndFadeTransition : public Transition {
 public:
  MoveFadeProperties _moveFadeProperties;
  void Reflect(engine::Reflector& r) override;
  void Play(Menu& menu, std::function<void()> end) override;
  void SetToFrom(Menu& menu) override;
  void SetToTo(Menu& menu) override;
};

struct PopProperties {
  float FromAlpha = 0, ToAlpha = 1, FadeDelay = 0, FadeDuration = 0.25f;
  engine::Curve FadeCurve;
  float ScaleDelay = 0, ScaleDuration = 0.25f;
  engine::Curve ScaleCurve;
  engine::Vec3 FromScale{0, 0, 0}, ToScale{1, 1, 1};
  float TotalDuration() const { return std::max(FadeDelay + FadeDuration, ScaleDelay + ScaleDuration); }
  void Reflect(engine::Reflector& r);
};

/// Opacity and scale, each with its own delay and duration.
class PopTransition : public Transition {
 public:
  PopProperties _popProperties;
  void Reflect(engine::Reflector& r) override;
  void Play(Menu& menu, std::function<void()> end) override;
  void SetToFrom(Menu& menu) override;
  void SetToTo(Menu& menu) override;
};

/// Only waits, in game time.
class WaitTransition : public Transition {
 public:
  float duration = 0.25f;
  void Reflect(engine::Reflector& r) override;
  void Play(Menu& menu, std::function<void()> end) override;
  void SetToFrom(Menu& menu) override;
  void SetToTo(Menu& menu) override;
};

enum class ParameterTypes { Float = 0, Int = 1, Bool = 2, Trigger = 3 };

/// Sets one parameter of the first animation controller among the menu's active descendants, then
/// waits, in game time.
class AnimationParameterTransition : public Transition {
 public:
  float duration = 0.25f;
  ParameterTypes parameterType = ParameterTypes::Trigger;
  std::string parameterName;
  float parameterValueFloat = 0;
  int32_t parameterValueInt = 0;
  bool parameterValueBool = true;
  void Reflect(engine::Reflector& r) override;
  void Play(Menu& menu, std::function<void()> end) override;
  void SetToFrom(Menu& menu) override;
  void SetToTo(Menu& menu) override;
};

/// Registers the transition components ("FadeTransition", "MoveTransition", ...).
void RegisterMenuTransitions();

}  // namespace BrellowTools::Menus
