#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Reflect.h"

/// A set of object layers written in data by name ({"layers": ["Room", "Breakable"]}), so templates
/// and scenes stay readable when layer numbers move. The bits are resolved on use against the layer
/// names of the physics settings; a name that no layer carries adds nothing.
struct LayerMask {
  std::vector<std::string> layers;

  /// The mask of the named layers. O(names × 32).
  uint32_t Value() const;
  /// Whether `pLayer` (0..31) is one of the named layers.
  bool Contains(int pLayer) const { return pLayer >= 0 && pLayer < 32 && (Value() >> pLayer) & 1u; }
  static LayerMask Of(std::initializer_list<std::string_view> pNames);

  void Reflect(engine::Reflector& r) { r.Field("layers", layers); }
};
