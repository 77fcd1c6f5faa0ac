#pragma once
// An outline around the mesh renderers of its object and its descendants. OutlineAll draws the
// whole silhouette's ring, also where other objects hide it; OutlineVisible only around what can be
// seen. Width is in window points. The renderers are gathered when the outline is enabled; those
// not live at drawing time are skipped.
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class MeshRendererBase;

class Outline : public Component, public Drawable {
 public:
  enum class Mode { OutlineAll, OutlineVisible };
  Mode mode = Mode::OutlineAll;
  Color color = Color::White();
  float width = 2.0f;

  void Reflect(Reflector& r) override;
  void OnEnable() override;
  void OnDisable() override { DetachFromRenderer(); }
  void Collect(DrawQueue& queue) override;
  /// Gathers the renderers again (after adding or removing some below the object).
  void Refresh();

 private:
  std::vector<Ref<MeshRendererBase>> renderers_;
};

}  // namespace engine
