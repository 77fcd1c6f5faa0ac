/*
 * Declares colliders that hold unscaled dimensions and apply the node's scale when the shape is
 * described. Fields are private so that runtime changes pass through setters, which queue a
 * rebuild; reflection reaches the fields directly.
 */
#pragma once
// The collider kinds: box, sphere, capsule and convex hull.
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  const Vec3& size() const { return size_; }
  void SetSize(const Vec3& size);
  void Reflect(Reflector& r) override;

 protected:
  void DescribeShape(ShapeDesc& shape, const Vec3& scale) const override;

 private:
  Vec3 size_{1};
};

class SphereCollider : public Collider {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  void Reflect(Reflector& r) override;

 protected:
  void DescribeShape(ShapeDesc& shape, const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
};

// Radius and height are scaled separately, so a stretched node changes the capsule's proportions.
class CapsuleCollider : public Collider {
 public:
  float radius() const { return radius_; }
  float height() const { return height_; }
  /// 0: x, 1: y, 2: z.
  int direction() const { return direction_; }
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetDirection(int axis);
  void Reflect(Reflector& r) override;

 protected:
  void DescribeShape(ShapeDesc& shape, const Vec3& scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;  // including both caps
  // Must stay within 0 to 2, because it selects a component of the scale; both the setter and
  // loading clamp it.
  int32_t direction_ = 1;
};

/// A convex hull around points given in the node's frame.
class MeshCollider : public Collider {
 public:
  const std::vector<Vec3>& points() const { return points_; }
  // Takes the list by value and moves it in, so a caller can hand over a temporary without copying
  // the points.
  void SetPoints(std::vector<Vec3> points);
  void Reflect(Reflector& r) override;

 protected:
  void DescribeShape(ShapeDesc& shape, const Vec3& scale) const override;

 private:
  std::vector<Vec3> points_;
};

}  // namespace engine
