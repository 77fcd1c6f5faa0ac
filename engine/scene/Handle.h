#pragma once
// Generational handles: an index into one table of live engine objects plus the generation the slot
// had when the handle was made. A handle to a removed object never resolves again, even after its
// slot is reused.
#include <cstdint>
#include <vector>

#include "engine/core/Installed.h"

namespace engine {

class Object;

struct Handle {
  uint32_t index = 0;  ///< 0 is never a valid slot
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
  explicit operator bool() const { return index != 0; }
};

/// The table behind every handle of a run: `HandleTable::Current()`, owned by the scene context, made
/// before its world and gone after it, so every object's handle is allocated and released in it. A new
/// context starts from an empty table whose generations lie above every earlier table's, so a handle
/// kept from an earlier context (the owner of a listener on an event that outlived it) never resolves
/// to an object of a later one. Main thread only; O(1) per call.
class HandleTable : public Installed<HandleTable> {
 public:
  HandleTable();
  ~HandleTable();
  HandleTable(const HandleTable&) = delete;
  HandleTable& operator=(const HandleTable&) = delete;

  Handle Allocate(Object* object);
  void Release(Handle h);
  /// The live object of `h`, or nullptr once it was removed.
  Object* Resolve(Handle h) const {
    if (h.index == 0 || h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return s.generation == h.generation ? s.object : nullptr;
  }
  uint32_t LiveCount() const { return live_; }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
  };
  uint32_t firstGeneration_;  // of every slot this table adds
  std::vector<Slot> slots_;   // slot 0 stays empty
  std::vector<uint32_t> free_;
  uint32_t live_ = 0;
};

}  // namespace engine
