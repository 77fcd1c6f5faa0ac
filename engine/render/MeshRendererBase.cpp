/*
 * Keeps a mesh and a material set in step with the asset names held in the public fields.
 * EnsureResolved compares those names with the ones last looked up and fetches again only on a
 * difference. The setters work the other way: they store the object and write its name to both the
 * field and the resolved copy, so the next check finds nothing to do.
 */
#include "engine/render/MeshRendererBase.h"

#include "engine/scene/SceneObject.h"

#include <cassert>

#include "engine/render/RenderAssets.h"
#include "engine/scene/Node.h"
#include "engine/scene/Reflect.h"

namespace engine {

void MeshRendererBase::Reflect(Reflector& r) {
  r.Field("mesh", meshName);
  r.Field("materials", materialNames);
  r.Field("castShadows", castShadows);
}

void MeshRendererBase::Awake() {
  EnsureResolved();
}

void MeshRendererBase::EnsureResolved() const {
  if (!resolved_ || meshName != resolvedMesh_) {
    mesh_ = RenderAssets::GetMesh(meshName);
    resolvedMesh_ = meshName;
  }
  // One changed name looks up every slot again and replaces the whole shared list.
  if (!resolved_ || materialNames != resolvedMaterials_) {
    std::vector<MaterialPtr> shared;
    shared.reserve(materialNames.size());
    for (const std::string& n : materialNames) shared.push_back(RenderAssets::GetMaterial(n));
    materials_.SetShared(std::move(shared));
    resolvedMaterials_ = materialNames;
  }
  resolved_ = true;
}

void MeshRendererBase::SetMesh(MeshPtr mesh) {
  EnsureResolved();
  mesh_ = std::move(mesh);
  meshName = resolvedMesh_ = RenderAssets::Register(mesh_);
}

void MeshRendererBase::SetSharedMaterial(size_t i, MaterialPtr material) {
  EnsureResolved();
  // Slots below i that did not exist get empty names: setting slot 3 of an empty list leaves 0 to
  // 2 unnamed.
  if (materialNames.size() <= i) materialNames.resize(i + 1);
  materialNames[i] = material ? material->name : std::string();
  resolvedMaterials_ = materialNames;
  materials_.SetShared(i, std::move(material));
}

Material& MeshRendererBase::material(size_t i) {
  EnsureResolved();
  // A renderer without materials gets an empty slot 0 on demand, so the default call works; other
  // indices must already exist.
  if (materials_.size() == 0 && i == 0) {
    materialNames.assign(1, std::string());
    resolvedMaterials_ = materialNames;
    materials_.SetShared(0, nullptr);
  }
  assert(i < materials_.size() && "material slot out of range");
  return materials_.Edit(i);
}

std::vector<Material*> MeshRendererBase::materials() {
  EnsureResolved();
  std::vector<Material*> out;
  for (size_t i = 0; i < materials_.size(); ++i) out.push_back(&materials_.Edit(i));
  return out;
}

Bounds MeshRendererBase::worldBounds() const {
  EnsureResolved();
  return mesh_ ? mesh_->bounds().Transformed(node().LocalToWorld()) : Bounds{};
}

bool MeshRendererBase::OutlineGeometry(OutlineItem& item) const {
  EnsureResolved();
  if (!mesh_) return false;
  item.mesh = mesh_.get();
  item.model = node().LocalToWorld();
  item.skin = nullptr;
  item.skinCount = 0;
  return true;
}

bool MeshRendererBase::InUiLayer() const {
  return object().layer() == kUiLayer;
}

}  // namespace engine
