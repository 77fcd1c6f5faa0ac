// The game as a player's run has it: the seeded bot plays five levels headless in this process (the
// same GameApp the executable runs: throws, breaks, explosions, characters falling, screens, shops,
// ads), and every frame's heap allocations are counted. A frame that loads a level (or resets one) is
// a load frame, and the frame after a level's load completes it (the level's components start, its
// bodies and joints are built at the first physics step, its characters' animators bind their
// skeletons): counted apart. A frame in which the game state changes opens or closes screens. Every
// other frame after the first level (which grows the pools) is a steady frame, and the goal for
// those is none at all.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "bench/Bench.h"
#include "engine/app/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelManager.h"

namespace {

// What a frame of a bot's run was: one of the first ten (start-up), one that loaded (or reset) a
// level, the one after a load (its components start, bodies and joints are made, animators bind),
// one in which the game state changed (screens open or close), or a steady frame.
enum class FrameKind { Start, Load, Completion, State, Steady };

struct FrameKinds {
  /// The kind of the frame just run (call once after each frame).
  FrameKind Next(int64_t frame) {
    const LevelManager* lm = LevelManager::instance();
    const GameManager* gm = GameManager::instance();
    const Level* level = lm ? lm->loadedLevel() : nullptr;
    const GameState now = gm ? gm->state : GameState::Title;
    FrameKind kind = FrameKind::Steady;
    const bool afterLoad = completing_;
    completing_ = false;
    if (frame <= 10) {
      kind = FrameKind::Start;
    } else if (level != lastLevel_) {
      ++loads;
      kind = FrameKind::Load;
      completing_ = level != nullptr;
    } else if (afterLoad) {
      kind = FrameKind::Completion;
    } else if (now != lastState_) {
      kind = FrameKind::State;
    }
    lastLevel_ = level;
    lastState_ = now;
    state = now;
    return kind;
  }
  size_t loads = 0;  ///< level loads (and resets) so far, after start-up
  GameState state = GameState::Title;

 private:
  const Level* lastLevel_ = nullptr;
  GameState lastState_ = GameState::Title;
  bool completing_ = false;
};

}  // namespace

