#pragma once
// Plain 2D geometry of the UI: axis-aligned rectangles and the affine placement of a rect node.
#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned rectangle: lower-left corner and size. Units are whatever the caller's frame
/// uses (canvas units, parent units or screen pixels).
struct UiRect {
  float x = 0, y = 0, width = 0, height = 0;

  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges included, so a point on the border of two touching rects hits both.
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  /// The overlap of two rects; zero-sized (not negative) when they do not overlap.
  UiRect Intersect(const UiRect& o) const;
  bool operator==(const UiRect&) const = default;
};

/// A 2D affine map: p' = xAxis * p.x + yAxis * p.y + origin.
struct Affine2 {
  Vec2 xAxis{1, 0};
  Vec2 yAxis{0, 1};
  Vec2 origin{0, 0};

  Vec2 Apply(Vec2 p) const { return xAxis * p.x + yAxis * p.y + origin; }
  /// The map that applies `inner` first, then this one.
  Affine2 operator*(const Affine2& inner) const;
  /// The inverse map; the identity for a degenerate (zero-scale) map.
  Affine2 Inverse() const;
  static Affine2 Translate(Vec2 t) { return {{1, 0}, {0, 1}, t}; }
  /// Rotation by `degrees` (counter-clockwise) and then translation, with a per-axis scale first.
  static Affine2 Pose(Vec2 translation, float degrees, Vec2 scale);
};

}  // namespace engine
