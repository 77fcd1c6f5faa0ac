/*
 * Replaces the C allocation entry points and operator new, so that requests pass through Counted
 * and then go on to glibc's own allocator. Each entry point hands down its return address, from
 * which Classify works out, on a thread that asked for it, whose code made the request. The
 * process total is one atomic; the per-thread totals, the separation switch and the re-entry
 * guards are thread-local, so a thread must switch separation on for itself. Nothing resets the
 * totals, so a span is measured as the difference of two readings.
 */
#include "engine/app/AllocationCounter.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

// glibc's own allocator, reached under its internal names so the replacements below can forward to it.
extern "C" {
void* __libc_malloc(size_t n);
void* __libc_calloc(size_t count, size_t n);
void* __libc_realloc(void* p, size_t n);
void* __libc_memalign(size_t alignment, size_t n);
void* __libc_valloc(size_t n);
void* __libc_pvalloc(size_t n);
void __libc_free(void* p);
// The linker's bounds of this executable's code: everything of ours is linked into it.
extern char __executable_start;
extern char etext;
}

namespace {

using engine::alloc::kOriginCount;
using engine::alloc::Origin;

// The counters are plain numbers with constant initial values: they need no start-up code, so an
// allocation made before main or early in a new thread can already be counted.
std::atomic<unsigned long long> gAllocations{0};
thread_local unsigned long long tAllocations = 0;
// Indexed by the integer value of Origin, so kOriginCount has to grow with the enum.
thread_local unsigned long long tByOrigin[kOriginCount] = {};
thread_local bool tSeparate = false;
thread_local bool tInLookup = false;  // the lookup's own first use of the unwinder allocates
std::atomic<int> gTraceBudget{0};
thread_local bool gInTrace = false;
pthread_t gTraceThread{};  // only the thread that asked prints
bool gTraceDrivers = false;

// What a library's code is: one of the origins, or a general library (the C or C++ library and the
// like) that allocates for whoever called it, so its caller decides.
enum class Kind : uint8_t { Unknown, Game, GlDriver, WindowSystem, Sound, General };

// Only the addresses of the two linker symbols matter, not the chars behind them; the end is
// exclusive.
bool InExecutable(uintptr_t a) {
  return a >= reinterpret_cast<uintptr_t>(&__executable_start) && a < reinterpret_cast<uintptr_t>(&etext);
}

bool StartsWithAny(const char* name, std::initializer_list<const char*> prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const char* p) { return std::strncmp(name, p, std::strlen(p)) == 0; });
}

// The first matching list wins, and a path containing /dri/ is a GL driver whatever the file is
// called. Prefixes are case-sensitive: /usr/lib/libX11.so.6 is cut to libX11.so.6, which matches
// libX and gives WindowSystem.
Kind KindOfLibrary(const char* path) {
  const char* slash = std::strrchr(path, '/');
  const char* name = slash ? slash + 1 : path;
  if (std::strstr(path, "/dri/") || std::strstr(name, "_dri.so") ||
      StartsWithAny(name, {"libGL", "libEGL", "libgbm", "libglapi", "libepoxy", "libgallium", "libLLVM",
                           "libdrm", "libxshmfence", "libvulkan", "libelf", "libsensors"}))
    return Kind::GlDriver;
  if (StartsWithAny(name, {"libSDL", "libX", "libxcb", "libwayland", "libxkbcommon", "libdecor", "libdbus",
                           "libudev", "libsystemd", "libICE", "libSM", "libibus"}))
    return Kind::WindowSystem;
  if (StartsWithAny(name, {"libopenal", "libpulse", "libasound", "libsndio", "libjack", "libpipewire",
                           "libsamplerate", "libportaudio"}))
    return Kind::Sound;
  // The dots and dashes keep short names apart: a plain libm would also take in libraries such as
  // libmpg123.
  if (StartsWithAny(
          name, {"libc.so", "libc-", "libstdc++", "libm.so", "libm-", "libgcc_s", "ld-linux", "libpthread",
                 "libdl", "libz.so", "libzstd", "libexpat", "libbsd", "libmd.so", "libffi"}))
    return Kind::General;
  return Kind::Game;  // Bullet, SQLite, FreeType, libpng... and whatever is not known: nothing hidden
}

