// The allocation counter sees every entry point of the allocator once, counts each thread apart, and
// tells the allocations a driver's code makes from the game's.
#include <gtest/gtest.h>

#include <malloc.h>

#include <SDL.h>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <thread>

#include "engine/app/AllocationCounter.h"

using namespace engine;

namespace {

// Where each allocation goes, so the compiler cannot drop an allocation and its release.
void* volatile gSink = nullptr;
template <typename T>
T* Kept(T* p) {
  gSink = p;
  return p;
}

struct EntryPoint {
  const char* name;
  std::function<void()> allocate;  // allocates once (and frees what it made)
};

TEST(AllocationCounter, CountsEveryEntryPointOnce) {
  const EntryPoint entries[] = {
      {"malloc", [] { std::free(Kept(std::malloc(40))); }},
      {"calloc", [] { std::free(Kept(std::calloc(4, 10))); }},
      {"realloc", [] { std::free(Kept(std::realloc(nullptr, 40))); }},
      {"memalign", [] { std::free(Kept(memalign(64, 40))); }},
      {"posix_memalign",
       [] {
         void* p = nullptr;
         ASSERT_EQ(posix_memalign(&p, 64, 40), 0);
         std::free(Kept(p));
       }},
      {"aligned_alloc", [] { std::free(Kept(std::aligned_alloc(64, 128))); }},
      {"valloc", [] { std::free(Kept(valloc(40))); }},
      {"operator new", [] { delete Kept(new int(1)); }},
      {"operator new[]", [] { delete[] Kept(new int[10]); }},
      {"nothrow new", [] { delete Kept(new (std::nothrow) int(1)); }},
      {"aligned new",
       [] {
         struct alignas(64) Wide {
           char bytes[64];
         };
         delete Kept(new Wide);
       }},
      {"aligned new[]",
       [] {
         struct alignas(128) Wide {
           char bytes[128];
         };
         delete[] Kept(new Wide[2]);
       }},
  };
  for (const EntryPoint& e : entries) {
    const unsigned long long before = alloc::Count(), beforeThread = alloc::ThreadCount();
    e.allocate();
    EXPECT_EQ(alloc::Count() - before, 1u) << e.name;
    EXPECT_EQ(alloc::ThreadCount() - beforeThread, 1u) << e.name;
  }
  // A rejected alignment allocates nothing and is not counted.
  const unsigned long long before = alloc::Count();
  void* p = nullptr;
  EXPECT_EQ(posix_memalign(&p, 3, 40), EINVAL);
  EXPECT_EQ(alloc::Count(), before);
}

TEST(AllocationCounter, EachThreadCountsItsOwn) {
  std::atomic<int> step{0};
  unsigned long long theirs = 0;
  std::thread other([&] {
    while (step.load() != 1) {
    }
    const unsigned long long start = alloc::ThreadCount();
    for (int i = 0; i < 10; ++i) std::free(Kept(std::malloc(100)));
    theirs = alloc::ThreadCount() - start;
    step = 2;
  });
  // Between the thread's start (which allocates here) and its end, this thread allocates nothing.
  const unsigned long long mine = alloc::ThreadCount(), all = alloc::Count();
  step = 1;
  while (step.load() != 2) {
  }
  EXPECT_EQ(alloc::ThreadCount(), mine) << "another thread's allocations counted on this one";
  EXPECT_GE(alloc::Count() - all, 10u);
  other.join();
  EXPECT_EQ(theirs, 10u);
}

TEST(AllocationCounter, TellsTheDriversAllocationsFromTheGames) {
  using alloc::Origin;
  struct Case {
    const char* what;
    std::function<void()> allocate;
    Origin origin;
  };
  const Case cases[] = {
      {"the game's own", [] { std::free(Kept(std::malloc(40))); }, Origin::Game},
      {"the C library for the game", [] { std::free(Kept(strdup("a string the game copies"))); },
       Origin::Game},
      {"the C++ library for the game",
       [] {
         std::string s(200, 'x');
         s.append(400, 'y');  // grows inside the C++ library's own code
         Kept(s.data());
       },
       Origin::Game},
      {"SDL's", [] { SDL_free(Kept(SDL_malloc(40))); }, Origin::WindowSystem},
  };
  alloc::SeparateDrivers(true);
  for (const Case& c : cases) {
    unsigned long long before[alloc::kOriginCount];
    for (int o = 0; o < alloc::kOriginCount; ++o) before[o] = alloc::ThreadCount(Origin(o));
    const unsigned long long total = alloc::ThreadCount();
    c.allocate();
    const unsigned long long made = alloc::ThreadCount() - total;
    EXPECT_GE(made, 1u) << c.what;
    for (int o = 0; o < alloc::kOriginCount; ++o)
      EXPECT_EQ(alloc::ThreadCount(Origin(o)) - before[o], Origin(o) == c.origin ? made : 0u)
          << c.what << ": counted as " << alloc::Name(Origin(o));
  }
  // Not separated, every allocation is the game's.
  alloc::SeparateDrivers(false);
  const unsigned long long game = alloc::ThreadCount(Origin::Game);
  SDL_free(Kept(SDL_malloc(40)));
  EXPECT_EQ(alloc::ThreadCount(Origin::Game) - game, 1u);
}

}  // namespace