RUMPUS_BENCH(bot,
             "the seeded bot plays five levels in this process: heap allocations per steady frame and per "
             "level load") {
  CommandLine options;
  options.headless = true;
  options.fresh = true;
  options.bot = true;
  options.levels = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  options.seed = 1;
  engine::Log::SetConsoleEnabled(false);
  GameApp app(options);
  // The levels played first grow the pools and buffers; the steady frames of play are counted after.
  const size_t warmLevels = argc > 2 ? size_t(std::max(0, std::atoi(argv[2]))) : 1;
  const bool tracing = std::getenv("RUMPUS_BENCH_TRACE_ALLOCS") != nullptr;
  unsigned long long before = bench::Allocations();
  FrameKinds kinds;
  std::vector<unsigned long long> steady, loads, completions, changes, play, warm;
  app.afterFrame = [&](int64_t frame) {
    const unsigned long long now = bench::Allocations(), used = now - before;
    const char* kind = "start";
    switch (kinds.Next(frame)) {
      case FrameKind::Start:
        break;
      case FrameKind::Load:
        loads.push_back(used);
        kind = "load";
        break;
      case FrameKind::Completion:
        completions.push_back(used);
        kind = "completion";
        break;
      case FrameKind::State:
        changes.push_back(used);
        kind = "state";
        break;
      case FrameKind::Steady:
        if (loads.size() <= warmLevels) {
          warm.push_back(used);
          kind = "warm";
        } else {
          steady.push_back(used);
          kind = kinds.state == GameState::InGame ? "play" : "steady";
          if (kinds.state == GameState::InGame) play.push_back(used);
        }
        break;
    }
    // The stacks printed before this line are this frame's.
    if (tracing && used > 0)
      std::fprintf(stderr, "==== %s frame %lld: %llu allocations\n", kind, (long long)frame, used);
    bench::TraceAllocations(frame > 10);
    before = bench::Allocations();
  };
  const int rc = app.Run();
  bench::TraceAllocations(false);
  auto sum = [](const std::vector<unsigned long long>& v) {
    unsigned long long s = 0;
    for (auto x : v) s += x;
    return s;
  };
  const size_t busy = size_t(std::count_if(steady.begin(), steady.end(), [](auto x) { return x > 0; }));
  std::printf(
      "bot: %zu steady frames, %llu allocations in them (%zu frames with any); %zu level loads, %.0f "
      "allocations per load; %zu state changes, %.0f allocations each\n",
      steady.size(), sum(steady), busy, loads.size(),
      loads.empty() ? 0.0 : double(sum(loads)) / double(loads.size()), changes.size(),
      changes.empty() ? 0.0 : double(sum(changes)) / double(changes.size()));
  std::printf("bot: %zu steady frames in play, %llu allocations in them\n", play.size(), sum(play));
  std::printf(
      "bot: %zu frames of the first level (not counted as steady), %llu allocations in them; %zu frames "
      "completing a load, %.0f allocations each\n",
      warm.size(), sum(warm), completions.size(),
      completions.empty() ? 0.0 : double(sum(completions)) / double(completions.size()));
  bench::Row steadyRow{"bot: allocations, steady frames", 0, 0, 0, static_cast<long long>(sum(steady))};
  steadyRow.figureGoal = "0";
  bench::AddRow(steadyRow);
  // The frame after a load is the load's last part: held to the load's goal.
  bench::Row completion{
      "bot: allocations, frame after a load", 0, 0, 0,
      completions.empty() ? 0 : static_cast<long long>(sum(completions) / completions.size())};
  completion.allocationGoal = 11600;
  bench::AddRow(completion);
  // A level load makes the level's objects and the assets it is the first to use; the goal is half of
  // the 23,243 a load once took.
  bench::Row perLoad{"bot: allocations per level load", 0, 0, 0,
                     loads.empty() ? 0 : static_cast<long long>(sum(loads) / loads.size())};
  perLoad.allocationGoal = 11600;
  bench::AddRow(perLoad);
  return rc;
}

