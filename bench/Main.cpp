/*
 * Looks up benchmarks by name and reports what they measured. Cases enter a shared table through
 * Register, and the rows they pass to AddRow while running gather in a second shared list, which
 * is printed once at the end. A single named benchmark runs in this process. With "all", each one
 * runs in a forked child and its rows are sent back as text, so the parent's list is complete
 * before PrintTable reads it.
 */
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "bench/Bench.h"
#include "engine/app/AllocationCounter.h"

namespace {
struct Entry {
  const char* what;
  bench::Fn fn;
};
// Built on first call, so a registration made during another source file's static initialisation
// finds the map ready. Being a map, it also makes "all" and the usage text go through the names in
// sorted order.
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
  std::printf("\n%-38s %10s %10s %7s %8s %4s %12s\n", "case", "ours ms", "bare ms", "ratio", "goal", "",
              "allocations");
  for (const bench::Row& r : Rows()) {
    const double ratio = r.bare > 0 ? r.ours / r.bare : 0;
    // A goal or limit of zero or less sets no bound. For example, 2.4 ms against a bare 2.0 ms
    // gives 1.2, which misses a goal of 1.15 and prints OVER.
    const bool met = (r.goal <= 0 || ratio <= r.goal) && (r.limit <= 0 || r.ours <= r.limit) && r.figureMet;
    char ours[16] = "-", bare[16] = "-", ratioText[16] = "-", goal[24] = "-", allocs[24] = "-";
    if (r.ours > 0) std::snprintf(ours, sizeof ours, "%.2f", r.ours * 1e3);
    if (r.bare > 0) {
      std::snprintf(bare, sizeof bare, "%.2f", r.bare * 1e3);
      std::snprintf(ratioText, sizeof ratioText, "%.3f", ratio);
    }
    if (r.goal > 0) std::snprintf(goal, sizeof goal, "%.2f", r.goal);
    if (r.limit > 0) std::snprintf(goal, sizeof goal, "<%.1fms", r.limit * 1e3);
    if (r.allocations >= 0) std::snprintf(allocs, sizeof allocs, "%lld", r.allocations);
    // Order matters from here up: a limit has already replaced a ratio goal in the same column,
    // and the row's own texts replace both the time and the goal.
    if (!r.figure.empty()) std::snprintf(ours, sizeof ours, "%s", r.figure.c_str());
    if (!r.figureGoal.empty()) std::snprintf(goal, sizeof goal, "%s", r.figureGoal.c_str());
    if (r.allocationGoal > 0 && r.goal <= 0 && r.limit <= 0 && r.figureGoal.empty())
      std::snprintf(goal, sizeof goal, "<=%lld", r.allocationGoal);
    // An uncounted case carries -1, so it passes against a goal of zero; a counted case with that
    // goal fails on its first allocation.
    const bool allocsMet = r.allocations <= r.allocationGoal;
    std::printf("%-38s %10s %10s %7s %8s %4s %12s\n", r.name.c_str(), ours, bare, ratioText, goal,
                met && allocsMet ? "ok" : "OVER", allocs);
  }
}
// Runs one benchmark in a child process forked before anything was loaded, so each one starts from
// cold caches (parsed assets, built meshes, grown pools) as it does alone; its table rows come back
// through a pipe.
int RunCold(bench::Fn fn, int argc, char** argv) {
  int fds[2];
  if (pipe(fds) != 0) return fn(argc, argv);
  // Text still buffered at the fork would exist in both processes and be printed twice, since the
  // child flushes too.
  std::fflush(stdout);
  std::fflush(stderr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return fn(argc, argv);
  }
  if (pid == 0) {
    close(fds[0]);
    Rows().clear();  // the rows the parent holds so far are not this benchmark's
    const int rc = fn(argc, argv);
    std::string out;
    for (const bench::Row& r : Rows()) {
      char line[192];
      // Hex floats survive the trip through text exactly. The fields must stay in step with the
      // sscanf below, and a tab or newline inside a name would break the parsing.
      std::snprintf(line, sizeof line, "%a %a %a %lld %lld %a %d ", r.ours, r.bare, r.goal, r.allocations,
                    r.allocationGoal, r.limit, r.figureMet ? 1 : 0);
      out += line + r.name + "\t" + r.figure + "\t" + r.figureGoal + "\n";
    }
    for (size_t done = 0; done < out.size();) {
      const ssize_t n = write(fds[1], out.data() + done, out.size() - done);
      if (n <= 0) break;
      done += size_t(n);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    // Leaves without running the exit handlers and static destructors copied from the parent; it
    // does not flush stdio either, hence the flushes above.
    _exit(rc);
  }
  // While the parent holds a write end, the read loop below would never see the end of the data.
  close(fds[1]);
  std::string in;
  char buffer[4096];
  // Drains the pipe before waiting: a child with more output than the pipe holds would block in
  // write and never exit.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) in.append(buffer, size_t(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  for (size_t at = 0; at < in.size();) {
    size_t end = in.find('\n', at);
    if (end == std::string::npos) end = in.size();
    const std::string line = in.substr(at, end - at);
    at = end + 1;
    bench::Row r;
    int used = 0, met = 1;
    // The %n is not counted in the result, so 7 means every number was read; a line cut short is
    // dropped. The space before %n leaves `used` at the first character of the name.
    if (std::sscanf(line.c_str(), "%la %la %la %lld %lld %la %d %n", &r.ours, &r.bare, &r.goal,
                    &r.allocations, &r.allocationGoal, &r.limit, &met, &used) < 7)
      continue;
    r.figureMet = met != 0;
    const std::string rest = line.substr(size_t(used));
    // With "a\tb\tc", t1 is 1 and t2 is 3, giving name "a", figure "b" and figureGoal "c".
    const size_t t1 = rest.find('\t'), t2 = t1 == std::string::npos ? t1 : rest.find('\t', t1 + 1);
    r.name = rest.substr(0, t1);
    if (t2 != std::string::npos) {
      r.figure = rest.substr(t1 + 1, t2 - t1 - 1);
      r.figureGoal = rest.substr(t2 + 1);
    }
    Rows().push_back(std::move(r));
  }
  // Rows are sent only after the benchmark returns, so one killed by a signal adds none and counts
  // as a failure.
  if (!WIFEXITED(status)) {
    std::fprintf(stderr, "rumpus-bench: a benchmark ended abnormally (status %d)\n", status);
    return 1;
  }
  return WEXITSTATUS(status);
}
}  // namespace

namespace bench {
void AddRow(Row row) {
  Rows().push_back(std::move(row));
}
bool Register(const char* name, const char* what, Fn fn) {
  // A second registration under the same name replaces the first.
  Table()[name] = {what, fn};
  return true;
}
unsigned long long Allocations() {
  return engine::alloc::Count();
}
void TraceAllocations(bool on) {
  engine::alloc::Trace(on);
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
      // The codes are OR-ed, so one failure makes the whole run nonzero, though 1 and 2 combine to
      // 3.
      rc |= RunCold(e.fn, argc - 1, argv + 1);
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