// The kind of the code at `a`, remembered per page of code (one lookup per page and thread).
Kind KindAt(uintptr_t a) {
  if (InExecutable(a)) return Kind::Game;
  struct Entry {
    uintptr_t page;
    Kind kind;
  };
  // Zeroed entries hold Kind::Unknown, which KindOfLibrary never returns, so an empty slot cannot
  // pass for a hit on page 0.
  thread_local Entry cache[256] = {};
  const uintptr_t page = a >> 12;
  // Page 0x7f0012345 lands in slot 0x45 (69); another page with the same low byte overwrites it,
  // which costs only a new dladdr later.
  Entry& e = cache[page & 255];
  if (e.page == page && e.kind != Kind::Unknown) return e.kind;
  Dl_info info{};
  const Kind kind = dladdr(reinterpret_cast<void*>(a), &info) != 0 && info.dli_fname != nullptr
                        ? KindOfLibrary(info.dli_fname)
                        : Kind::Game;  // code no library holds (generated code)
  e = {page, kind};
  return kind;
}

Origin OriginOf(Kind k) {
  switch (k) {
    case Kind::GlDriver:
      return Origin::GlDriver;
    case Kind::WindowSystem:
      return Origin::WindowSystem;
    case Kind::Sound:
      return Origin::Sound;
    default:
      return Origin::Game;
  }
}

// Who asked for an allocation whose entry point was called from `caller`.
Origin Classify(void* caller) {
  // A caller outside the general libraries settles the question without the costly stack walk.
  const Kind direct = KindAt(reinterpret_cast<uintptr_t>(caller));
  if (direct != Kind::General) return OriginOf(direct);
  // A general library allocates for its caller: walk up past the counter's own frames (in this
  // executable) and the general libraries' to the first frame of someone else.
  void* frames[48];
  // backtrace may allocate and so re-enter Counted; the flag makes that nested call skip Classify
  // instead of recursing.
  tInLookup = true;
  const int n = backtrace(frames, 48);
  tInLookup = false;
  // For example, with the frames Classify, Counted, malloc, libc, libSDL, game, the first three
  // are skipped as the executable's, libc as General, and libSDL gives WindowSystem.
  int i = 0;
  while (i < n && InExecutable(reinterpret_cast<uintptr_t>(frames[i]))) ++i;
  for (; i < n; ++i) {
    const Kind k = KindAt(reinterpret_cast<uintptr_t>(frames[i]));
    if (k != Kind::General) return OriginOf(k);
  }
  // No frame within the 48 belonged to anything but a general library, so the game takes it.
  return Origin::Game;
}

// Runs before the memory is asked for, so a failed request counts too. One call adds one to the
// thread's total and one to a single origin, so the origins sum to ThreadCount().
inline void Counted(void* caller) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  ++tAllocations;
  // Without separation, or while a lookup or a trace is itself allocating, the request is booked
  // to the game unclassified.
  const Origin origin = tSeparate && !tInLookup && !gInTrace ? Classify(caller) : Origin::Game;
  ++tByOrigin[static_cast<int>(origin)];
  if (gTraceBudget.load(std::memory_order_relaxed) <= 0 || gInTrace ||
      !pthread_equal(gTraceThread, pthread_self()))
    return;
  // Returning before the decrement means that skipped driver allocations use up none of the
  // budget.
  if (origin != Origin::Game && !gTraceDrivers) return;
  // Set before backtrace, which may allocate: the nested Counted call then returns above instead
  // of starting a trace within a trace.
  gInTrace = true;
  --gTraceBudget;
  void* frames[24];
  const int n = backtrace(frames, 24);
  // Output goes through write and backtrace_symbols_fd, which do not call malloc; stdio might.
  static const char kLine[] = "---- allocation";
  (void)!write(2, kLine, sizeof kLine - 1);
  if (origin != Origin::Game) {
    (void)!write(2, " (", 2);
    const char* name = engine::alloc::Name(origin);
    (void)!write(2, name, std::strlen(name));
    (void)!write(2, ")", 1);
  }
  (void)!write(2, "\n", 1);
  backtrace_symbols_fd(frames, n, 2);
  gInTrace = false;
}

void* Malloc(std::size_t n, void* caller) {
  Counted(caller);
  return __libc_malloc(n);
}
void* Memalign(std::size_t alignment, std::size_t n, void* caller) {
  Counted(caller);
  return __libc_memalign(alignment, n);
}

