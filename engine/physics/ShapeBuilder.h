#pragma once
// Turns shape descriptions into Bullet shapes. Internal to engine/physics.
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/ShapeDesc.h"

namespace engine {

/// One convex Bullet shape made from a description, with what the body needs to know about it.
struct BuiltShape {
  std::unique_ptr<btConvexShape> shape;
  float volume = 0;     ///< m³, for spreading the body's mass over its shapes
  float inscribed = 0;  ///< radius of a sphere that fits inside, for sweeps
};

/// Builds the convex shape of `desc`; bad sizes are clamped (and logged against `owner`). A hull with
/// fewer than four points becomes a small sphere, with a log line.
BuiltShape BuildConvexShape(const ShapeDesc& desc, const std::string& owner);

/// Closest point of the shape to `point` in the shape's own frame; `inside` tells when `point` is in it.
btVector3 ClosestPointOnShape(const ShapeDesc& desc, const btConvexShape& shape, const btVector3& point,
                              bool& inside);

}  // namespace engine
