/*
 * Connects layout buttons to rewarded videos, and holds back the refusal of a yes/no offer until a
 * delay has passed. While a rewarded button is enabled, its availability object calls back with
 * the current readiness, and the base class turns each call into one of two virtual hooks that the
 * sprite-switching variant implements. A press raises the before event, asks for the video and
 * raises the after event from the video's callback. The yes/no offer requests no video itself; it
 * only raises its events. Layouts reach both kinds by name through the bindings installed at the
 * bottom, so registration has to come before the first press.
 */
#include "ui/RewardedButton.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/BindingArgs.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiImage.h"

using namespace engine;

void RewardedButton::Reflect(Reflector& r) {
  r.Field("rewardedPlacement", rewardedPlacement);
  ReflectEvent(r, "OnClickBeforeRewarded", OnClickBeforeRewarded);
  ReflectEvent(r, "OnClickAfterRewarded", OnClickAfterRewarded);
}

void RewardedButton::OnEnable() {
  // Follow reports the current state before it returns, so a derived hook already runs inside this
  // call, ahead of the rest of the derived OnEnable. The hooks may therefore rely only on fields
  // that are set by then.
  _offer.Follow(*this, rewardedPlacement, [this](bool pReady) {
    if (pReady)
      OnRewardedVideoAvailable();
    else
      OnRewardedVideoNotAvailable();
  });
}

void RewardedButton::OnDisable() {
  _offer.Stop();
}

void RewardedButton::OnClick() {
  OnClickBeforeRewarded.Invoke(&object());
  // The outcome arrives later, when this button may already be gone, so the callback holds a Ref
  // and does nothing once it resolves to null. Show's return value is ignored: with no video
  // ready, only the before event is raised.
  Ref<RewardedButton> self(this);
  RewardedAvailability::Show(rewardedPlacement, [self](bool pEarned) {
    // Raised for an unearned video too, with false, so listeners have to check the value before
    // they give anything.
    if (RewardedButton* me = self.Get()) me->OnClickAfterRewarded.Invoke(&me->object(), pEarned);
  });
}

void RewardedButtonSwitchSprite::Reflect(Reflector& r) {
  // The base fields go first, so the variant also exposes the placement and the two click events.
  RewardedButton::Reflect(r);
  r.Field("button", button);
  r.Field("image", image);
  r.Field("spriteVideoAvailable", spriteVideoAvailable);
  r.Field("spriteVideoNotAvailable", spriteVideoNotAvailable);
  r.Field("rotateVideoNotAvailable", rotateVideoNotAvailable);
  r.Field("rotateSpeed", rotateSpeed);
  r.Field("rotateStep", rotateStep);
  // The names stand in the order of the enum's values (Right 0, Left 1); a new direction needs its
  // name at the matching position.
  r.Enum("rotationDirection", rotationDirection, kRotationDirectionsNames);
  r.Field("imageProgression", imageProgression);
  r.Field("autoProgression", autoProgression);
  r.Field("autoProgressionDuration", autoProgressionDuration);
  r.Field("showProgression", showProgression);
}

void RewardedButtonSwitchSprite::OnEnable() {
  RewardedButton::OnEnable();
  // Hiding comes before the automatic start below, because StartProgression shows the fill again.
  // In the reverse order a button with autoProgression would run its countdown unseen.
  if (!showProgression) {
    if (UiImage* p = imageProgression.Get()) p->object().SetActive(false);
  }
  if (autoProgression) StartProgression(autoProgressionDuration);
}

void RewardedButtonSwitchSprite::OnDisable() {
  RewardedButton::OnDisable();
  // Forgets an earlier ShowProgression, so the next enable hides the fill again unless
  // autoProgression restarts it. This also overrides a true value set by the layout after the
  // first disable.
  showProgression = false;
  if (progressionTween.IsActive()) progressionTween.Kill();
}

void RewardedButtonSwitchSprite::ShowProgression() {
  showProgression = true;
  if (UiImage* p = imageProgression.Get()) p->object().SetActive(true);
}

void RewardedButtonSwitchSprite::StartProgression(float _duration) {
  ShowProgression();
  UiImage* fill = imageProgression.Get();
  if (!fill) return;
  fill->SetFillAmount(1);
  // The getter returns a constant 1, so the countdown starts full whatever the image showed
  // before. With a duration of 3, the fill stands at 0.5 after 1.5 seconds.
  progressionTween = Tweens::Current()
                         .To(
                             {&progressionTween, *this}, [] { return 1.0f; },
                             [fill](float v) { fill->SetFillAmount(v); }, 0.0f, _duration)
                         .SetEase(Ease::Linear);
}

void RewardedButtonSwitchSprite::OnRewardedVideoAvailable() {
  if (UiImage* i = image.Get()) i->SetPicture(spriteVideoAvailable);
  if (Button* b = button.Get()) b->SetInteractable(true);
  // The spin has to end before the rotation is reset below; a tween still running would turn the
  // picture again on its next step.
  if (rotateTweener.IsActive()) rotateTweener.Kill();
  rotateTweener = {};
  if (UiImage* i = image.Get()) i->object().node().SetLocalRotation(kIdentity);
}

