#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// The path of a rotation shake as offsets in Euler degrees from the start, linear between waypoints.
struct ShakePath {
  std::vector<float> times;   ///< 0 = times[0] < ... < times[n] = 1, fractions of the duration
  std::vector<Vec3> offsets;  ///< offsets[0] and offsets[n] are zero

  /// The most waypoints a shake has, whatever it is asked for (a shake of 60 s at 100 swings a second
  /// needs 6000): the path's storage stays bounded.
  static constexpr int kMaxWaypoints = 6000;
  /// Number of waypoints for a shake: floor(vibrato * duration) held to [2, kMaxWaypoints] (2 for a
  /// negative or non-finite product).
  static int WaypointCount(float duration, int vibrato);
  /// Draws a new path from Random::Shared() into this (reusing its storage). See Tweens::ShakeRotation.
  void Build(float duration, const Vec3& strength, int vibrato, float randomness, bool fadeOut);
  /// Offset at time fraction `t` (clamped to [0, 1]). O(waypoints).
  Vec3 At(float t) const;
  void Clear() {
    times.clear();
    offsets.clear();
  }
};

}  // namespace engine
