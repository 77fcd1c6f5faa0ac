/*
 * Keeps 32 layer names in one static array and searches it linearly to turn names into numbers or
 * mask bits.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> n = [] {
    std::array<std::string, 32> a;
    a[0] = "Default";
    return a;
  }();
  return n;
}
}  // namespace

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Names()[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& Layers::Name(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < 32 ? Names()[static_cast<size_t>(layer)] : empty;
}

int Layers::Find(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < 32; ++i) {
    if (Names()[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  uint32_t m = 0;
  for (auto n : names) {
    const int l = Find(n);
    // Layer 0 is a valid result: with only the initial name set, {"Default", "Nope"} gives mask 1.
    if (l >= 0) m |= 1u << l;
  }
  return m;
}

}  // namespace engine
