/*
 * Resolves layer names to a bit mask on each call, so names for layers 3 and 5 give 8 + 32 = 40.
 */
#include "game/throwing/LayerMask.h"

#include "engine/scene/Layers.h"

uint32_t LayerMask::Value() const {
  uint32_t mask = 0;
  for (const std::string& name : layers) {
    const int layer = engine::Layers::Find(name);
    if (layer >= 0 && layer < 32) mask |= 1u << layer;
  }
  return mask;
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> pNames) {
  LayerMask mask;
  for (std::string_view n : pNames) mask.layers.emplace_back(n);
  return mask;
}
