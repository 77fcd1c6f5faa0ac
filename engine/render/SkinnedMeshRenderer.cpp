/*
 * Turns bone poses into skin matrices and queues the mesh with them. UpdateSkin rewrites one
 * cached vector shared by drawing, bounds and outlines, and queued items point into it, so the
 * bone list must not grow until they are drawn.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/scene/Node.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void SkinnedMeshRenderer::Reflect(Reflector& r) {
  MeshRendererBase::Reflect(r);
  r.Field("bones", bones);
}

const std::vector<Mat4>& SkinnedMeshRenderer::UpdateSkin() const {
  skin_.resize(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    SceneObject* bone = bones[i].Get();
    const Mat4& world = bone ? bone->node().LocalToWorld() : node().LocalToWorld();
    // A bone moved from x = 3 to x = 5, with a bind pose of -3, yields a shift of +2.
    const Mat4 bind = mesh_ && i < mesh_->bindPoses.size() ? mesh_->bindPoses[i] : Mat4{1.0f};
    skin_[i] = world * bind;
  }
  return skin_;
}

void SkinnedMeshRenderer::Collect(DrawQueue& queue) {
  EnsureResolved();
  if (!mesh_) return;
  const bool skinned = mesh_->skinned() && !bones.empty();
  if (skinned) UpdateSkin();
  // Without materials the mesh is still queued once, with a null one.
  const size_t slots = std::max<size_t>(materials_.size(), 1);
  for (size_t i = 0; i < slots; ++i) {
    const Material* m = i < materials_.size() ? materials_.Get(i) : nullptr;
    if (skinned) {
      // The bone matrices already hold the world placement, so the model matrix stays identity.
      queue.Add({mesh_.get(), m, Mat4{1.0f}, skin_.data(), static_cast<int>(skin_.size()), castShadows});
    } else {
      queue.Add({mesh_.get(), m, node().LocalToWorld(), nullptr, 0, castShadows});
    }
  }
}

Bounds SkinnedMeshRenderer::worldBounds() const {
  if (!mesh_ || !mesh_->skinned() || bones.empty()) return MeshRendererBase::worldBounds();
  // The bind-pose box carried by each bone: generous, cheap, and right for rag dolls.
  Bounds out;
  for (const Mat4& m : UpdateSkin()) out.Encapsulate(mesh_->bounds().Transformed(m));
  return out;
}

bool SkinnedMeshRenderer::OutlineGeometry(OutlineItem& item) const {
  EnsureResolved();
  if (!mesh_) return false;
  item.mesh = mesh_.get();
  // Only one of skin or model is written; the other keeps the caller's value.
  if (mesh_->skinned() && !bones.empty()) {
    UpdateSkin();
    item.skin = skin_.data();
    item.skinCount = static_cast<int>(skin_.size());
  } else {
    item.model = node().LocalToWorld();
  }
  return true;
}

}  // namespace engine
