#pragma once
// Axis-aligned bounding box, used for culling, shadow fitting and the physics of shatter pieces.
#include <algorithm>
#include <limits>

#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned box; `Empty()` until a point is added.
struct Bounds {
  Vec3 min{std::numeric_limits<float>::max()};
  Vec3 max{std::numeric_limits<float>::lowest()};

  bool Empty() const { return min.x > max.x; }
  Vec3 Center() const { return (min + max) * 0.5f; }
  Vec3 Size() const { return Empty() ? Vec3{0} : max - min; }
  /// Grows the box to hold `p`.
  void Encapsulate(const Vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Encapsulate(const Bounds& b) {
    if (b.Empty()) return;
    Encapsulate(b.min);
    Encapsulate(b.max);
  }
  /// The bounds of this box after `m` (the box of its eight transformed corners). O(1).
  Bounds Transformed(const Mat4& m) const {
    Bounds out;
    if (Empty()) return out;
    for (int i = 0; i < 8; ++i) {
      const Vec3 c{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
      out.Encapsulate(Vec3(m * Vec4(c, 1.0f)));
    }
    return out;
  }
};

}  // namespace engine
