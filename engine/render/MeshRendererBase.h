#pragma once
// What mesh renderers and skinned mesh renderers share: a mesh and materials by asset name, the
// copy-on-write material set, shadow casting and registration with the renderer while enabled.
#include <string>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/MaterialSet.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

class Reflector;

class MeshRendererBase : public Component, public Drawable {
 public:
  bool InUiLayer() const override;
  std::string meshName;                    ///< asset name ("mesh" in data)
  std::vector<std::string> materialNames;  ///< asset names ("materials" in data)
  bool castShadows = true;

  void Reflect(Reflector& r) override;
  void Awake() override;
  void OnEnable() override { AttachToRenderer(); }
  void OnDisable() override { DetachFromRenderer(); }

  /// The mesh drawn (shared, never copied). Setting a mesh made at run time registers it by name so
  /// copies of this renderer draw it too.
  const MeshPtr& mesh() const {
    EnsureResolved();
    return mesh_;
  }
  void SetMesh(MeshPtr mesh);

  size_t materialCount() const {
    EnsureResolved();
    return materials_.size();
  }
  /// The shared material of slot i (what the asset holds); null for an empty slot.
  MaterialPtr sharedMaterial(size_t i = 0) const {
    EnsureResolved();
    return i < materials_.size() ? materials_.shared()[i] : nullptr;
  }
  /// Replaces the shared material of slot i (dropping that slot's private copy).
  void SetSharedMaterial(size_t i, MaterialPtr material);
  /// The material of slot i for writing: this renderer's own copy, made on the first call; shared
  /// materials stay untouched. Asserts on a bad slot.
  Material& material(size_t i = 0);
  /// Every slot for writing (copies made as needed), like `material(i)` for each.
  std::vector<Material*> materials();
  /// What slot i draws with: the private copy when there is one, else the shared material.
  const Material* drawnMaterial(size_t i = 0) const {
    EnsureResolved();
    return i < materials_.size() ? materials_.Get(i) : nullptr;
  }
  bool HasOwnMaterial(size_t i) const { return i < materials_.size() && materials_.HasOwnCopy(i); }

  /// World-space bounds of what is drawn.
  virtual Bounds worldBounds() const;
  /// Fills the geometry of an outline of this renderer; false when there is nothing to outline.
  virtual bool OutlineGeometry(OutlineItem& item) const;

 protected:
  /// Resolves the names into the mesh and the materials when they changed since the last time
  /// (first use, a copy, or code that set names after the component woke). O(slots) to check.
  void EnsureResolved() const;
  mutable MeshPtr mesh_;
  mutable MaterialSet materials_;
  mutable bool resolved_ = false;
  mutable std::string resolvedMesh_;
  mutable std::vector<std::string> resolvedMaterials_;
};

}  // namespace engine