// The game in a window as a player sees it: the seeded bot plays for 600 frames (the window's own
// frame pacing, vsync as the driver gives it), and the time of each frame from the second on is
// kept: its median, 90th and 99th percentiles and the longest. The bot plays on into its second
// level, whose steady frames (no level loaded, no state change) count the game thread's allocations,
// the game's apart from the drivers' (the GL driver, the window system, the sound library:
// engine::alloc::Origin); the first level grows the pools and shows each screen once, and the game's
// goal is none. No display: one line says so.
RUMPUS_BENCH(window,
             "the bot's first 600 frames in a window: the distribution of frame times (frames 2-600) and "
             "the game thread's allocations, the game's apart from the drivers'") {
  std::string why;
  if (!engine::Window::DisplayAvailable(&why)) {
    std::printf("window: no display (%s); nothing measured\n", why.c_str());
    return 0;
  }
  using engine::alloc::kOriginCount;
  using engine::alloc::Origin;
  CommandLine options;
  options.fresh = true;
  options.bot = true;
  options.levels = 100;
  const int64_t timedFrames = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
  // The second level's steady frames end the run (or this many frames).
  const int64_t steadyFrames = 300;
  options.frames = timedFrames + 3000;
  options.seed = 1;
  engine::Log::SetConsoleEnabled(false);
  GameApp app(options);
  using Clock = std::chrono::steady_clock;
  const Clock::time_point started = Clock::now();
  std::vector<double> times;
  // Each origin's allocations in each steady frame of the second level.
  std::vector<unsigned long long> steady[kOriginCount];
  Clock::time_point last{}, begun{};
  double firstFrame = 0, secondFrame = 0;
  unsigned long long before[kOriginCount];
  auto mark = [&] {
    for (int o = 0; o < kOriginCount; ++o) before[o] = engine::alloc::ThreadCount(Origin(o));
  };
  mark();
  const bool tracing = std::getenv("RUMPUS_BENCH_TRACE_ALLOCS") != nullptr;
  FrameKinds kinds;
  int64_t firstCounted = 0;
  app.afterFrame = [&](int64_t frame) {
    const Clock::time_point now = Clock::now();
    if (frame >= 2 && frame <= timedFrames)
      times.push_back(std::chrono::duration<double>(now - last).count());
    if (frame == 1) firstFrame = std::chrono::duration<double>(now - begun).count();
    if (frame == 2) secondFrame = std::chrono::duration<double>(now - last).count();
    // Level 1 is put in at start-up; the first change of level after it brings level 2.
    const bool counted =
        kinds.Next(frame) == FrameKind::Steady && kinds.loads >= 1 && steady[0].size() < size_t(steadyFrames);
    if (counted && !firstCounted) firstCounted = frame;
    unsigned long long used[kOriginCount];
    for (int o = 0; o < kOriginCount; ++o) {
      used[o] = engine::alloc::ThreadCount(Origin(o)) - before[o];
      if (counted) steady[o].push_back(used[o]);
    }
    if (tracing && used[0] > 0)
      std::fprintf(stderr, "==== %s frame %lld: %llu allocations\n", counted ? "steady" : "other",
                   (long long)frame, used[0]);
    last = now;
    bench::TraceAllocations(kinds.loads >= 1);
    mark();
  };
  // Start-up (the window, the renderer, the game scene) and the first two frames are timed apart.
  if (const auto failed = app.Begin()) return *failed;
  // Telling the drivers' allocations from the game's walks each one's stack: it starts after the
  // start-up, so the start-up is timed as a player waits for it.
  engine::alloc::SeparateDrivers(true);
  mark();
  begun = Clock::now();
  while (app.Step() && steady[0].size() < size_t(steadyFrames)) {
  }
  const int rc = app.End();
  bench::TraceAllocations(false);
  engine::alloc::SeparateDrivers(false);
  if (times.empty() || steady[0].empty()) return rc;
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  auto at = [&](double q) { return sorted[std::min(sorted.size() - 1, size_t(q * double(sorted.size())))]; };
  std::printf("window: start-up %.1f ms, frame 1 %.1f ms, frame 2 %.1f ms\n",
              std::chrono::duration<double>(begun - started).count() * 1e3, firstFrame * 1e3,
              secondFrame * 1e3);
  std::printf("window: frames 2-%zu: median %.1f ms, p90 %.1f ms, p99 %.1f ms, longest %.1f ms\n",
              times.size() + 1, at(0.5) * 1e3, at(0.9) * 1e3, at(0.99) * 1e3, sorted.back() * 1e3);
  unsigned long long gameTotal = 0, driverMedian = 0;
  // The drivers' together, per frame (their medians do not add up).
  {
    std::vector<unsigned long long> drivers(steady[0].size(), 0);
    for (int o = 1; o < kOriginCount; ++o)
      for (size_t i = 0; i < drivers.size(); ++i) drivers[i] += steady[o][i];
    std::sort(drivers.begin(), drivers.end());
    driverMedian = drivers[drivers.size() / 2];
  }
  for (int o = 0; o < kOriginCount; ++o) {
    std::vector<unsigned long long>& v = steady[o];
    unsigned long long total = 0;
    for (auto x : v) total += x;
    std::sort(v.begin(), v.end());
    std::printf(
        "window: %zu steady frames of level 2 from frame %lld, allocations on the game thread by the %s: "
        "%llu in all, per frame median %llu, 90th percentile %llu, most %llu\n",
        v.size(), (long long)firstCounted, engine::alloc::Name(Origin(o)), total, v[v.size() / 2],
        v[v.size() * 9 / 10], v.back());
    if (Origin(o) == Origin::Game) gameTotal = total;
  }
  bench::Row row;
  row.name = "window: median frame (2-600)";
  row.ours = at(0.5);
  row.limit = 1.0 / 60;
  bench::AddRow(row);
  bench::AddRow({"window: allocations, steady frames", 0, 0, 0, static_cast<long long>(gameTotal)});
  bench::Row drivers;
  drivers.name = "window: drivers' allocations a frame";
  drivers.figure = std::to_string(driverMedian);
  drivers.figureGoal = "aside";
  bench::AddRow(drivers);
  return rc;
}
