/*
 * Expands a 64-bit seed into four state words and derives every float, integer and vector from
 * NextU32, so call order decides each result.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

static uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Random::Seed(uint64_t seed) {
  uint64_t x = seed;
  // Two outputs from different inputs cannot both be zero, so the state never starts all zero,
  // where it would stay stuck.
  for (int i = 0; i < 4; i += 2) {
    uint64_t v = SplitMix(x);
    s_[i] = static_cast<uint32_t>(v);
    s_[i + 1] = static_cast<uint32_t>(v >> 32);
  }
}

static inline uint32_t Rotl(uint32_t x, int k) {
  return (x << k) | (x >> (32 - k));
}

uint32_t Random::NextU32() {
  const uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

float Random::Value() {
  // 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
  // An empty range uses no draw and avoids a modulo by zero.
  if (max <= min) return min;
  const uint32_t span = static_cast<uint32_t>(max - min);
  return min + static_cast<int>(NextU32() % span);
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    // Points in the cube's corners are redrawn, so the number of draws varies.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    Vec3 p = InsideUnitSphere();
    float l = glm::length(p);
    if (l > 1e-4f) return p / l;
  }
}

}  // namespace engine
