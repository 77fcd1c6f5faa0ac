/*
 * Each slot pairs a shared material with an optional private copy, held in two parallel vectors
 * that must stay the same length. Get prefers the copy, Edit creates it on demand, and both
 * SetShared forms discard it for the slots they replace.
 */
#include "engine/render/MaterialSet.h"

#include <cassert>
#include <string_view>

namespace engine {

void MaterialSet::SetShared(std::vector<MaterialPtr> materials) {
  shared_ = std::move(materials);
  own_.assign(shared_.size(), nullptr);
}

void MaterialSet::SetShared(size_t index, MaterialPtr material) {
  if (index >= shared_.size()) {
    // Slots skipped over become null in both vectors: from size 1, index 3 leaves slots 1 and 2
    // empty.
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
    if (!shared_[index]) {
      own_[index] = std::make_shared<Material>();
    } else {
      // Named once at its full length; room for the one value an edit usually adds.
      const Material& source = *shared_[index];
      constexpr std::string_view kInstance = " (Instance)";
      std::string name;
      name.reserve(source.name.size() + kInstance.size());
      name = source.name;
      // An unnamed material stays unnamed, and copying an instance does not repeat the suffix.
      if (!name.empty() && !name.ends_with(kInstance)) name += kInstance;
      own_[index] = std::make_shared<Material>(source, std::move(name), 1);
    }
  }
  return *own_[index];
}

bool MaterialSet::HasOwnCopy(size_t index) const {
  assert(index < shared_.size());
  return own_[index] != nullptr;
}

}  // namespace engine
