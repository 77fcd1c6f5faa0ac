#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Kept in its own file so no call site sees both the replaced operators and the allocation they pair with.
namespace {
std::atomic<long> allocations{0};
}

long AllocationCount() {
  return allocations.load();
}

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