void RewardedButtonSwitchSprite::OnRewardedVideoNotAvailable() {
  if (UiImage* i = image.Get()) i->SetPicture(spriteVideoNotAvailable);
  if (Button* b = button.Get()) b->SetInteractable(false);
  // Degrees per jump: a rotateStep of 8 gives 45. Zero or a negative count is taken as 1, which
  // avoids a division by zero and gives a step of 360, a picture that appears to stand still.
  const float step = 360.0f / static_cast<float>(rotateStep > 0 ? rotateStep : 1);
  if (!rotateVideoNotAvailable) return;
  // One spin at a time: a second enable replaces the first.
  if (rotateTweener.IsActive()) rotateTweener.Kill();
  UiImage* picture = image.Get();
  // The sign of the turn sets the direction. Despite its name, rotateSpeed is passed below as the
  // duration of one turn in seconds, so a larger value spins more slowly.
  const float turn = rotationDirection == RotationDirections::Right ? 360.0f : -360.0f;
  rotateTweener = Tweens::Current()
                      .To(
                          {&rotateTweener, *this}, [] { return 0.0f; },
                          [picture, step](float v) {
                            if (!picture) return;
                            // Rounds the smooth angle down to a whole step, so the picture jumps
                            // instead of gliding. With a step of 45, v = 100 gives 90; for the
                            // other direction v = -100 gives -135, since floor goes towards the
                            // more negative step.
                            const float jumped = step * std::floor(v / step);
                            picture->object().node().SetLocalEulerAngles({0, 0, jumped});
                          },
                          turn, rotateSpeed)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Incremental);
}

void ButtonYesNoRewarded::Reflect(Reflector& r) {
  r.Field("noButtonCanvasGroup", noButtonCanvasGroup);
  r.Field("noButtonDelay", noButtonDelay);
  ReflectEvent(r, "OnNo", OnNo);
  ReflectEvent(r, "OnYesBeforeRewarded", OnYesBeforeRewarded);
  ReflectEvent(r, "OnYesAfterRewarded", OnYesAfterRewarded);
}

void ButtonYesNoRewarded::OnEnable() {
  FadeGroup* group = noButtonCanvasGroup.Get();
  if (!group) return;
  // Made inert and transparent before the tween is created, so the control cannot be seen or
  // pressed during the delay.
  group->SetInteractable(false);
  group->SetBlocksTouches(false);
  group->SetAlpha(0);
  // Shown again before the last fade ran: that fade starts over.
  Tweens::Current().Kill(group);
  // The group is the tween's key, which is what lets the Kill above find a fade left from an
  // earlier enable. With the default delay of 1, the control is fully opaque 1.25 seconds after
  // the offer appears.
  Tweens::Current()
      .To(
          {group, *group}, [group] { return group->GetAlpha(); }, [group](float v) { group->SetAlpha(v); },
          1.0f, 0.25f)
      .SetDelay(noButtonDelay)
      .SetUnscaled()
      .OnUpdate([group] {
        // The control can be pressed from the first step of its fade.
        group->SetInteractable(true);
        group->SetBlocksTouches(true);
      });
}

void ButtonYesNoRewarded::OnClickNo() {
  OnNo.Invoke(&object());
}
void ButtonYesNoRewarded::OnClickYesBeforeRewarded() {
  OnYesBeforeRewarded.Invoke(&object());
}
void ButtonYesNoRewarded::OnClickYesAfterRewarded(bool _value) {
  OnYesAfterRewarded.Invoke(&object(), _value);
}

void RegisterRewardedButtons() {
  // RewardedButton is not registered itself: its hooks are pure virtual, so only a derived class
  // can be created.
  RegisterComponent<RewardedButtonSwitchSprite>("RewardedButtonSwitchSprite");
  RegisterComponent<ButtonYesNoRewarded>("ButtonYesNoRewarded");
  // Bound on the control raising the event, or on its "@target".
  Bindings::Current().Register(
      "RewardedButton.OnClick",
      [](const BindingCall& pCall) {
        // The lookup is by the abstract base, so one binding serves any derived button, and the
        // virtual OnClick runs that class's version.
        RewardedButton* b = pCall.target ? pCall.target->GetComponent<RewardedButton>() : nullptr;
        if (b)
          b->OnClick();
        else
          Log::Warning("RewardedButton.OnClick: the target has no rewarded button");
      },
      0);
  // Shared by the three bindings below, each of which keeps its own copy. It also searches the
  // parents, so the yes and no controls can sit beneath the object that carries the offer.
  auto yesNo = [](const BindingCall& pCall) -> ButtonYesNoRewarded* {
    ButtonYesNoRewarded* y =
        pCall.target ? pCall.target->GetComponentInParent<ButtonYesNoRewarded>() : nullptr;
    if (!y) Log::Warning("ButtonYesNoRewarded: no yes/no offer on or above the target");
    return y;
  };
  Bindings::Current().Register(
      "ButtonYesNoRewarded.OnClickNo",
      [yesNo](const BindingCall& c) {
        if (ButtonYesNoRewarded* y = yesNo(c)) y->OnClickNo();
      },
      0);
  Bindings::Current().Register(
      "ButtonYesNoRewarded.OnClickYesBeforeRewarded",
      [yesNo](const BindingCall& c) {
        if (ButtonYesNoRewarded* y = yesNo(c)) y->OnClickYesBeforeRewarded();
      },
      0);
  Bindings::Current().Register("ButtonYesNoRewarded.OnClickYesAfterRewarded", [yesNo](const BindingCall& c) {
    bool rewarded = false;
    // A missing or malformed argument drops the call: no event is raised, rather than one
    // reporting an unearned reward.
    if (!BindingArgs("ButtonYesNoRewarded.OnClickYesAfterRewarded", c.args, 1)
             .Bool(0, "rewarded", rewarded)
             .ok())
      return;
    if (ButtonYesNoRewarded* y = yesNo(c)) y->OnClickYesAfterRewarded(rewarded);
  });
}
