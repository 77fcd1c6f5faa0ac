/*
 * Builds the opacity tweens for groups and images, each reading its starting alpha from the
 * element itself.
 */
#include "ui/ScreenParts.h"

#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiImage.h"

using namespace engine;

namespace screen {

// `pGroup` must not be null: it is dereferenced at once to name the tween's owner.
TweenHandle FadeGroupTo(FadeGroup* pGroup, float pTo, float pSeconds, float pDelay) {
  return Tweens::Current()
      .To(
          {pGroup, *pGroup}, [pGroup] { return pGroup->GetAlpha(); },
          [pGroup](float v) { pGroup->SetAlpha(v); }, pTo, pSeconds)
      .SetDelay(pDelay);
}

TweenHandle FadeImageTo(UiImage* pImage, float pTo, float pSeconds) {
  return Tweens::Current().To(
      {pImage, *pImage}, [pImage] { return pImage->GetAlpha(); }, [pImage](float v) { pImage->SetAlpha(v); },
      pTo, pSeconds);
}

}  // namespace screen
