#pragma once
#include <cstdint>

#include "engine/core/Installed.h"
#include "engine/core/Math.h"

namespace engine {

/// A seedable random source (xoshiro128**). A seeded headless run repeats exactly because every random
/// draw of the engine and the game goes through the shared one, `Random::Shared()`.
class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
  /// The run's shared source, owned and seeded by the engine context (installed as
  /// `Installed<Random>`); asserts that there is one. Main thread only.
  static Random& Shared() { return Installed<Random>::Current(); }

  void Seed(uint64_t seed);
  uint32_t NextU32();
  /// Uniform in [0, 1].
  float Value();
  /// Uniform float in [min, max] (inclusive, like the engine's float range).
  float Range(float min, float max);
  /// Uniform int in [min, max) ; returns min when max <= min.
  int Range(int min, int max);
  /// A uniformly random point inside the unit sphere.
  Vec3 InsideUnitSphere();
  /// A uniformly random unit vector.
  Vec3 OnUnitSphere();

 private:
  uint32_t s_[4];
};

}  // namespace engine
