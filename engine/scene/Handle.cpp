#include "engine/scene/Handle.h"

#include <cassert>
#include <vector>

namespace engine {

namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<uint32_t> free;
  uint32_t live = 0;
};
Table& T() {
  static Table t;
  return t;
}
}  // namespace

Handle HandleTable::Allocate(Object* object) {
  auto& t = T();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = object;
  ++t.live;
  return {index, t.slots[index].generation};
}

void HandleTable::Release(Handle h) {
  auto& t = T();
  if (h.index == 0 || h.index >= t.slots.size()) return;
  Slot& s = t.slots[h.index];
  if (s.generation != h.generation) return;
  s.object = nullptr;
  ++s.generation;
  t.free.push_back(h.index);
  --t.live;
}

Object* HandleTable::Resolve(Handle h) {
  auto& t = T();
  if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[h.index];
  return s.generation == h.generation ? s.object : nullptr;
}

uint32_t HandleTable::LiveCount() {
  return T().live;
}

}  // namespace engine
