#pragma once
// Lays the active children of a rect node out left to right in child order, each at its own width,
// separated by `spacing`. The UI applies every live layout (parents first) before hit testing and
// drawing, so children added or shown during a frame are in place when it is drawn.
#include <string_view>

#include "engine/scene/Reflect.h"

namespace engine {

enum class VerticalAlignment { Upper, Middle, Lower };
inline constexpr std::string_view kVerticalAlignmentNames[] = {"Upper", "Middle", "Lower"};

class HorizontalLayout : public Component {
 public:
  float spacing = 0;
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  VerticalAlignment childAlignment = VerticalAlignment::Middle;
  /// Resizes this node's width to fit its children (a scroll view's content grows with its pages).
  bool fitWidth = false;

  void Reflect(Reflector& r) override;
  /// Places the children now: each gets point anchors on the left edge (at the aligned height),
  /// keeps its width and height, and is moved to its slot. O(children).
  void Apply();
  /// Left edge of child slot `index` among the laid-out children (without applying). O(children).
  float SlotX(int index) const;
};

}  // namespace engine
