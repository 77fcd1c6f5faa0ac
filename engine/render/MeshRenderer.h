#pragma once
// Draws a mesh at its node's pose with one draw item per material slot.
#include "engine/render/MeshRendererBase.h"

namespace engine {

class MeshRenderer : public MeshRendererBase {
 public:
  void Collect(DrawQueue& queue) override;
};

}  // namespace engine
