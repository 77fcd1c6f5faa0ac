#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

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
std::vector<bench::Row>& Rows() {
  static std::vector<bench::Row> rows;
  return rows;
}
// One line per case: what was measured, our time and the bare baseline's, their ratio against its
// goal (or our time against a limit, for cases with no baseline), and the heap allocations of the
// measured steady frames ("-": not counted for that case).
void PrintTable() {
  if (Rows().empty()) return;
  std::printf("\n%-38s %10s %10s %7s %8s %4s %12s\n", "case", "ours ms", "bare ms", "ratio", "goal", "", "allocations");
  for (const bench::Row& r : Rows()) {
    const double ratio = r.bare > 0 ? r.ours / r.bare : 0;
    const bool met = (r.goal <= 0 || ratio <= r.goal) && (r.limit <= 0 || r.ours <= r.limit);
    char ours[16] = "-", bare[16] = "-", ratioText[16] = "-", goal[16] = "-", allocs[24] = "-";
    if (r.ours > 0) std::snprintf(ours, sizeof ours, "%.2f", r.ours * 1e3);
    if (r.bare > 0) {
      std::snprintf(bare, sizeof bare, "%.2f", r.bare * 1e3);
      std::snprintf(ratioText, sizeof ratioText, "%.3f", ratio);
    }
    if (r.goal > 0) std::snprintf(goal, sizeof goal, "%.2f", r.goal);
    if (r.limit > 0) std::snprintf(goal, sizeof goal, "<%.1fms", r.limit * 1e3);
    if (r.allocations >= 0) std::snprintf(allocs, sizeof allocs, "%lld", r.allocations);
    const bool allocsMet = r.allocations <= 0;
    std::printf("%-38s %10s %10s %7s %8s %4s %12s\n", r.name.c_str(), ours, bare, ratioText, goal,
                met && allocsMet ? "ok" : "OVER", allocs);
  }
}
}  // namespace

// Counting every heap allocation of the process lets benchmarks report allocations per frame. The C
// allocator is counted where it is entered (Bullet's arrays, the C libraries), and operator new, which
// reaches it through the same malloc, is counted there once.
extern "C" {
void* __libc_malloc(std::size_t n);
void* __libc_calloc(std::size_t count, std::size_t n);
void* __libc_realloc(void* p, std::size_t n);
void* malloc(std::size_t n) {
  ++gAllocations;
  MaybeTrace();
  return __libc_malloc(n);
}
void* calloc(std::size_t count, std::size_t n) {
  ++gAllocations;
  MaybeTrace();
  return __libc_calloc(count, n);
}
void* realloc(void* p, std::size_t n) {
  ++gAllocations;
  MaybeTrace();
  return __libc_realloc(p, n);
}
}
void* operator new(std::size_t n) {
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace bench {
void AddRow(Row row) { Rows().push_back(std::move(row)); }
bool Register(const char* name, const char* what, Fn fn) {
  Table()[name] = {what, fn};
  return true;
}
unsigned long long Allocations() { return gAllocations.load(); }
void TraceAllocations(bool on) {
  static const bool enabled = std::getenv("RUMPUS_BENCH_TRACE_ALLOCS") != nullptr;
  gTraceBudget = on && enabled ? 1000 : 0;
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
    PrintTable();
    return rc;
  }
  auto it = Table().find(which);
  if (it == Table().end()) {
    std::fprintf(stderr, "rumpus-bench: unknown benchmark '%s'\n", which.c_str());
    return 2;
  }
  const int rc = it->second.fn(argc - 1, argv + 1);
  PrintTable();
  return rc;
}
