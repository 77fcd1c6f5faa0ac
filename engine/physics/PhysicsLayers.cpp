/*
 * Stores the layer names and a collision matrix of one 32-bit mask per layer, bit b of row a
 * telling whether a and b collide. SetCollide writes both mirrored bits, which lets Collide read
 * just one and Row return a mask as it stands. Mask resolves its names through NameToLayer.
 */
#include "engine/physics/PhysicsLayers.h"

#include <cassert>

#include "engine/core/Log.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
  names_[0] = "Default";
  rows_.fill(0xffffffffu);
}

const std::string& PhysicsLayers::Name(int layer) const {
  assert(layer >= 0 && layer < kCount);
  return names_[layer];
}

void PhysicsLayers::SetName(int layer, std::string name) {
  assert(layer >= 0 && layer < kCount);
  names_[layer] = std::move(name);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  if (name.empty()) return -1;
  // If two layers share a name, the lowest number wins.
  for (int i = 0; i < kCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

uint32_t PhysicsLayers::Mask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    if (layer < 0) {
      Log::Warning("physics: no layer is named '" + std::string(n) + "'");
      continue;
    }
    mask |= 1u << layer;
  }
  return mask;
}

bool PhysicsLayers::Collide(int a, int b) const {
  assert(a >= 0 && a < kCount && b >= 0 && b < kCount);
  return (rows_[a] >> b) & 1u;
}

void PhysicsLayers::SetCollide(int a, int b, bool collide) {
  assert(a >= 0 && a < kCount && b >= 0 && b < kCount);
  if (collide) {
    // For layers 2 and 5, row 2 gains 0x20 and row 5 gains 0x4.
    rows_[a] |= 1u << b;
    rows_[b] |= 1u << a;
  } else {
    rows_[a] &= ~(1u << b);
    rows_[b] &= ~(1u << a);
  }
}

uint32_t PhysicsLayers::Row(int layer) const {
  assert(layer >= 0 && layer < kCount);
  return rows_[layer];
}

}  // namespace engine
