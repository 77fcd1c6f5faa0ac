#pragma once
// A group over a subtree: its opacity multiplies everything drawn below it, and its two flags
// decide what a touch on the subtree does. Not interactable: controls below ignore presses but the
// group still swallows them (a screen fading in cannot be clicked through). Not catching touches:
// the subtree is invisible to touches and they fall through to whatever lies behind.
#include "engine/scene/Reflect.h"

namespace engine {

class FadeGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksTouches = true;
  /// Stops the walk up the hierarchy: groups above this one do not affect its subtree.
  bool ignoreParentGroups = false;

  void Reflect(Reflector& r) override {
    r.Field("alpha", alpha);
    r.Field("interactable", interactable);
    r.Field("blocksTouches", blocksTouches);
    r.Field("ignoreParentGroups", ignoreParentGroups);
  }
  /// Opacity in 0..1 (tweens bind to this pair).
  float GetAlpha() const { return alpha; }
  void SetAlpha(float value) { alpha = Clamp01(value); }
  void SetInteractable(bool value) { interactable = value; }
  void SetBlocksTouches(bool value) { blocksTouches = value; }
};

/// The combined effect of the enabled fade groups on an object and its ancestors.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksTouches = true;
};

/// Walks up from `object` (itself included). O(depth).
GroupState GroupStateOf(const SceneObject& object);

}  // namespace engine
