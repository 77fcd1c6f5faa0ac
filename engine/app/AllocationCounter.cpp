#include "engine/app/AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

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
}

namespace {

std::atomic<unsigned long long> gAllocations{0};
thread_local unsigned long long tAllocations = 0;
std::atomic<int> gTraceBudget{0};
thread_local bool gInTrace = false;
pthread_t gTraceThread{};  // only the thread that asked prints

inline void Counted() {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  ++tAllocations;
  if (gTraceBudget.load(std::memory_order_relaxed) <= 0 || gInTrace ||
      !pthread_equal(gTraceThread, pthread_self()))
    return;
  gInTrace = true;
  --gTraceBudget;
  void* frames[24];
  const int n = backtrace(frames, 24);
  static const char kLine[] = "---- allocation\n";
  (void)!write(2, kLine, sizeof kLine - 1);
  backtrace_symbols_fd(frames, n, 2);
  gInTrace = false;
}

void* New(std::size_t n) {
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* NewAligned(std::size_t n, std::align_val_t a) {
  void* p = nullptr;
  if (posix_memalign(&p, std::max(sizeof(void*), static_cast<std::size_t>(a)), n ? n : 1) == 0) return p;
  throw std::bad_alloc();
}

}  // namespace

extern "C" {
void* malloc(size_t n) {
  Counted();
  return __libc_malloc(n);
}
void* calloc(size_t count, size_t n) {
  Counted();
  return __libc_calloc(count, n);
}
void* realloc(void* p, size_t n) {
  Counted();
  return __libc_realloc(p, n);
}
void* memalign(size_t alignment, size_t n) {
  Counted();
  return __libc_memalign(alignment, n);
}
void* aligned_alloc(size_t alignment, size_t n) {
  Counted();
  return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, size_t alignment, size_t n) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  Counted();
  void* p = __libc_memalign(alignment, n);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}
void* valloc(size_t n) {
  Counted();
  return __libc_valloc(n);
}
void* pvalloc(size_t n) {
  Counted();
  return __libc_pvalloc(n);
}
}

// operator new reaches malloc and is counted there, once.
void* operator new(std::size_t n) {
  return New(n);
}
void* operator new[](std::size_t n) {
  return New(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) {
  return NewAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
  return NewAligned(n, a);
}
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

namespace engine::alloc {

unsigned long long Count() {
  return gAllocations.load();
}
unsigned long long ThreadCount() {
  return tAllocations;
}

void Trace(bool on) {
  static const bool enabled = std::getenv("RUMPUS_TRACE_ALLOCS") || std::getenv("RUMPUS_BENCH_TRACE_ALLOCS");
  gTraceBudget = on && enabled ? 1000 : 0;
  gTraceThread = on ? pthread_self() : pthread_t{};
}

}  // namespace engine::alloc
