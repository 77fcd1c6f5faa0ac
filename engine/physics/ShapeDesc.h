#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class ShapeType { Box, Sphere, Capsule, ConvexHull };

/// One collider of a body, in the body's own frame (the frame of the node that carries the body),
/// with every size already multiplied by the node's scale.
struct ShapeDesc {
  ShapeType type = ShapeType::Box;
  Vec3 center{0};             ///< offset from the body's origin
  Quat rotation = kIdentity;  ///< orientation relative to the body
  Vec3 size{1};               ///< box: full extents
  float radius = 0.5f;        ///< sphere, capsule
  float height = 2.0f;        ///< capsule: full height including both caps
  int direction = 1;          ///< capsule axis: 0 x, 1 y, 2 z
  std::vector<Vec3> points;   ///< convex hull points (at least 4, not all in one plane)
  bool isTrigger = false;     ///< queries see it, nothing collides with it
  float friction = 0.6f;
  float bounciness = 0.0f;
  uint64_t userId = 0;  ///< opaque id of the collider for the layer above (0: none)
};

}  // namespace engine
