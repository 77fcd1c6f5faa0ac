#pragma once
#include <cmath>
#include <type_traits>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

/// How a tweened type maps onto the four float lanes the tween engine interpolates. Integers are
/// interpolated as floats and rounded to the nearest value when written.
template <class T>
struct TweenLanes;

template <>
struct TweenLanes<float> {
  static Vec4 To(float v) { return {v, 0, 0, 0}; }
  static float From(const Vec4& l) { return l.x; }
};
template <>
struct TweenLanes<double> {
  static Vec4 To(double v) { return {static_cast<float>(v), 0, 0, 0}; }
  static double From(const Vec4& l) { return l.x; }
};
template <>
struct TweenLanes<int> {
  static Vec4 To(int v) { return {static_cast<float>(v), 0, 0, 0}; }
  static int From(const Vec4& l) { return static_cast<int>(std::lround(l.x)); }
};
template <>
struct TweenLanes<Vec2> {
  static Vec4 To(const Vec2& v) { return {v.x, v.y, 0, 0}; }
  static Vec2 From(const Vec4& l) { return {l.x, l.y}; }
};
template <>
struct TweenLanes<Vec3> {
  static Vec4 To(const Vec3& v) { return {v.x, v.y, v.z, 0}; }
  static Vec3 From(const Vec4& l) { return {l.x, l.y, l.z}; }
};
template <>
struct TweenLanes<Vec4> {
  static Vec4 To(const Vec4& v) { return v; }
  static Vec4 From(const Vec4& l) { return l; }
};
template <>
struct TweenLanes<Color> {
  static Vec4 To(const Color& c) { return {c.r, c.g, c.b, c.a}; }
  static Color From(const Vec4& l) { return {l.x, l.y, l.z, l.w}; }
};
/// Quaternions travel as x, y, z, w and are slerped (shortest arc), not interpolated lane by lane.
template <>
struct TweenLanes<Quat> {
  static Vec4 To(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
  static Quat From(const Vec4& l) { return Quat(l.w, l.x, l.y, l.z); }
};

}  // namespace engine
