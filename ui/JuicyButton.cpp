/*
 * Turns a click on the object's Button into a scale tween of its node, and for the toggle also
 * into a change of picture. Awake must run first: it finds the node and the button and adds the
 * click listener. That listener calls the virtual Animate, so the toggle needs no listener of its
 * own.
 */
#include "ui/JuicyButton.h"

#include "engine//scene/SceneObject.h"
#include "engine/scene/Reflect.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

using namespace engine;

void JuicyButton::Reflect(Reflector& r) {
  r.Field("desactivateAfterPress", desactivateAfterPress);
}

void JuicyButton::Awake() {
  _transform = &object().node();
  _btn = object().GetComponent<Button>();
  if (Button* b = _btn.Get()) {
    // The listener keeps a Ref, not a bare pointer, so a click after this component is gone finds
    // null and does nothing.
    Ref<JuicyButton> self(this);
    b->onClick.AddListener([self] {
      if (JuicyButton* me = self.Get()) me->Animate();
    });
  }
}

void JuicyButton::Reset() {
  object().SetActive(true);
}

void JuicyButton::Animate() {
  Tweens& tweens = Tweens::Current();
  // A kick still running jumps to its end without its completion step.
  tweens.ResetTarget(_transform);
  // Set after the reset, which would otherwise replace this start scale with the old kick's end
  // scale.
  _transform->SetLocalScale(Vec3(kKickScale));
  Node* n = _transform;
  tweens
      .To(
          {n, *this}, [n] { return n->localScale(); }, [n](const Vec3& s) { n->SetLocalScale(s); }, Vec3(1),
          kKickSeconds)
      .SetEase(Ease::OutBack)
      .OnComplete([this] {
        // Read when the kick ends, so a change made during the kick still counts.
        if (desactivateAfterPress) object().SetActive(false);
      });
}

void JuicyToggle::Reflect(Reflector& r) {
  JuicyButton::Reflect(r);
  r.Field("onSprite", onSprite);
  r.Field("offSprite", offSprite);
}

void JuicyToggle::Awake() {
  JuicyButton::Awake();
  _img = object().GetComponent<UiImage>();
}

void JuicyToggle::Toggle(bool pToggle) {
  if (UiImage* img = _img.Get()) img->SetPicture(pToggle ? onSprite : offSprite);
}

bool JuicyToggle::isOn() const {
  const UiImage* img = _img.Get();
  return img && img->GetPicture() == onSprite;
}

void JuicyToggle::Animate() {
  JuicyButton::Animate();
  Toggle(!isOn());
}

void RegisterJuicyButtons() {
  RegisterComponent<JuicyButton>("JuicyButton");
  RegisterComponent<JuicyToggle>("JuicyToggle");
}
