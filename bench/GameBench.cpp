// The game as a player's run has it: the seeded bot plays five levels headless in this process (the
// same GameApp the executable runs: throws, breaks, explosions, characters falling, screens, shops,
// ads), and every frame's heap allocations are counted. A frame that loads a level (or resets one) is
// a load frame; a frame in which the game state changes opens or closes screens; every other frame
// after start-up is a steady frame, and the goal for those is none at all.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/GameApp.h"
#include "bench/Bench.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/levels/LevelManager.h"

RUMPUS_BENCH(bot, "the seeded bot plays five levels in this process: heap allocations per steady frame and per level load") {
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
  const Level* lastLevel = nullptr;
  GameState lastState = GameState::Title;
  std::vector<unsigned long long> steady, loads, changes, play;
  app.afterFrame = [&](int64_t frame) {
    const unsigned long long now = bench::Allocations(), used = now - before;
    const LevelManager* lm = LevelManager::instance();
    const GameManager* gm = GameManager::instance();
    const Level* level = lm ? lm->loadedLevel() : nullptr;
    const GameState state = gm ? gm->state : GameState::Title;
    const char* kind = "start";
    if (frame <= 10) {
    } else if (level != lastLevel) {
      loads.push_back(used);
      kind = "load";
    } else if (state != lastState) {
      changes.push_back(used);
      kind = "state";
    } else {
      steady.push_back(used);
      kind = state == GameState::InGame ? "play" : "steady";
      if (state == GameState::InGame && loads.size() > warmLevels) play.push_back(used);
      if (state == GameState::InGame && loads.size() <= warmLevels) kind = "warm";
    }
    // The stacks printed before this line are this frame's.
    if (tracing && used > 0) std::fprintf(stderr, "==== %s frame %lld: %llu allocations\n", kind, (long long)frame, used);
    lastLevel = level;
    lastState = state;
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
  std::printf("bot: %zu steady frames, %llu allocations in them (%zu frames with any); %zu level loads, %.0f "
              "allocations per load; %zu state changes, %.0f allocations each\n",
              steady.size(), sum(steady), busy, loads.size(), loads.empty() ? 0.0 : double(sum(loads)) / double(loads.size()),
              changes.size(), changes.empty() ? 0.0 : double(sum(changes)) / double(changes.size()));
  std::printf("bot: %zu steady frames in play, %llu allocations in them\n", play.size(), sum(play));
  bench::AddRow({"bot: allocations, steady frames", 0, 0, 0, static_cast<long long>(sum(steady))});
  bench::AddRow({"bot: allocations per level load", 0, 0, 0,
                 loads.empty() ? 0 : static_cast<long long>(sum(loads) / loads.size())});
  return rc;
}
