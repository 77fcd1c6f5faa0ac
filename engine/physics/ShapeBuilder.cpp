/*
 * Builds one convex Bullet shape from a collider description, along with its volume and inner
 * radius, and finds closest points on shapes built that way. Neither function applies the
 * description's center or rotation, so placing the shape, and bringing query points into its
 * frame, is up to the caller. The query casts the shape according to the description's type, so
 * both have to belong to the same collider.
 */
#include "engine/physics/ShapeBuilder.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/BulletConvert.h"

namespace engine {

namespace {

// Applies to a box's full edge before halving, so a half extent can be as small as 0.0005.
constexpr float kMinSize = 0.001f;
// Bullet keeps a collision margin inside boxes; thin boxes (walls, shelves, shards) need a smaller one or
// their inner shape turns inside out.
constexpr float kBoxMargin = 0.04f;
// Hull margins grow the shape outward, so keep them small.
constexpr float kHullMargin = 0.005f;

float Positive(float v, const char* what, const std::string& owner) {
  // The finite test is needed for infinity, which would pass the size comparison; NaN, zero and
  // negative values are replaced as well.
  if (std::isfinite(v) && v >= kMinSize) return v;
  Log::Warning("physics: '" + owner + "' has a collider " + what + " of " + std::to_string(v) + "; using " +
               std::to_string(kMinSize));
  return kMinSize;
}

}  // namespace

BuiltShape BuildConvexShape(const ShapeDesc& desc, const std::string& owner) {
  BuiltShape out;
  switch (desc.type) {
    case ShapeType::Box: {
      btVector3 half(Positive(desc.size.x, "size.x", owner) * 0.5f,
                     Positive(desc.size.y, "size.y", owner) * 0.5f,
                     Positive(desc.size.z, "size.z", owner) * 0.5f);
      auto box = std::make_unique<btBoxShape>(half);
      // A box 1 thick keeps the 0.04 margin; one 0.02 thick has a half extent of 0.01 and gets
      // 0.005. The outer size stays, as btBoxShape shrinks its inner box to match.
      box->setMargin(std::min(kBoxMargin, 0.5f * half[half.minAxis()]));
      out.volume = 8 * half.x() * half.y() * half.z();
      out.inscribed = half[half.minAxis()];
      out.shape = std::move(box);
      break;
    }
    case ShapeType::Sphere: {
      float r = Positive(desc.radius, "radius", owner);
      out.shape = std::make_unique<btSphereShape>(r);
      out.volume = 4.0f / 3.0f * kPi * r * r * r;
      out.inscribed = r;
      break;
    }
    case ShapeType::Capsule: {
      float r = Positive(desc.radius, "radius", owner);
      // Our height includes both caps; Bullet's counts the cylinder only.
      float cylinder = std::max(0.0f, desc.height - 2 * r);
      // Height 2 with radius 0.5 leaves a cylinder of 1; height 0.8 leaves 0, so the two caps form
      // a ball 1 tall. A direction other than 0 or 2 means y.
      if (desc.direction == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (desc.direction == 2)
        out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      else
        out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
      out.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
      out.inscribed = r;
      break;
    }
    case ShapeType::ConvexHull: {
      if (desc.points.size() < 4) {
        Log::Warning("physics: '" + owner + "' has a convex hull of " + std::to_string(desc.points.size()) +
                     " points (at least 4 are needed); using a small sphere");
        out.shape = std::make_unique<btSphereShape>(0.05f);
        out.volume = 4.0f / 3.0f * kPi * 0.05f * 0.05f * 0.05f;
        out.inscribed = 0.05f;
        break;
      }
      auto hull = std::make_unique<btConvexHullShape>();
      // The bounds start inside out, so the first point sets both corners.
      btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
      for (const Vec3& p : desc.points) {
        // Passing false puts off the bounding box update, which recalcLocalAabb then does once for
        // all points.
        hull->addPoint(ToBt(p), false);
        lo.setMin(ToBt(p));
        hi.setMax(ToBt(p));
      }
      hull->recalcLocalAabb();
      hull->setMargin(kHullMargin);
      btVector3 ext = (hi - lo).absolute();
      // The bounding box's volume stands in for the hull's own; the floor keeps a flat hull from
      // getting zero.
      out.volume = std::max(ext.x() * ext.y() * ext.z(), 1e-9f);
      out.inscribed = std::max(0.25f * ext[ext.minAxis()], kMinSize);
      out.shape = std::move(hull);
      break;
    }
  }
  return out;
}

btVector3 ClosestPointOnShape(const ShapeDesc& desc, const btConvexShape& shape, const btVector3& p,
                              bool& inside) {
  inside = false;
  switch (desc.type) {
    case ShapeType::Box: {
      // The extents with margin are the box's real outer faces; the inner box would put the
      // closest point too deep.
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      btVector3 q(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                  std::clamp(p.z(), -half.z(), half.z()));
      // Clamping returns coordinates in range unchanged, so equality means inside or on a face.
      // With half extents of 1, (3, 0.5, 0) becomes (1, 0.5, 0) and counts as outside.
      inside = q == p;
      return q;
    }
    case ShapeType::Sphere: {
      float r = static_cast<const btSphereShape&>(shape).getRadius();
      float d = p.length();
      if (d <= r) {
        inside = true;
        return p;
      }
      // Here d is greater than r, so the division cannot be by zero.
      return p * (r / d);
    }
    case ShapeType::Capsule: {
      const auto& cap = static_cast<const btCapsuleShape&>(shape);
      int up = cap.getUpAxis();
      float half = cap.getHalfHeight();
      btVector3 axisPoint(0, 0, 0);
      // Nearest point on the segment between the cap centres. For a y capsule with half height and
      // radius 0.5, the point (0, 3, 0) clamps to y 0.5 and ends on the cap at y 1.
      axisPoint[up] = std::clamp(p[up], -half, half);
      btVector3 d = p - axisPoint;
      float len = d.length();
      float r = cap.getRadius();
      if (len <= r) {
        inside = true;
        return p;
      }
      return axisPoint + d * (r / len);
    }
    case ShapeType::ConvexHull: {
      btGjkEpaSolver2::sResults res;
      btTransform identity = btTransform::getIdentity();
      // The solver works on the base convex type, so this also serves a hull description that was
      // built as a small sphere.
      float dist = btGjkEpaSolver2::SignedDistance(p, 0, &shape, identity, res);
      if (dist <= 0) {
        inside = true;
        return p;
      }
      return res.witnesses[0];
    }
  }
  return p;
}

}  // namespace engine
