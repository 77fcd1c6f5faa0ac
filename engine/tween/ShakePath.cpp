#include "engine/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Checked.h"
#include "engine/core/Random.h"

namespace engine {

int ShakePath::WaypointCount(float duration, int vibrato) {
  const double n = std::floor(static_cast<double>(vibrato) * static_cast<double>(duration));
  return std::isfinite(n) ? SaturatingRound<int>(n, 2, kMaxWaypoints) : 2;
}

void ShakePath::Build(float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  const int n = WaypointCount(duration, vibrato);
  times.assign(static_cast<size_t>(n) + 1, 0.0f);
  offsets.assign(static_cast<size_t>(n) + 1, Vec3(0));

  // Segment i lasts in proportion to (n - i) with fade-out (each shorter than the last), else all alike.
  float total = 0;
  for (int i = 0; i < n; ++i) total += fadeOut ? static_cast<float>(n - i) : 1.0f;
  float acc = 0;
  for (int i = 0; i < n; ++i) {
    acc += fadeOut ? static_cast<float>(n - i) : 1.0f;
    times[static_cast<size_t>(i) + 1] = acc / total;
  }
  times[static_cast<size_t>(n)] = 1;

  // Each axis swings to alternating sides; its first side is random, the size shrinks linearly to zero and
  // `randomness` (degrees, 0..180) scatters it by up to that fraction of a half turn.
  Random& random = Random::Shared();
  Vec3 side;
  for (int a = 0; a < 3; ++a) side[a] = random.Value() < 0.5f ? -1.0f : 1.0f;
  const float scatter = std::clamp(randomness, 0.0f, 180.0f) / 180.0f;
  for (int i = 1; i < n; ++i) {
    const float decay = static_cast<float>(n - i) / static_cast<float>(n);
    Vec3& o = offsets[static_cast<size_t>(i)];
    for (int a = 0; a < 3; ++a) {
      const float size = 1.0f - scatter * random.Value();
      o[a] = strength[a] * side[a] * size * decay;
      side[a] = -side[a];
    }
  }
}

Vec3 ShakePath::At(float t) const {
  if (times.size() < 2) return Vec3(0);
  t = std::clamp(t, 0.0f, 1.0f);
  size_t i = 1;
  while (i + 1 < times.size() && times[i] < t) ++i;
  const float span = times[i] - times[i - 1];
  const float u = span > 0 ? (t - times[i - 1]) / span : 1.0f;
  return offsets[i - 1] + (offsets[i] - offsets[i - 1]) * u;
}

}  // namespace engine
