/*
 * Computes rectangle overlaps and composes, inverts and builds the affine maps that place UI
 * rects.
 */
#include "engine/ui/Rect.h"

#include <algorithm>
#include <cmath>

namespace engine {

UiRect UiRect::Intersect(const UiRect& o) const {
  const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Affine2 Affine2::operator*(const Affine2& inner) const {
  return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y, xAxis * inner.yAxis.x + yAxis * inner.yAxis.y,
          Apply(inner.origin)};
}

Affine2 Affine2::Inverse() const {
  const float det = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
  // A determinant near zero means the axes have collapsed onto a line or point, so no usable
  // inverse exists and the division would blow up.
  if (std::fabs(det) < 1e-12f) return {};
  const float inv = 1.0f / det;
  Affine2 r;
  r.xAxis = Vec2(yAxis.y, -xAxis.y) * inv;
  r.yAxis = Vec2(-yAxis.x, xAxis.x) * inv;
  // Undoes the translation in the inverted axes, so that the result maps the old origin to zero.
  r.origin = -(r.xAxis * origin.x + r.yAxis * origin.y);
  return r;
}

Affine2 Affine2::Pose(Vec2 translation, float degrees, Vec2 scale) {
  const float c = std::cos(degrees * kDeg2Rad), s = std::sin(degrees * kDeg2Rad);
  return {Vec2(c, s) * scale.x, Vec2(-s, c) * scale.y, translation};
}

}  // namespace engine
