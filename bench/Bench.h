#pragma once
// rumpus-bench: each benchmark registers itself by name and prints its own figures (times of the
// thing measured and of its baseline, run side by side in one process, and their ratio).
//   RUMPUS_BENCH(physics) { ...; return 0; }
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace bench {

using Fn = int (*)(int argc, char** argv);
bool Register(const char* name, const char* what, Fn fn);

/// Seconds taken by `fn`, the best of `repeats` runs (the least disturbed one).
inline double BestSeconds(int repeats, const std::function<void()>& fn) {
  double best = 1e30;
  for (int i = 0; i < repeats; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (s < best) best = s;
  }
  return best;
}

/// One line of the closing table: a case measured against its bare baseline in the same run.
struct Row {
  std::string name;
  double ours = 0, bare = 0;   ///< seconds
  double goal = 0;             ///< the ratio ours / bare to stay under; 0: none
  long long allocations = -1;  ///< heap allocations in the measured steady frames; -1: not counted
  double limit = 0;            ///< a time (seconds) `ours` is to stay under, for cases with no baseline
  /// A figure that is not a time (a share, a count): shown in the "ours" column with its goal, and
  /// whether it meets it; empty for timed cases.
  std::string figure, figureGoal;
  bool figureMet = true;
  long long allocationGoal = 0;  ///< the most `allocations` that still meet the goal (steady frames: 0)
};
/// Adds a line to the table printed after the benchmarks ran.
void AddRow(Row row);

/// Heap allocations made by the process so far (every entry point of the C allocator and operator new,
/// counted by the bench executable).
unsigned long long Allocations();
/// Between TraceAllocations(true) and (false), with RUMPUS_BENCH_TRACE_ALLOCS set in the environment,
/// the first allocations print their call stacks to stderr.
void TraceAllocations(bool on);

}  // namespace bench

#define RUMPUS_BENCH(name, what)                                                     \
  static int BenchFn_##name(int argc, char** argv);                                  \
  static const bool kBenchReg_##name = bench::Register(#name, what, BenchFn_##name); \
  static int BenchFn_##name([[maybe_unused]] int argc, [[maybe_unused]] char** argv)
