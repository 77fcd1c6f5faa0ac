/*
 * Gives each active child a grid slot from its index among the laid-out children and writes it
 * into the child's anchors, size and position. The parent's width centres the grid; its own size
 * is left alone.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/ui/RectNode.h"

namespace engine {

void GridLayout::Reflect(Reflector& r) {
  r.Field("cellSize", cellSize);
  r.Field("spacing", spacing);
  r.Field("columns", columns);
  r.Field("paddingTop", paddingTop);
}

void GridLayout::Apply() {
  auto* self = object().GetComponent<RectNode>();
  if (!self) return;
  const int32_t cols = std::max(1, columns);
  const float width = self->frame().rect.width;
  const float gridWidth = cols * cellSize.x + (cols - 1) * spacing.x;
  // Negative when the grid is wider than the parent, which then overhangs both sides equally.
  const float left = (width - gridWidth) * 0.5f;
  int i = 0;
  for (Node* n : node().children()) {
    const SceneObject& child = n->object();
    auto* c = child.GetComponent<RectNode>();
    if (!child.activeSelf() || child.isDestroying() || !c) continue;
    const int col = i % cols, row = i / cols;
    c->anchorMin = c->anchorMax = {0, 1};
    c->sizeDelta = cellSize;
    // Positions the pivot, not the corner. With the default cells in a 1080 wide parent `left` is
    // 70, so index 4 (column 1, row 1) with a centred pivot lands at (540, -470).
    c->anchoredPosition = {left + col * (cellSize.x + spacing.x) + c->pivot.x * cellSize.x,
                           -paddingTop - row * (cellSize.y + spacing.y) - (1 - c->pivot.y) * cellSize.y};
    ++i;
  }
}

}  // namespace engine
