/*
 * Turns the mesh and materials resolved by the base class into entries of the draw queue.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/Node.h"

namespace engine {

void MeshRenderer::Collect(DrawQueue& queue) {
  EnsureResolved();
  if (!mesh_) return;
  const Mat4& world = node().LocalToWorld();
  // A mesh without material slots is still queued once, with a null material.
  const size_t slots = std::max<size_t>(materials_.size(), 1);
  for (size_t i = 0; i < slots; ++i) {
    queue.Add(
        {mesh_.get(), i < materials_.size() ? materials_.Get(i) : nullptr, world, nullptr, 0, castShadows});
  }
}

}  // namespace engine
