#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

/// What happened to a pointer.
enum class PointerEventType { Down, Move, Up };

/// Short name of an event type ("down", "move", "up"): scripts and traces use it.
const char* PointerEventTypeName(PointerEventType type);

/// The id the mouse uses; touches keep the ids the platform (or the script) gives them.
constexpr int64_t kMousePointerId = -1;

/// One pointer event, as real devices and injected input both deliver it.
struct PointerEvent {
  PointerEventType type = PointerEventType::Down;
  int64_t id = kMousePointerId;
  Vec2 screen{0, 0};     ///< screen pixels, bottom-left origin
  bool primary = false;  ///< filled in by dispatch: this pointer is the primary pointer

  bool operator==(const PointerEvent&) const = default;
};

}  // namespace engine
