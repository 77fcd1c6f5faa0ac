#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// The 32 named object layers. Names are set from configuration (the physics settings); data may
/// name a layer instead of giving its number.
class Layers {
 public:
  static void SetName(int layer, std::string name);
  static const std::string& Name(int layer);
  /// The layer of that name, or -1.
  static int Find(std::string_view name);
  /// Bit mask of the named layers; unknown names are skipped.
  static uint32_t Mask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
