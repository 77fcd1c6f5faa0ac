/*
 * Stores the dimensions of each collider kind and turns them into scaled shape descriptions.
 * Setters end in Changed so the body gets rebuilt, while DescribeShape writes just the fields its
 * kind needs and Collider::Describe fills in the rest.
 */
#include "engine/physics/Colliders.h"

#include <algorithm>

#include "engine/scene/Reflect.h"

namespace engine {

void BoxCollider::SetSize(const Vec3& size) {
  size_ = size;
  Changed();
}
void BoxCollider::Reflect(Reflector& r) {
  Collider::Reflect(r);
  r.Field("size", size_);
}
void BoxCollider::DescribeShape(ShapeDesc& s, const Vec3& scale) const {
  s.type = ShapeType::Box;
  s.size = size_ * scale;
}

void SphereCollider::SetRadius(float radius) {
  radius_ = radius;
  Changed();
}
void SphereCollider::Reflect(Reflector& r) {
  Collider::Reflect(r);
  r.Field("radius", radius_);
}
void SphereCollider::DescribeShape(ShapeDesc& s, const Vec3& scale) const {
  s.type = ShapeType::Sphere;
  // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, 2, 3) gives
  // 1.5.
  s.radius = radius_ * std::max({scale.x, scale.y, scale.z});
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = radius;
  Changed();
}
void CapsuleCollider::SetHeight(float height) {
  height_ = height;
  Changed();
}
void CapsuleCollider::SetDirection(int axis) {
  direction_ = std::clamp(axis, 0, 2);
  Changed();
}
void CapsuleCollider::Reflect(Reflector& r) {
  Collider::Reflect(r);
  r.Field("radius", radius_);
  r.Field("height", height_);
  r.Field("direction", direction_);
  // Loading writes the field directly, past the clamp in SetDirection, and DescribeShape uses it
  // as an index into the scale.
  if (r.loading()) direction_ = std::clamp(direction_, 0, 2);
}
void CapsuleCollider::DescribeShape(ShapeDesc& s, const Vec3& scale) const {
  s.type = ShapeType::Capsule;
  s.direction = direction_;
  // These are the two axes across the capsule: direction 1 gives a = 2 and b = 0, so x and z scale
  // the radius while y scales the height.
  const int a = (direction_ + 1) % 3, b = (direction_ + 2) % 3;
  s.radius = radius_ * std::max(scale[a], scale[b]);
  s.height = height_ * scale[direction_];
}

void MeshCollider::SetPoints(std::vector<Vec3> points) {
  points_ = std::move(points);
  Changed();
}
void MeshCollider::Reflect(Reflector& r) {
  Collider::Reflect(r);
  r.Field("points", points_);
}
void MeshCollider::DescribeShape(ShapeDesc& s, const Vec3& scale) const {
  s.type = ShapeType::ConvexHull;
  s.points.reserve(points_.size());
  for (const Vec3& p : points_) s.points.push_back(p * scale);
}

}  // namespace engine
