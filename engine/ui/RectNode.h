#pragma once
// The rectangle of a UI node, placed relative to its parent's rectangle by anchors (fractions of the
// parent), a pivot (a fraction of its own size), an anchored position (pivot offset from the
// anchors' reference point) and a size delta (its size minus the size the anchors span). The node's
// local scale and z rotation apply about the pivot; its local position is not used by the UI.
#include "engine/scene/Reflect.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

/// Where a rect node sits: its map to canvas units and its rect relative to its own pivot.
struct RectFrame {
  Affine2 toCanvas;
  UiRect rect;
  const Canvas* canvas = nullptr;
};

class RectNode : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};

  void Reflect(Reflector& r) override;

  /// Lower-left corner minus the lower-left anchor point (parent units). O(1).
  Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  /// Upper-right corner minus the upper-right anchor point.
  Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1) - pivot); }
  /// Moves the lower-left corner, keeping the upper-right one.
  void SetOffsetMin(Vec2 value);
  /// Moves the upper-right corner, keeping the lower-left one.
  void SetOffsetMax(Vec2 value);
  /// Sets the size along one axis (0 = x, 1 = y) for the current anchors, keeping the pivot's place.
  void SetSizeWithCurrentAnchors(int axis, float size);
  /// Stretches over the whole parent (anchors 0..1, no offsets).
  void Stretch();

  /// The rect relative to the own pivot, in parent units (x = -pivot.x * width). O(depth).
  UiRect rect() const { return frame().rect; }
  /// The rect with its lower-left corner relative to the parent rect's lower-left corner.
  UiRect RectInParent() const;
  /// The size of the parent rect (the canvas for a top-level node). O(depth).
  Vec2 parentSize() const;
  /// Placement in canvas units, recomputed from the hierarchy on each call. O(depth).
  RectFrame frame() const;
  /// Placement given the parent's frame (the UI passes frames down while walking a tree). O(1).
  RectFrame FrameIn(const RectFrame& parent) const;
  /// Axis-aligned bounds in canvas units, and in screen pixels.
  UiRect CanvasRect() const;
  UiRect ScreenRect() const;
  /// The frame of whatever `object` is placed in: its nearest rect-node ancestor, or the canvas.
  static RectFrame ParentFrameOf(const SceneObject& object);
  /// The frame of a canvas's root (the whole canvas), or of the screen when `canvas` is null.
  static RectFrame RootFrame(const Canvas* canvas);
};

}  // namespace engine
