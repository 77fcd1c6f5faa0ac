#pragma once
// Where the game's saved progress and settings live: the one key/value store of the run. The app
// installs the store it opened; tests install a MemoryStore. Keys are in SavedKeys.h.
#include "toolkit/SavedStore.h"

namespace engine {
class KeyValueStore;
}

/// The store the game reads and writes (a memory stand-in until one is installed). Main thread.
inline engine::KeyValueStore& Saved() {
  return BrellowTools::SavedStore();
}
/// Installs `pStore` (not owned; it must outlive the run); nullptr removes it.
inline void SetSaved(engine::KeyValueStore* pStore) {
  BrellowTools::SetSavedStore(pStore);
}
