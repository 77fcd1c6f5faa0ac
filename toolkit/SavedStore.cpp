/*
 * Hands out the installed key/value store, or a memory one while none is installed.
 */
#include "toolkit/SavedStore.h"

#include "engine/storage/MemoryStore.h"

namespace BrellowTools {
namespace {
engine::KeyValueStore* gStore = nullptr;

engine::KeyValueStore& Fallback() {
  static engine::MemoryStore store;
  return store;
}
}  // namespace

engine::KeyValueStore& SavedStore() {
  // Chosen on each call, so a reference kept across SetSavedStore still points at the earlier
  // store.
  return gStore ? *gStore : Fallback();
}

void SetSavedStore(engine::KeyValueStore* pStore) {
  gStore = pStore;
}

}  // namespace BrellowTools