void* New(std::size_t n, void* caller) {
  // Zero bytes are asked for as one, since operator new must give a non-null pointer even for size
  // 0. Null is left to mean failure.
  if (void* p = Malloc(n ? n : 1, caller)) return p;
  throw std::bad_alloc();
}
void* NewAligned(std::size_t n, std::align_val_t a, void* caller) {
  // The alignment is raised to at least a pointer's size: on a 64-bit machine 4 becomes 8, while
  // 64 stays 64.
  if (void* p = Memalign(std::max(sizeof(void*), static_cast<std::size_t>(a)), n ? n : 1, caller)) return p;
  throw std::bad_alloc();
}

}  // namespace

// A macro because it must expand in the entry point itself: inside a helper function it would
// yield an address in the entry point, not in its caller.
#define RUMPUS_CALLER __builtin_return_address(0)

extern "C" {
// Defined in the executable, these names take precedence over libc's for the shared libraries too,
// which is how a driver's allocations get here.
void* malloc(size_t n) {
  return Malloc(n, RUMPUS_CALLER);
}
void* calloc(size_t count, size_t n) {
  Counted(RUMPUS_CALLER);
  return __libc_calloc(count, n);
}
void* realloc(void* p, size_t n) {
  // Counts as one allocation whatever p and n are, even when the block shrinks or stays in place.
  Counted(RUMPUS_CALLER);
  return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
  return Memalign(alignment, n, RUMPUS_CALLER);
}
void* aligned_alloc(size_t alignment, size_t n) {
  return Memalign(alignment, n, RUMPUS_CALLER);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
  // Rejected before anything is counted. A power of two shares no bits with the number below it:
  // 32 & 31 is 0, while 24 & 23 is 16 and gives EINVAL.
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* p = Memalign(alignment, n, RUMPUS_CALLER);
  // On failure the error is the return value and out is left untouched.
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void* valloc(size_t n) {
  Counted(RUMPUS_CALLER);
  return __libc_valloc(n);
}
void* pvalloc(size_t n) {
  Counted(RUMPUS_CALLER);
  return __libc_pvalloc(n);
}
}

// Each form of operator new is counted once, as made by its own caller.
void* operator new(std::size_t n) {
  return New(n, RUMPUS_CALLER);
}
void* operator new[](std::size_t n) {
  return New(n, RUMPUS_CALLER);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  // Calls Malloc rather than New, so failure comes back as null instead of an exception.
  return Malloc(n ? n : 1, RUMPUS_CALLER);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return Malloc(n ? n : 1, RUMPUS_CALLER);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return NewAligned(n, a, RUMPUS_CALLER);
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return NewAligned(n, a, RUMPUS_CALLER);
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Memalign(std::max(sizeof(void*), static_cast<std::size_t>(a)), n ? n : 1, RUMPUS_CALLER);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return Memalign(std::max(sizeof(void*), static_cast<std::size_t>(a)), n ? n : 1, RUMPUS_CALLER);
}
// All forms of delete can share free, since the blocks, aligned ones included, come from glibc's
// allocator. Releases are not counted.
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace engine::alloc {

unsigned long long Count() {
  return gAllocations.load();
}
unsigned long long ThreadCount() {
  return tAllocations;
}
unsigned long long ThreadCount(Origin origin) {
  return tByOrigin[static_cast<int>(origin)];
}

void SeparateDrivers(bool on) {
  // Only the change from off to on needs the warm-up; tSeparate is still false here, so whatever
  // it allocates is booked to the game.
  if (on && !tSeparate) {
    // The unwinder loads itself at its first use (allocating): before anything is told apart.
    void* frames[2];
    (void)backtrace(frames, 2);
  }
  tSeparate = on;
}

void Trace(bool on) {
  // Read once, at the first call of Trace: later changes to the environment have no effect.
  static const char* const value = [] {
    const char* v = std::getenv("RUMPUS_TRACE_ALLOCS");
    return v ? v : std::getenv("RUMPUS_BENCH_TRACE_ALLOCS");
  }();
  gTraceDrivers = value != nullptr && std::strcmp(value, "driver") == 0;
  // Each Trace(true) refills the budget; without the variable it is 0, and Counted stops at its
  // budget test.
  gTraceBudget = on && value != nullptr ? 1000 : 0;
  gTraceThread = on ? pthread_self() : pthread_t{};
}

const char* Name(Origin origin) {
  switch (origin) {
    case Origin::Game:
      return "game";
    case Origin::GlDriver:
      return "GL driver";
    case Origin::WindowSystem:
      return "window system";
    case Origin::Sound:
      return "sound";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

}  // namespace engine::alloc
