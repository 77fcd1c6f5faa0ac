#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycle = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycle = false;
#else
constexpr bool kRecycle = true;
#endif
#else
constexpr bool kRecycle = true;
#endif

// Size classes are powers of two from 32 bytes to 1 MiB; larger blocks go to malloc and back.
constexpr int kMinShift = 5;
constexpr int kClasses = 16;
constexpr uint32_t kLarge = 0xffffffffu;

// Each block starts with a header (its class) padded to 16 bytes, so what Bullet gets stays 16-byte
// aligned like malloc's; a free block's first word after the header links it into its class's list.
struct alignas(16) Header {
  uint32_t sizeClass;
};
struct FreeBlock {
  FreeBlock* next;
};

FreeBlock* gFree[kClasses] = {};
unsigned long long gBlocks = 0;

void* Allocate(size_t size) {
  int c = 0;
  while (c < kClasses && (size_t(1) << (c + kMinShift)) < size) ++c;
  Header* h;
  if (c == kClasses) {
    h = static_cast<Header*>(std::malloc(sizeof(Header) + size));
    if (!h) return nullptr;
    h->sizeClass = kLarge;
    ++gBlocks;
  } else if (FreeBlock* b = gFree[c]) {
    gFree[c] = b->next;
    return b;
  } else {
    h = static_cast<Header*>(std::malloc(sizeof(Header) + (size_t(1) << (c + kMinShift))));
    if (!h) return nullptr;
    h->sizeClass = uint32_t(c);
    ++gBlocks;
  }
  return h + 1;
}

void Release(void* p) {
  if (!p) return;
  Header* h = static_cast<Header*>(p) - 1;
  if (h->sizeClass == kLarge) {
    std::free(h);
    return;
  }
  const uint32_t c = h->sizeClass;
  auto* b = static_cast<FreeBlock*>(p);
  b->next = gFree[c];
  gFree[c] = b;
}

// Bullet may allocate from its own static initializers' users before main: install as early as
// this library's static initialization.
const bool kInstalledAtStart = (InstallBulletAllocator(), true);

}  // namespace

void InstallBulletAllocator() {
  static bool installed = false;
  if (installed || !kRecycle) return;
  installed = true;
  btAlignedAllocSetCustom(&Allocate, &Release);
}

unsigned long long BulletHeapBlocks() {
  return gBlocks;
}

}  // namespace engine
