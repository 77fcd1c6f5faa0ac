/*
 * Provides the display work that shop cells share: background tints, translated names, the
 * watched-video counter and the unlock effect. Awake caches the cell's button, image and particle
 * system, and the methods that draw skip whichever is absent. A watched video raises the count and
 * its text at once, while the gauge follows by tween and the target is reported only when that
 * tween completes.
 */
#include "ui/ShopCell.h"

#include <algorithm>

#include "engine/render/MeshRendererBase.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

using namespace engine;

void ShopCell::Reflect(Reflector& r) {
  r.Field("baseColor", baseColor);
  r.Field("lockedColor", lockedColor);
  r.Field("selectedColor", selectedColor);
  r.Field("rewardedCounter", rewardedCounter);
  r.Field("rewardedGaugeFill", rewardedGaugeFill);
  r.Field("rewardedCounterTxt", rewardedCounterTxt);
  r.Field("rewardedToWatch", rewardedToWatch);
  r.Field("nameTxt", nameTxt);
}

std::string ShopCell::DisplayName(std::string_view pTypeName) {
  // The string tables name every kind the shops sell ("shop.item.OldPhone": "Old Phone").
  Strings* strings = Strings::CurrentOrNull();
  // An empty name returns empty here instead of looking up the bare "shop.item." prefix.
  if (!strings || pTypeName.empty()) return std::string(pTypeName);
  return strings->Get("shop.item." + std::string(pTypeName));
}

void ShopCell::WriteName(std::string_view pTypeName) {
  if (Text* t = nameTxt.Get()) t->SetText(DisplayName(pTypeName));
}

void ShopCell::Awake() {
  _btn = object().GetComponent<Button>();
  _img = object().GetComponent<UiImage>();
  _upgradeFX = object().GetComponentInChildren<ParticleSystem>(true);
}

Button* ShopCell::button() const {
  return _btn.Get();
}

void ShopCell::Select(bool pSelected) {
  // Selection wins over the lock, so a selected cell shows selectedColor even while it is locked.
  SetBackground(pSelected ? selectedColor : locked ? lockedColor : baseColor);
}

void ShopCell::SetBackground(const Color& pColor) {
  if (UiImage* img = _img.Get()) img->SetColor(pColor);
}

void ShopCell::PlayFX() {
  if (ParticleSystem* fx = _upgradeFX.Get()) fx->Play();
}

// Sets the gauge directly, without a tween, and leaves the count unchanged.
void ShopCell::WriteCounter(float pFill) {
  if (Text* t = rewardedCounterTxt.Get()) {
    t->SetText(std::to_string(_rewardedCounter) + "/" + std::to_string(rewardedToWatch));
  }
  if (UiImage* g = rewardedGaugeFill.Get()) g->SetFillAmount(pFill);
}

void ShopCell::CountRewardedWatched(std::function<void()> pReached) {
  ++_rewardedCounter;
  if (Text* t = rewardedCounterTxt.Get()) {
    t->SetText(std::to_string(_rewardedCounter) + "/" + std::to_string(rewardedToWatch));
  }
  // With 3 videos to watch, the second gives 2/3. A target of zero or less counts as full, which
  // avoids dividing by zero; a count past the target is capped at 1 when the tween is made.
  const float to =
      rewardedToWatch > 0 ? static_cast<float>(_rewardedCounter) / static_cast<float>(rewardedToWatch) : 1.0f;
  // The count is compared when the tween ends, not when the video is counted, and an empty
  // `pReached` is allowed.
  auto done = [this, reached = std::move(pReached)] {
    if (_rewardedCounter >= rewardedToWatch && reached) reached();
  };
  UiImage* gauge = rewardedGaugeFill.Get();
  if (!gauge) {
    // A cell without a gauge still counts, on the same timing.
    Tweens::Current()
        .To(
            {&_rewardedCounter, *this}, [] { return 0.0f; }, [](float) {}, 1.0f, kGaugeSeconds)
        .OnComplete(std::move(done));
    return;
  }
  Tweens::Current()
      .To(
          {gauge, *this}, [gauge] { return gauge->GetFillAmount(); },
          [gauge](float v) { gauge->SetFillAmount(v); }, std::min(to, 1.0f), kGaugeSeconds)
      .OnComplete(std::move(done));
}

void ShopCell::TintLook(MeshRendererBase* pRenderer, const Color& pColor) {
  if (!pRenderer) return;
  for (Material* m : pRenderer->materials()) {
    if (m) m->SetColor("_BaseColor", pColor);
  }
}
