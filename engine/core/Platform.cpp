#include "engine/core/Platform.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/threading.h>
#endif

namespace engine::host {

bool ThreadsAvailable() {
#ifdef __EMSCRIPTEN__
  return emscripten_has_threading_support();
#else
  return true;
#endif
}

void ServeMainThreadCalls() {
#if defined(__EMSCRIPTEN__) && defined(__EMSCRIPTEN_PTHREADS__)
  emscripten_main_thread_process_queued_calls();
#endif
}

void PersistFiles() {
#ifdef __EMSCRIPTEN__
  // The page's loader mounted the save folder on IndexedDB (Module.rumpusSync does the syncing and
  // keeps at most one sync in flight, with one more queued behind it).
  EM_ASM({
    if (Module.rumpusSync) Module.rumpusSync();
  });
#endif
}

}  // namespace engine::host
