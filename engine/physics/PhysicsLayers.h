#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The 32 named layers and the symmetric matrix of which layers collide with which.
/// A plain value: copy it freely. Every call is O(1) except NameToLayer (O(32)).
class PhysicsLayers {
 public:
  static constexpr int kCount = 32;

  /// Layer 0 named "Default", the others unnamed; every pair collides.
  PhysicsLayers();

  /// Name of `layer` ("" when unnamed). `layer` must be in 0..31.
  const std::string& Name(int layer) const;
  /// Renames `layer`. `layer` must be in 0..31.
  void SetName(int layer, std::string name);
  /// The layer named `name`, or -1 when none is.
  int NameToLayer(std::string_view name) const;
  /// The mask of the named layers; unknown names log a warning and add nothing.
  uint32_t Mask(std::initializer_list<std::string_view> names) const;

  /// Whether bodies on layers `a` and `b` collide (the same answer both ways).
  bool Collide(int a, int b) const;
  /// Sets the pair both ways, so the matrix stays symmetric.
  void SetCollide(int a, int b, bool collide);
  /// Every layer that `layer` collides with, as a mask (bit n = layer n).
  uint32_t Row(int layer) const;

 private:
  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> rows_;
};

}  // namespace engine
