/*
 * Builds the camera matrices and converts points between world, viewport and screen. Screen
 * conversions just scale by the target size; the perspective math sits in the two viewport
 * conversions, which must stay inverses of each other and agree with the matrices.
 */
#include "engine/render/CameraView.h"

#include <cmath>

namespace engine {

Mat4 CameraView::ViewMatrix() const {
  // Our cameras look along +z; GL's eye space looks along -z, so flip z after the inverse pose.
  const Mat4 world = TRS(position, rotation, Vec3{1});
  return glm::scale(Mat4{1.0f}, Vec3{1, 1, -1}) * glm::inverse(world);
}

Mat4 CameraView::ProjectionMatrix() const {
  return glm::perspective(fieldOfView * kDeg2Rad, aspect(), nearClip, farClip);
}

Vec3 CameraView::ViewportToWorldPoint(const Vec3& vp) const {
  const float h = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // h is half the view's height at distance 1. With a 90 degree field of view and aspect 1, h is
  // 1, so viewport (1, 0.5) at z = 4 becomes local (4, 0, 4).
  const Vec3 local{(vp.x * 2 - 1) * h * aspect() * vp.z, (vp.y * 2 - 1) * h * vp.z, vp.z};
  return position + rotation * local;
}

Ray CameraView::ViewportPointToRay(const Vec2& vp) const {
  const Vec3 onNear = ViewportToWorldPoint({vp, nearClip});
  return {onNear, SafeNormalize(onNear - position)};
}

Ray CameraView::ScreenPointToRay(const Vec2& screen) const {
  const Vec3 vp = ScreenToViewportPoint({screen, 0});
  return ViewportPointToRay({vp.x, vp.y});
}

Vec3 CameraView::WorldToViewportPoint(const Vec3& world) const {
  const Vec3 local = glm::inverse(rotation) * (world - position);
  const float h = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // A point level with the camera has no projection; the centre with z 0 avoids a division by
  // zero.
  if (local.z == 0) return {0.5f, 0.5f, 0};
  const float x = local.x / (local.z * h * aspect()), y = local.y / (local.z * h);
  return {(x + 1) * 0.5f, (y + 1) * 0.5f, local.z};
}

Vec3 CameraView::WorldToScreenPoint(const Vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}
Vec3 CameraView::ScreenToWorldPoint(const Vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vec3 CameraView::ScreenToViewportPoint(const Vec3& s) const {
  // A target without width or height yields 0 instead of dividing by zero.
  return {pixelSize.x > 0 ? s.x / pixelSize.x : 0.0f, pixelSize.y > 0 ? s.y / pixelSize.y : 0.0f, s.z};
}
Vec3 CameraView::ViewportToScreenPoint(const Vec3& v) const {
  return {v.x * pixelSize.x, v.y * pixelSize.y, v.z};
}

}  // namespace engine
