#include "ui/SafeArea.h"

#include "services/Advertisement.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSlot.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"

using namespace engine;

namespace {

/// What the safe areas share in one run: the enabled ones, the banner's height and the change event.
struct SafeAreas {
  std::vector<SafeArea*> enabled;
  float adsHeight = 0;
  LockedEvent<> changed;
};

const SceneSlot<SafeAreas> kSafeAreas;

}  // namespace

float SafeArea::adsHeight() {
  return kSafeAreas.Current().adsHeight;
}

LockedEvent<>& SafeArea::OnSafeAreaChanged() {
  return kSafeAreas.Current().changed;
}

void SafeArea::Reflect(Reflector& r) {
  r.Field("usingAdsHeight", usingAdsHeight);
}

void SafeArea::OnEnable() {
  std::vector<SafeArea*>& safeAreas = kSafeAreas.Current().enabled;
  if (std::find(safeAreas.begin(), safeAreas.end(), this) == safeAreas.end()) safeAreas.push_back(this);
  updateRectThisFrame = true;
}

void SafeArea::OnDisable() {
  std::erase(kSafeAreas.Current().enabled, this);
}

void SafeArea::OnDestroy() {
  destroyed = true;
  std::erase(kSafeAreas.Current().enabled, this);
}

void SafeArea::AdsHeightChanged(float _adsHeight) {
  SafeAreas& all = kSafeAreas.Current();
  all.adsHeight = _adsHeight;
  for (SafeArea* s : all.enabled) s->updateRectThisFrame = true;
}

void SafeArea::LateUpdate() {
  // The engine's "dimensions changed": the screen (size or safe area) or the parent's rect.
  if (Screen::Current().version() != _screenVersion) updateRectThisFrame = true;
  if (RectNode* own = rectTransform.Get(); own && own->parentSize() != _parentSize)
    updateRectThisFrame = true;
  if (!updateRectThisFrame) return;
  updateRectThisFrame = false;
  UpdateRect();
  if (LockedEvent<>& changed = kSafeAreas.Current().changed; changed.Count() > 0) changed.Raise();
}

void SafeArea::UpdateRect() {
  if (destroyed) return;
  if (!rectTransform || !rectTransformParent) {
    rectTransform = object().GetComponent<RectNode>();
    const Node* parent = object().node().parent();
    rectTransformParent = parent ? parent->object().GetComponent<RectNode>() : nullptr;
  }
  RectNode* own = rectTransform.Get();
  if (!own) return;
  // A top-level panel sits in the canvas, which has no rect node of its own.
  const Vec2 p = rectTransformParent ? rectTransformParent->rect().size() : own->parentSize();
  UiRect s = Screen::Current().safeArea();
  if (usingAdsHeight) {
    const float ads = kSafeAreas.Current().adsHeight;
    s.height -= ads;
    s.y += ads;
  }
  const Vec2 screen = Screen::Current().size();
  if (screen.x <= 0 || screen.y <= 0) return;
  const UiRect r{p.x * s.x / screen.x, p.y * s.y / screen.y, p.x * s.width / screen.x,
                 p.y * s.height / screen.y};
  // Lower-left offset (r.x, r.y) and size delta (r.width - P.x, r.height - P.y): with anchors
  // stretched over the parent this places the node exactly over r.
  own->sizeDelta = {r.width - p.x, r.height - p.y};
  own->anchoredPosition = Vec2(r.x, r.y) + own->sizeDelta * own->pivot;
  _screenVersion = Screen::Current().version();
  _parentSize = own->parentSize();
}

void RegisterSafeArea() {
  RegisterComponent<SafeArea>("SafeArea");
  // The banner takes the bottom of the screen while it shows.
  BrellowTools::NiloManager::Advertisement::bannerHeightChanged = [](float pixels) {
    SafeArea::AdsHeightChanged(pixels);
  };
}
