#pragma once
// Generational handles: an index into one table of live engine objects plus the generation the slot
// had when the handle was made. A handle to a removed object never resolves again, even after its
// slot is reused.
#include <cstdint>

namespace engine {

class Object;

struct Handle {
  uint32_t index = 0;  ///< 0 is never a valid slot
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
  explicit operator bool() const { return index != 0; }
};

/// The process-wide table behind every handle. Main thread only; O(1) per call.
class HandleTable {
 public:
  static Handle Allocate(Object* object);
  static void Release(Handle h);
  /// The live object of `h`, or nullptr once it was removed.
  static Object* Resolve(Handle h);
  static uint32_t LiveCount();
};

}  // namespace engine
