/*
 * Rotation, angle and vector helpers over glm, taking and returning angles in degrees and using
 * radians only inside. Euler and EulerAngles share one turn order, so a change to one must be
 * matched in the other. The functions keep no state.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

namespace engine {

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis));
}

// The rightmost factor acts first, so a vector turns about forward (z), then right (x), then up
// (y).
Quat Euler(const Vec3& d) {
  return glm::angleAxis(d.y * kDeg2Rad, kUp) * glm::angleAxis(d.x * kDeg2Rad, kRight) *
         glm::angleAxis(d.z * kDeg2Rad, kForward);
}

float WrapAngle360(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative such as -1e-9 rounds to exactly 360, which must come out as 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

float WrapAngle180(float degrees) {
  float r = WrapAngle360(degrees);
  if (r > 180.0f) r -= 360.0f;
  return r;
}

Vec3 EulerAngles(const Quat& q) {
  const Mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row]; R12 is row 1, column 2.
  auto R = [&](int row, int col) { return m[col][row]; };
  // With Euler's turn order R12 is minus the sine of x; the clamp keeps rounding from pushing asin
  // out of its domain.
  const float sx = std::clamp(-R(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) > 0.9999995f) {
    // Gimbal lock: z is taken as 0 and the whole remaining turn goes to y.
    z = 0.0f;
    y = std::atan2(-R(2, 0), R(0, 0));
  } else {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  }
  auto wrap = [](float rad) {
    float d = rad * kRad2Deg;
    // Tiny negatives from rounding stay as they are rather than jumping to ~360.
    if (d < 0 && d > -0.006f) return d;
    return WrapAngle360(d);
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  const float len = glm::length(forward);
  if (len < 1e-9f) return kIdentity;
  const Vec3 z = forward / len;
  Vec3 x = glm::cross(up, z);
  const float xl = glm::length(x);
  // An up parallel to forward gives no sideways axis, so the shortest turn is used and up is
  // ignored.
  if (xl < 1e-6f) return FromToRotation(kForward, z);
  x /= xl;
  const Vec3 y = glm::cross(z, x);
  Mat3 m(x, y, z);  // columns
  return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 f = SafeNormalize(from), t = SafeNormalize(to);
  if (glm::length(f) == 0 || glm::length(t) == 0) return kIdentity;
  const float d = glm::dot(f, t);
  if (d > 1.0f - 1e-7f) return kIdentity;
  if (d < -1.0f + 1e-7f) {
    // Opposite vectors fix no single turn axis; any perpendicular one serves, and up replaces
    // right when f lies along right.
    Vec3 axis = glm::cross(kRight, f);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(kUp, f);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  return glm::rotation(f, t);
}

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the absolute value.
  const float d = std::fabs(glm::dot(a, b));
  if (d > 1.0f - 1e-6f) return 0.0f;
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
  t = Clamp01(t);
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(glm::slerp(a, bb, t));
}

// Each axis is wrapped on its own: from 350 to 10 the raw difference -340 becomes 20.
Vec3 ShortestEulerDelta(const Vec3& from, const Vec3& to) {
  auto w = [](float d) {
    float r = WrapAngle180(d);
    return r;
  };
  return {w(to.x - from.x), w(to.y - from.y), w(to.z - from.z)};
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  // The zero test also guards the division when maxDelta is negative.
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

Vec3 SafeNormalize(const Vec3& v) {
  const float l = glm::length(v);
  return l < 1e-9f ? Vec3{0} : v / l;
}

Mat4 TRS(const Vec3& p, const Quat& r, const Vec3& s) {
  Mat4 m = glm::mat4_cast(r);
  // Scaling the rotation's columns equals R * S, so scale acts first, along the local axes.
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vec4(p, 1.0f);
  return m;
}

}  // namespace engine
