#pragma once
// Arithmetic, timer, vector, rotation, rectangle and layer-mask extensions of the toolkit. Stateless.
// Times are seconds of the engine's game clock since start.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {
class RectNode;
}

namespace BrellowTools {

namespace MathX {
bool Inside(float value, float min, float max);
/// p / d truncated towards zero, with r = p - (p / d) * d. `d` must not be 0.
int EuclidianDivision(int p, int d, int& r);
/// Greatest common divisor by repeated remainders; both must be positive.
int PGCD(int A, int B);
/// `value`'s place between iMin and iMax (clamped to 0..1) mapped onto fMin..fMax.
float Remap(float value, float iMin, float iMax, float fMin, float fMax);
}  // namespace MathX

namespace TimeX {
bool IsTimeUp(float startTime, float duration);
float TimeProgression(float startTime, float duration);
}  // namespace TimeX

namespace VectorX {
inline engine::Vec3 WithX(engine::Vec3 v, float x) {
  return {x, v.y, v.z};
}
inline engine::Vec3 WithY(engine::Vec3 v, float y) {
  return {v.x, y, v.z};
}
inline engine::Vec3 WithZ(engine::Vec3 v, float z) {
  return {v.x, v.y, z};
}
inline engine::Vec2 WithX(engine::Vec2 v, float x) {
  return {x, v.y};
}
inline engine::Vec2 WithY(engine::Vec2 v, float y) {
  return {v.x, y};
}
inline engine::Vec2 ToVector2XY(engine::Vec3 v) {
  return {v.x, v.y};
}
inline engine::Vec2 ToVector2XZ(engine::Vec3 v) {
  return {v.x, v.z};
}
inline engine::Vec2 ToVector2YZ(engine::Vec3 v) {
  return {v.y, v.z};
}
// The two letters name the target axes of the 2D vector's x and y; the third axis is 0.
inline engine::Vec3 ToVector3XY(engine::Vec2 v) {
  return {v.x, v.y, 0};
}
inline engine::Vec3 ToVector3YX(engine::Vec2 v) {
  return {v.y, v.x, 0};
}
inline engine::Vec3 ToVector3XZ(engine::Vec2 v) {
  return {v.x, 0, v.y};
}
inline engine::Vec3 ToVector3ZX(engine::Vec2 v) {
  return {v.y, 0, v.x};
}
inline engine::Vec3 ToVector3YZ(engine::Vec2 v) {
  return {0, v.x, v.y};
}
inline engine::Vec3 ToVector3ZY(engine::Vec2 v) {
  return {0, v.y, v.x};
}
/// interval.x + (interval.y - interval.x) * value, value clamped to 0..1.
float Lerp(engine::Vec2 interval, float value);
/// Uniform between range.x and range.y (the engine's shared random source).
float RandomRange(engine::Vec2 range);
}  // namespace VectorX

namespace QuaternionX {
/// The angle between the rotations is at most |tolerance| degrees.
bool IsEqualTo(const engine::Quat& q, const engine::Quat& other, float tolerance);
/// Euler angles (u * 180, v * 180, w * 180), u, v, w uniform in [-1, 1] drawn in that order.
engine::Quat RandomQuaternion();
}  // namespace QuaternionX

namespace RectX {
/// The rectangle's minimum corner plus a uniform offset in [-w/2, w/2] x [-h/2, h/2].
engine::Vec2 GetRandomPosition(const engine::UiRect& rect);
}  // namespace RectX

namespace UiRectX {
void SetLeft(engine::RectNode& rt, float left);
void SetRight(engine::RectNode& rt, float right);
void SetTop(engine::RectNode& rt, float top);
void SetBottom(engine::RectNode& rt, float bottom);
}  // namespace UiRectX

namespace LayerMaskX {
/// Bit (`layer` modulo 32) of the mask is set.
bool Contains(uint32_t layerMask, int layer);
}  // namespace LayerMaskX

}  // namespace BrellowTools
