#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>

#include <execinfo.h>
#include <unistd.h>

#include "bench/Bench.h"

namespace {
std::atomic<unsigned long long> gAllocations{0};
// With RUMPUS_BENCH_TRACE_ALLOCS set, allocations inside a traced window print their call stacks
// (a developer's tool for finding what allocates in a steady frame).
std::atomic<int> gTraceBudget{0};
thread_local bool gInTrace = false;
void MaybeTrace() {
  if (gTraceBudget.load() <= 0 || gInTrace) return;
  gInTrace = true;
  --gTraceBudget;
  void* frames[24];
  const int n = backtrace(frames, 24);
  static const char kLine[] = "---- allocation\n";
  (void)!write(2, kLine, sizeof kLine - 1);
  backtrace_symbols_fd(frames, n, 2);
  gInTrace = false;
}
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
  MaybeTrace();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  ++gAllocations;
  MaybeTrace();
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
void TraceAllocations(bool on) {
  static const bool enabled = std::getenv("RUMPUS_BENCH_TRACE_ALLOCS") != nullptr;
  gTraceBudget = on && enabled ? 40 : 0;
}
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
