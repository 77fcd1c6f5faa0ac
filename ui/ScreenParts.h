#pragma once
// Small moves every screen makes on its layout's elements: show or hide one (an element the layout
// does not have is skipped), and fade a group or an image, the tween bound to what it fades.
#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace engine {
class FadeGroup;
class UiImage;
}  // namespace engine

namespace screen {

template <class T>
void SetShown(const engine::Ref<T>& pRef, bool pShown) {
  if (T* t = pRef.Get()) t->object().SetActive(pShown);
}
inline void SetShown(const engine::Ref<engine::SceneObject>& pRef, bool pShown) {
  if (engine::SceneObject* o = pRef.Get()) o->SetActive(pShown);
}

/// Fades a group's opacity to `pTo` over `pSeconds` after `pDelay`.
engine::TweenHandle FadeGroupTo(engine::FadeGroup* pGroup, float pTo, float pSeconds, float pDelay);
/// Fades an image's opacity to `pTo` over `pSeconds`.
engine::TweenHandle FadeImageTo(engine::UiImage* pImage, float pTo, float pSeconds);

}  // namespace screen
