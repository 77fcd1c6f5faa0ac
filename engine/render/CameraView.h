#pragma once
// Camera math shared by drawing, aiming and touch: works headless (no GL).
//
// The camera looks along its local +z with +y up. Screen points are pixels from the bottom-left of
// the target; viewport points run 0..1 from the bottom-left; the z of a screen or viewport point is
// the distance in metres in front of the camera, along its forward axis.
#include "engine/core/Math.h"

namespace engine {

struct CameraView {
  Vec3 position{0};
  Quat rotation = kIdentity;
  float fieldOfView = 60.0f;  ///< vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Vec2 pixelSize{540, 1170};  ///< size of the render target in pixels (the drawable size)

  float aspect() const { return pixelSize.y > 0 ? pixelSize.x / pixelSize.y : 1.0f; }
  Vec3 forward() const { return rotation * kForward; }
  /// World to eye space in GL's convention (looking down -z).
  Mat4 ViewMatrix() const;
  /// Eye space to clip space (GL depth range -1..1).
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  /// Ray from the near plane through the viewport point (z ignored). Direction is unit length.
  Ray ViewportPointToRay(const Vec2& viewport) const;
  /// Ray from the near plane through a screen pixel point (bottom-left origin).
  Ray ScreenPointToRay(const Vec2& screen) const;
  /// World point to (viewport x, viewport y, distance in front); points behind the camera get a
  /// negative z and mirrored x, y, as a pinhole projection does.
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  /// Inverse of WorldToViewportPoint: the world point at (x, y) and z metres in front.
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
  Vec3 ScreenToWorldPoint(const Vec3& screen) const;
  Vec3 ScreenToViewportPoint(const Vec3& screen) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
};

}  // namespace engine
