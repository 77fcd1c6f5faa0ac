#pragma once
// A window of the interface onto 3D objects: the drawables on the interface's layer below this rect
// node (and below no nearer view) are drawn inside the UI, over the quads of its canvas and under
// those of the canvases above, as a camera of that layer would draw them. The node's pivot is the
// view's origin; one metre of the objects spans `unitsPerMetre` canvas units; objects look along
// +z into the screen. Drawing is the renderer's (windowed runs only); headless nothing of it runs.
#include <vector>

#include "engine/scene/Reflect.h"

namespace engine {

class UiModelView : public Component {
 public:
  float unitsPerMetre = 100;
  /// Clip the objects to the node's rectangle (and to any scroll view holding it).
  bool clip = true;

  void Reflect(Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Every enabled view, in enabling order.
  static const std::vector<UiModelView*>& Live();
};

}  // namespace engine
