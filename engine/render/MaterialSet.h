#pragma once
// The materials of one renderer: shared assets until the renderer first writes to one, then a private
// copy for that renderer only (shared materials stay untouched).
#include <vector>

#include "engine/render/Material.h"

namespace engine {

class MaterialSet {
 public:
  /// Replaces the shared materials and drops every private copy.
  void SetShared(std::vector<MaterialPtr> materials);
  /// Replaces one shared material (growing the set) and drops that slot's private copy.
  void SetShared(size_t index, MaterialPtr material);
  const std::vector<MaterialPtr>& shared() const { return shared_; }
  size_t size() const { return shared_.size(); }

  /// The material drawn in slot `index`: the private copy once there is one, else the shared one
  /// (may be null for an empty slot). Asserts on a bad index.
  const Material* Get(size_t index) const;
  /// The slot's private copy, made on the first call from the shared material (or a default "Lit"
  /// material for an empty slot). Later calls return the same copy. Asserts on a bad index.
  Material& Edit(size_t index);
  /// True once slot `index` has its private copy.
  bool HasOwnCopy(size_t index) const;

 private:
  std::vector<MaterialPtr> shared_;
  std::vector<std::shared_ptr<Material>> own_;
};

}  // namespace engine
