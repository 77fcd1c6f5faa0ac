#pragma once
// Lays the active children of a rect node out in rows of `columns` cells of `cellSize`, left to right
// then top to bottom in child order, separated by `spacing`, the whole grid centred horizontally.
// Applied by the UI with the other layouts, parents first.
#include "engine/core/Math.h"
#include "engine/scene/Reflect.h"

namespace engine {

class GridLayout : public Component {
 public:
  Vec2 cellSize{300, 300};
  Vec2 spacing{20, 20};
  int32_t columns = 3;
  float paddingTop = 0;

  void Reflect(Reflector& r) override;
  /// Places the children now: each gets top-left point anchors, `cellSize` and its slot. O(children).
  void Apply();
};

}  // namespace engine
