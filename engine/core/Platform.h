#pragma once
// What the platform the game runs on can and cannot do, in one place. The desktop has threads, file
// locks and files that are on disk once written; the browser build (Emscripten) has threads only on
// a page served with cross-origin isolation (and only in its threaded build), no file locks between
// tabs, and files in memory that reach the browser's storage (IndexedDB) only when synced.
namespace engine::host {

/// True in the browser build.
constexpr bool kBrowser =
#ifdef __EMSCRIPTEN__
    true;
#else
    false;
#endif

/// Whether this run can start threads of its own (always on the desktop).
bool ThreadsAvailable();

/// On the browser's main thread of the threaded build: runs the calls other threads handed to it
/// (Emscripten proxies their file calls there), for a main thread that waits on one of them. Nothing
/// elsewhere.
void ServeMainThreadCalls();

/// Makes the files written so far durable where the platform keeps them only in memory: in the
/// browser, copies the save folder to IndexedDB (asynchronously; a sync asked for while one runs
/// follows it). Nothing to do on the desktop, where each write is on disk when it returns.
void PersistFiles();

}  // namespace engine::host
