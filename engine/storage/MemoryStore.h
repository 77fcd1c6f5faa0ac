#pragma once
#include "engine/storage/KeyValueStore.h"

namespace engine {

/// A store that keeps everything in memory and forgets it when destroyed (tests, `--fresh` runs, and the
/// fallback when no save file can be opened at all).
class MemoryStore final : public KeyValueStore {
 protected:
  bool Persist(const std::string&, const StoreValue&) override { return true; }
};

}  // namespace engine
