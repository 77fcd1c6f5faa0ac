#pragma once
// A panel that keeps its content inside the screen's safe area (clear of notches and system bars)
// and, while a banner ad is shown, above the banner. Its anchors are expected to stretch over the
// whole parent; it sets its own offsets. Recomputes at most once a frame, after the frame's logic,
// and only when something changed (enabled, the screen or the parent resized, a new banner height).
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class RectNode;
}

class SafeArea : public engine::Component {
 public:
  /// Height in pixels of the banner ad at the bottom of the screen (kept until the next call). It and
  /// the enabled safe areas are the run's: a new scene context starts with no banner.
  static float adsHeight();
  /// Raised (on the main thread) after any safe area has been recomputed; listeners may be added and
  /// removed from any thread. The run's, like the banner height.
  static engine::LockedEvent<>& OnSafeAreaChanged();

  bool destroyed = false;
  bool updateRectThisFrame = false;
  engine::Ref<engine::RectNode> rectTransform;
  engine::Ref<engine::RectNode> rectTransformParent;
  /// Keep clear of the banner ad.
  bool usingAdsHeight = true;

  void Reflect(engine::Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  /// Runs the pending recomputation (after the frame's per-frame logic).
  void LateUpdate() override;

  /// Stores the banner height and recomputes every safe area at the end of the frame.
  static void AdsHeightChanged(float _adsHeight);
  /// Places the node over the safe area now (a destroyed one does nothing).
  void UpdateRect();

 private:
  unsigned _screenVersion = 0;
  engine::Vec2 _parentSize{-1, -1};
};

void RegisterSafeArea();
