// The seeded bot's play of six levels from a fresh store, line for line as recorded: a change to the
// engine or the game's wiring that is not meant to change play keeps every line of it. A change that is
// meant to (new content, a new rule) records the trace again:
//   build/default/rumpus --headless --fresh --bot --levels 6 --seed 3 --trace
//   tests/fixtures/traces/bot-6-levels.jsonl
// The reference belongs to the default build: another compiler or optimisation rounds physics apart.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/app/GameRun.h"

namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

TEST(ReferenceTrace, TheSeededBotPlaysSixLevelsLineForLineAsRecorded) {
  const std::vector<std::string> reference =
      Lines(std::string(RUMPUS_FIXTURES) + "/traces/bot-6-levels.jsonl");
  ASSERT_GT(reference.size(), 100u) << "the reference trace is missing";
  TempDir dir;
  const GameRun run = RunGame("--fresh --bot --levels 6 --seed 3", dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const std::vector<std::string> played = Lines((dir.path / "trace.jsonl").string());
  const size_t n = std::min(played.size(), reference.size());
  for (size_t i = 0; i < n; ++i) {
    ASSERT_EQ(played[i], reference[i]) << "first difference at line " << i + 1;
  }
  EXPECT_EQ(played.size(), reference.size());
}

}  // namespace
