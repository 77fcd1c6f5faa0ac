#include "engine/scene/Handle.h"

#include <algorithm>

namespace engine {

namespace {
// The highest generation a table of this process gave out (or was about to): the next table starts
// above it.
uint32_t gGenerationsUsed = 0;
}  // namespace

HandleTable::HandleTable()
    : firstGeneration_(gGenerationsUsed + 1), slots_(1, Slot{nullptr, firstGeneration_}) {}

HandleTable::~HandleTable() {
  for (const Slot& s : slots_) gGenerationsUsed = std::max(gGenerationsUsed, s.generation);
}

Handle HandleTable::Allocate(Object* object) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({nullptr, firstGeneration_});
  }
  slots_[index].object = object;
  ++live_;
  return {index, slots_[index].generation};
}

void HandleTable::Release(Handle h) {
  if (h.index == 0 || h.index >= slots_.size()) return;
  Slot& s = slots_[h.index];
  if (s.generation != h.generation) return;
  s.object = nullptr;
  ++s.generation;
  free_.push_back(h.index);
  --live_;
}

}  // namespace engine
