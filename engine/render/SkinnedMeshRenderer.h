#pragma once
// Draws a skinned mesh from the poses of its bones: vertex i follows bones mesh.skin[i].bones by
// their weights, each bone's matrix being its node's world matrix times the mesh's bind pose.
// The mesh can be swapped at run time (a character's look); bones stay. Skinning runs on the CPU
// into the batched stream, so characters cost no extra draw calls.
#include <vector>

#include "engine/render/MeshRendererBase.h"
#include "engine/scene/Object.h"

namespace engine {

class SceneObject;

class SkinnedMeshRenderer : public MeshRendererBase {
 public:
  /// The bones in the order the mesh's bone indices use ("bones" in data).
  std::vector<Ref<SceneObject>> bones;

  void Reflect(Reflector& r) override;
  void Collect(DrawQueue& queue) override;
  Bounds worldBounds() const override;
  bool OutlineGeometry(OutlineItem& item) const override;

  /// Skin matrices of the current bone poses (bone world × bind pose); a missing bone or bind pose
  /// uses the renderer's own node. O(bones).
  const std::vector<Mat4>& UpdateSkin() const;

 private:
  mutable std::vector<Mat4> skin_;
};

}  // namespace engine
