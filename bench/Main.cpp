#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include "bench/Bench.h"

namespace {
std::atomic<unsigned long long> gAllocations{0};
struct Entry {
  const char* what;
  bench::Fn fn;
};
std::map<std::string, Entry>& Table() {
  static std::map<std::string, Entry> t;
  return t;
}
}  // namespace

// Counting every heap allocation of the process lets benchmarks report allocations per frame.
void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace bench {
bool Register(const char* name, const char* what, Fn fn) {
  Table()[name] = {what, fn};
  return true;
}
unsigned long long Allocations() { return gAllocations.load(); }
}  // namespace bench

int main(int argc, char** argv) {
  if (argc < 2 || !std::strcmp(argv[1], "--help")) {
    std::printf("usage: rumpus-bench NAME [args]   (or 'all')\n");
    for (auto& [name, e] : Table()) std::printf("  %-10s %s\n", name.c_str(), e.what);
    return argc < 2 ? 2 : 0;
  }
  const std::string which = argv[1];
  if (which == "all") {
    int rc = 0;
    for (auto& [name, e] : Table()) {
      std::printf("== %s\n", name.c_str());
      rc |= e.fn(argc - 1, argv + 1);
    }
    return rc;
  }
  auto it = Table().find(which);
  if (it == Table().end()) {
    std::fprintf(stderr, "rumpus-bench: unknown benchmark '%s'\n", which.c_str());
    return 2;
  }
  return it->second.fn(argc - 1, argv + 1);
}
