#pragma once
// The one key/value store the toolkit, the services and the game save into. The app installs the
// store it opened (a save file, or memory for a fresh run); tests install a MemoryStore.
namespace engine {
class KeyValueStore;
}

namespace BrellowTools {

/// The installed store. Before one is installed (or after it was removed) a process-wide memory
/// store stands in, so nothing crashes, but nothing written there survives the run. Main thread.
engine::KeyValueStore& SavedStore();
/// Installs `pStore` (not owned; it must outlive its use); nullptr goes back to the stand-in.
void SetSavedStore(engine::KeyValueStore* pStore);

}  // namespace BrellowTools
