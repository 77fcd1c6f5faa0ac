#pragma once
// Math types and the engine's rotation conventions (x right, y up, z forward; Euler degrees z, x, y).
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Quat kIdentity{1, 0, 0, 0};

/// Rotation from Euler angles in degrees, applied z, then x, then y (q = qY * qX * qZ). Pure, O(1).
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) {
  return Euler(Vec3{x, y, z});
}

/// Euler angles in degrees of `q`, each wrapped into [0, 360); at gimbal lock z = 0.
Vec3 EulerAngles(const Quat& q);

/// Rotation whose z axis is `forward` and whose y axis lies in the plane of `forward` and `up`.
/// Identity for a zero forward; the shortest rotation from +z when forward and up are colinear.
Quat LookRotation(const Vec3& forward, const Vec3& up = kUp);

/// Angle in degrees between two rotations: 2·acos(min(|dot|, 1)); 0 when they are within 1e-6.
float Angle(const Quat& a, const Quat& b);

/// Spherical interpolation with t clamped to [0, 1], along the shorter arc.
Quat Slerp(const Quat& a, const Quat& b, float t);

/// Shortest rotation taking direction `from` onto direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);

/// Rotation of `degrees` about `axis` (any length > 0).
Quat AngleAxis(float degrees, const Vec3& axis);

/// An angle in degrees mapped to (-180, 180].
float WrapAngle180(float degrees);

/// An angle in degrees mapped to [0, 360).
float WrapAngle360(float degrees);

/// Each axis of `delta` wrapped into [-180, 180] (shortest way between Euler angles).
Vec3 ShortestEulerDelta(const Vec3& from, const Vec3& to);

inline float Clamp01(float v) {
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
  return a + (b - a) * Clamp01(t);
}
/// Where v lies between a and b as 0..1 (clamped); 0 when a == b.
inline float InverseLerp(float a, float b, float v) {
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
/// Normalised vector, or zero for a (near) zero vector.
Vec3 SafeNormalize(const Vec3& v);

/// World matrix of a position, rotation and scale (translation * rotation * scale).
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);

/// Ray with an origin and a unit direction.
struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
