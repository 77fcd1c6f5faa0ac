#include "engine/render/MaterialSet.h"

#include <cassert>

namespace engine {

void MaterialSet::SetShared(std::vector<MaterialPtr> materials) {
  shared_ = std::move(materials);
  own_.assign(shared_.size(), nullptr);
}

void MaterialSet::SetShared(size_t index, MaterialPtr material) {
  if (index >= shared_.size()) {
    shared_.resize(index + 1);
    own_.resize(index + 1);
  }
  shared_[index] = std::move(material);
  own_[index] = nullptr;
}

const Material* MaterialSet::Get(size_t index) const {
  assert(index < shared_.size());
  return own_[index] ? own_[index].get() : shared_[index].get();
}

Material& MaterialSet::Edit(size_t index) {
  assert(index < shared_.size());
  if (!own_[index]) {
    own_[index] = shared_[index] ? std::make_shared<Material>(*shared_[index]) : std::make_shared<Material>();
    if (!own_[index]->name.empty() && !own_[index]->name.ends_with(" (Instance)"))
      own_[index]->name += " (Instance)";
  }
  return *own_[index];
}

bool MaterialSet::HasOwnCopy(size_t index) const {
  assert(index < shared_.size());
  return own_[index] != nullptr;
}

}  // namespace engine
