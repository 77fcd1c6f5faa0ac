/*
 * Animates a menu's body by alpha, position or scale, or simply waits, and then reports the end.
 * Each Play builds a routine, from Animate or WaitGameTime, and passes it through Run to the
 * MenuManager, which stops the menu's previous one. Animate calls one lambda for each frame's pose
 * and another that sets the exact end pose and calls `end`. SetToFrom and SetToTo stop the running
 * routine and, where the transition has a pose, set it directly without calling `end`.
 */
#include "toolkit/MenuTransitions.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectNode.h"
#include "toolkit/Menu.h"

namespace BrellowTools::Menus {

using engine::Curve;
using engine::Reflector;
using engine::Vec2;
using engine::Vec3;

namespace {

float Map(const Curve& c, float t) {
  // With no curve the motion is linear. A curve may return values outside 0 to 1; callers clamp
  // them for alpha but not for position or scale.
  return c.empty() ? t : c.Evaluate(t);
}
/// The time fraction of a part that starts `delay` after the transition and lasts `duration`.
float Fraction(float elapsed, float delay, float duration) {
  // Avoids a division by zero and turns the part into a jump at `delay`.
  if (duration <= 0) return elapsed >= delay ? 1.0f : 0.0f;
  // With delay 0.2 and duration 0.5, elapsed 0.45 gives 0.5. The clamp holds the part at 0 before
  // its delay and at 1 once it is over.
  return std::clamp((elapsed - delay) / duration, 0.0f, 1.0f);
}

// A menu without a body or fade group is left as it is; the transition still runs its full time
// and ends normally.
void SetAlpha(Menu& m, float a) {
  Body* b = m.GetBody();
  if (engine::FadeGroup* g = b ? b->canvasGroup.Get() : nullptr) g->alpha = std::clamp(a, 0.0f, 1.0f);
}
/// The body's own size, read when it is asked for.
Vec2 BodySize(Menu& m) {
  Body* b = m.GetBody();
  engine::RectNode* rn = b ? b->rectTransform.Get() : nullptr;
  if (!rn) return {0, 0};
  const engine::UiRect r = rn->rect();
  return {r.width, r.height};
}
// The offset is a multiple of the body's size, so layouts need no pixel values: x = -1 on a body
// 1080 wide gives -1080.
void SetPosition(Menu& m, Vec2 unitsOfBody, Vec2 size) {
  Body* b = m.GetBody();
  if (engine::RectNode* rn = b ? b->rectTransform.Get() : nullptr) rn->anchoredPosition = unitsOfBody * size;
}
void SetScale(Menu& m, Vec3 s) {
  // Scales the node that holds the Body component, not the one `rectTransform` refers to.
  if (Body* b = m.GetBody()) b->object().node().SetLocalScale(s);
}

/// Runs `apply(elapsed)` once at the start and then once a frame in real time until `total` seconds
/// have passed; then `finish` (the end pose and the menu's end step).
engine::Routine Animate(float total, std::function<void(float)> apply, std::function<void()> finish) {
  // Both functions are taken by value so that they live in the coroutine frame across the waits.
  // The unscaled clock keeps menus moving when game time is slowed or stopped.
  const double start = engine::Time::Current().unscaledTime;
  apply(0);
  // Waiting before the first check puts `finish` at least one frame after the start pose, even
  // when `total` is 0.
  co_await engine::NextFrame{};
  for (;;) {
    // Subtracted as double and only then narrowed, so small steps stay exact after a long session.
    const double elapsed = engine::Time::Current().unscaledTime - start;
    // Checked before `apply`, which therefore never sees a time at or past `total`; the end pose
    // is left to `finish`.
    if (elapsed >= total) break;
    apply(static_cast<float>(elapsed));
    co_await engine::NextFrame{};
  }
  finish();
}

// Unlike Animate it sets no pose and does nothing between start and end; the timing is left to
// engine::WaitSeconds.
engine::Routine WaitGameTime(float seconds, std::function<void()> end) {
  co_await engine::WaitSeconds{seconds};
  end();
}

void Run(Menu& m, engine::Routine routine) {
  // Needs a living MenuManager: without one the routine is dropped and `end` is never called.
  if (MenuManager* mm = MenuManager::Instance()) mm->PlayTransition(m, std::move(routine));
}
void StopRunning(Menu& m) {
  if (MenuManager* mm = MenuManager::Instance()) mm->StopTransition(m);
}

}  // namespace

// ---- Fade

void FadeTransition::Reflect(Reflector& r) {
  r.Field("_duration", _duration);
  r.Field("_fromAlpha", _fromAlpha);
  r.Field("_toAlpha", _toAlpha);
  r.Field("_curve", _curve);
}
void FadeTransition::Play(Menu& m, std::function<void()> end) {
  // The lambdas hold a Ref to the menu and copies of the settings, never `this`, so they do not
  // depend on the transition component while the routine runs.
  engine::Ref<Menu> menu(&m);
  const float from = _fromAlpha, to = _toAlpha, d = _duration;
  const Curve curve = _curve;
  Run(m, Animate(
             d,
             [menu, from, to, d, curve](float e) {
               // Clamped so that a curve that overshoots cannot carry alpha past either end value.
               const float t = std::clamp(Map(curve, Fraction(e, 0, d)), 0.0f, 1.0f);
               if (Menu* mm = menu.Get()) SetAlpha(*mm, from + (to - from) * t);
             },
             [menu, to, end] {
               // Sets the target itself, whatever value the curve ends on. `end` is called even
               // when the menu is gone, so it must check for that itself.
               if (Menu* mm = menu.Get()) SetAlpha(*mm, to);
               end();
             }));
}
void FadeTransition::SetToFrom(Menu& m) {
  // Stopped first, or the running routine would overwrite this alpha on its next frame.
  StopRunning(m);
  SetAlpha(m, _fromAlpha);
}
void FadeTransition::SetToTo(Menu& m) {
  StopRunning(m);
  SetAlpha(m, _toAlpha);
}

// ---- Move

void MoveTransition::Reflect(Reflector& r) {
  r.Field("_duration", _duration);
  r.Field("_curve", _curve);
  r.Field("_from", _from);
  r.Field("_to", _to);
}
void MoveTransition::Play(Menu& m, std::function<void()> end) {
  engine::Ref<Menu> menu(&m);
  // The size is read once, so a body resized during the move does not make it jump.
  const Vec2 from = _from, to = _to, size = BodySize(m);
  const float d = _duration;
  const Curve curve = _curve;
  Run(m, Animate(
             d,
             [menu, from, to, size, d, curve](float e) {
               // Not clamped, so a curve value of 1.1 carries the body a tenth of the way past its
               // target before `finish` settles it.
               const float t = Map(curve, Fraction(e, 0, d));
               if (Menu* mm = menu.Get()) SetPosition(*mm, from + (to - from) * t, size);
             },
             [menu, to, size, end] {
               if (Menu* mm = menu.Get()) SetPosition(*mm, to, size);
               end();
             }));
}
void MoveTransition::SetToFrom(Menu& m) {
  StopRunning(m);
  // Uses the size at this moment, which may differ from the one Play worked with.
  SetPosition(m, _from, BodySize(m));
}
void MoveTransition::SetToTo(Menu& m) {
  StopRunning(m);
  SetPosition(m, _to, BodySize(m));
}

// ---- Scale

void ScaleTransition::Reflect(Reflector& r) {
  r.Field("_duration", _duration);
  r.Field("_curve", _curve);
  r.Field("_from", _from);
  r.Field("_to", _to);
}
void ScaleTransition::Play(Menu& m, std::function<void()> end) {
  engine::Ref<Menu> menu(&m);
  const Vec3 from = _from, to = _to;
  const float d = _duration;
  const Curve curve = _curve;
  Run(m, Animate(
             d,
             [menu, from, to, d, curve](float e) {
               // Free to overshoot, as in MoveTransition: from 0 to 1, a curve value of 1.2 gives
               // scale 1.2.
               const float t = Map(curve, Fraction(e, 0, d));
               if (Menu* mm = menu.Get()) SetScale(*mm, from + (to - from) * t);
             },
             [menu, to, end] {
               if (Menu* mm = menu.Get()) SetScale(*mm, to);
               end();
             }));
}
void ScaleTransition::SetToFrom(Menu& m) {
  StopRunning(m);
  SetScale(m, _from);
}
void ScaleTransition::SetToTo(Menu& m) {
  StopRunning(m);
  SetScale(m, _to);
}

// ---- MoveAndFade

void MoveFadeProperties::Reflect(Reflector& r) {
  r.Field("FromAlpha", FromAlpha);
  r.Field("ToAlpha", ToAlpha);
  r.Field("FadeDelay", FadeDelay);
  r.Field("FadeDuration", FadeDuration);
  r.Field("FadeCurve", FadeCurve);
  r.Field("MoveDelay", MoveDelay);
  r.Field("MoveDuration", MoveDuration);
  r.Field("MoveCurve", MoveCurve);
  r.Field("FromPosition", FromPosition);
  r.Field("ToPosition", ToPosition);
}
void MoveAndFadeTransition::Reflect(Reflector& r) {
  // The settings are reflected as one nested value, which Play can then copy whole.
  r.Field("_moveFadeProperties", _moveFadeProperties);
}
void MoveAndFadeTransition::Play(Menu& m, std::function<void()> end) {
  engine::Ref<Menu> menu(&m);
  const MoveFadeProperties p = _moveFadeProperties;
  const Vec2 size = BodySize(m);
  Run(m, Animate(
             p.TotalDuration(),
             [menu, p, size](float e) {
               Menu* mm = menu.Get();
               if (!mm) return;
               // Fade and move each have their own delay and duration on a shared clock. With
               // FadeDelay 0.1 and FadeDuration 0.2, elapsed 0.2 gives a fraction of 0.5, so with
               // no curve an alpha going from 0 to 1 is at 0.5.
               const float a =
                   std::clamp(Map(p.FadeCurve, Fraction(e, p.FadeDelay, p.FadeDuration)), 0.0f, 1.0f);
               SetAlpha(*mm, p.FromAlpha + (p.ToAlpha - p.FromAlpha) * a);
               const float t = Map(p.MoveCurve, Fraction(e, p.MoveDelay, p.MoveDuration));
               SetPosition(*mm, p.FromPosition + (p.ToPosition - p.FromPosition) * t, size);
             },
             [menu, p, size, end] {
               if (Menu* mm = menu.Get()) {
                 // Both end values are written, so a part that has not finished when the total
                 // time is up still lands on its target.
                 SetAlpha(*mm, p.ToAlpha);
                 SetPosition(*mm, p.ToPosition, size);
               }
               end();
             }));
}
void MoveAndFadeTransition::SetToFrom(Menu& m) {
  // Alpha and position share a single routine, so one stop covers both.
  StopRunning(m);
  SetAlpha(m, _moveFadeProperties.FromAlpha);
  SetPosition(m, _moveFadeProperties.FromPosition, BodySize(m));
}
void MoveAndFadeTransition::SetToTo(Menu& m) {
  StopRunning(m);
  SetAlpha(m, _moveFadeProperties.ToAlpha);
  SetPosition(m, _moveFadeProperties.ToPosition, BodySize(m));
}

// ---- Pop

void PopProperties::Reflect(Reflector& r) {
  r.Field("FromAlpha", FromAlpha);
  r.Field("ToAlpha", ToAlpha);
  r.Field("FadeDelay", FadeDelay);
  r.Field("FadeDuration", FadeDuration);
  r.Field("FadeCurve", FadeCurve);
  r.Field("ScaleDelay", ScaleDelay);
  r.Field("ScaleDuration", ScaleDuration);
  r.Field("ScaleCurve", ScaleCurve);
  r.Field("FromScale", FromScale);
  r.Field("ToScale", ToScale);
}
void PopTransition::Reflect(Reflector& r) {
  r.Field("_popProperties", _popProperties);
}
void PopTransition::Play(Menu& m, std::function<void()> end) {
  engine::Ref<Menu> menu(&m);
  const PopProperties p = _popProperties;
  Run(m, Animate(
             p.TotalDuration(),
             [menu, p](float e) {
               Menu* mm = menu.Get();
               if (!mm) return;
               const float a =
                   std::clamp(Map(p.FadeCurve, Fraction(e, p.FadeDelay, p.FadeDuration)), 0.0f, 1.0f);
               SetAlpha(*mm, p.FromAlpha + (p.ToAlpha - p.FromAlpha) * a);
               // Scale runs on its own delay and duration and may overshoot, while the alpha above
               // is clamped; that allows a bounce in size without a flicker in opacity.
               const float t = Map(p.ScaleCurve, Fraction(e, p.ScaleDelay, p.ScaleDuration));
               SetScale(*mm, p.FromScale + (p.ToScale - p.FromScale) * t);
             },
             [menu, p, end] {
               if (Menu* mm = menu.Get()) {
                 SetAlpha(*mm, p.ToAlpha);
                 SetScale(*mm, p.ToScale);
               }
               end();
             }));
}
void PopTransition::SetToFrom(Menu& m) {
  StopRunning(m);
  SetAlpha(m, _popProperties.FromAlpha);
  SetScale(m, _popProperties.FromScale);
}
void PopTransition::SetToTo(Menu& m) {
  StopRunning(m);
  SetAlpha(m, _popProperties.ToAlpha);
  SetScale(m, _popProperties.ToScale);
}

// ---- Wait and AnimationParameter

void WaitTransition::Reflect(Reflector& r) {
  r.Field("duration", duration);
}
void WaitTransition::Play(Menu& m, std::function<void()> end) {
  // The body is untouched: a menu being hidden stays as it is for `duration` and is then
  // deactivated by `end`.
  Run(m, WaitGameTime(duration, std::move(end)));
}
void WaitTransition::SetToFrom(Menu& m) {
  // There is no pose to restore, so stopping the wait is all there is to do.
  StopRunning(m);
}
void WaitTransition::SetToTo(Menu& m) {
  StopRunning(m);
}

// The order must follow ParameterTypes, because r.Enum gets the names without their values.
constexpr std::string_view kParameterTypeNames[] = {"Float", "Int", "Bool", "Trigger"};

void AnimationParameterTransition::Reflect(Reflector& r) {
  r.Field("duration", duration);
  r.Enum("parameterType", parameterType, kParameterTypeNames);
  r.Field("parameterName", parameterName);
  r.Field("parameterValueFloat", parameterValueFloat);
  r.Field("parameterValueInt", parameterValueInt);
  r.Field("parameterValueBool", parameterValueBool);
}
void AnimationParameterTransition::Play(Menu& m, std::function<void()> end) {
  std::vector<engine::Animator*> animators;
  m.object().GetComponentsInChildren<engine::Animator>(animators, false);
  // Only the first animator found is driven. With none, the wait below still runs, so the menu
  // reaches its final state.
  if (!animators.empty()) {
    engine::Animator& a = *animators.front();
    switch (parameterType) {
      case ParameterTypes::Float:
        a.SetFloat(parameterName, parameterValueFloat);
        break;
      case ParameterTypes::Int:
        a.SetInteger(parameterName, parameterValueInt);
        break;
      case ParameterTypes::Bool:
        a.SetBool(parameterName, parameterValueBool);
        break;
      case ParameterTypes::Trigger:
        // A trigger carries no value, so the three parameterValue fields are ignored here.
        a.SetTrigger(parameterName);
        break;
    }
  }
  // Nothing listens for the end of the animation itself, so `duration` has to cover its length;
  // otherwise `end` comes while it is still playing.
  Run(m, WaitGameTime(duration, std::move(end)));
}
void AnimationParameterTransition::SetToFrom(Menu& m) {
  // The animator parameter keeps the value Play gave it.
  StopRunning(m);
}
void AnimationParameterTransition::SetToTo(Menu& m) {
  StopRunning(m);
}

// RegisterMenus calls this, so a new transition type only has to be added here to be registered
// with the rest.
void RegisterMenuTransitions() {
  engine::RegisterComponent<FadeTransition>("FadeTransition");
  engine::RegisterComponent<MoveTransition>("MoveTransition");
  engine::RegisterComponent<ScaleTransition>("ScaleTransition");
  engine::RegisterComponent<MoveAndFadeTransition>("MoveAndFadeTransition");
  engine::RegisterComponent<PopTransition>("PopTransition");
  engine::RegisterComponent<WaitTransition>("WaitTransition");
  engine::RegisterComponent<AnimationParameterTransition>("AnimationParameterTransition");
}

}  // namespace BrellowTools::Menus
