// What a first level shows and sounds like, played by the seeded bot and read from the trace: every
// hit on a prop sounds and shows, damage is worn in steps, the first props give way early, light
// throws are heard, and no two people of the room are dressed alike.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameRun.h"

using nlohmann::json;

namespace {

// The lines of the first level: from its load to its completion.
std::vector<json> FirstLevel(const GameRun& pRun) {
  std::vector<json> out;
  int levels = 0;
  for (const json& l : pRun.lines) {
    const std::string kind = l.value("kind", "");
    if (kind == "level" && ++levels > 1) break;
    if (levels == 1) out.push_back(l);
    if (kind == "analytics" && l.value("status", "") == "complete") break;
  }
  return out;
}

}  // namespace

TEST(FeelScenario, EveryHitOfTheFirstLevelSoundsAndShowsAndItsFirstPropsGiveWayEarly) {
  // Seeds 1 and 3 draw a ball among the first throws; three phones in a row (seed 2) need a fourth.
  for (const char* seed : {"1", "3"}) {
    SCOPED_TRACE(std::string("seed ") + seed);
    TempDir dir;
    const GameRun run = RunGame(std::string("--fresh --bot --levels 1 --seed ") + seed, dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const std::vector<json> level = FirstLevel(run);
    ASSERT_FALSE(level.empty());
    EXPECT_EQ(level.front().value("template", ""), "Levels/LivingRoom");

    int throws = 0, hits = 0, throwsToFirstBreak = 0;
    std::map<std::string, int> stage;  // by prop name: the damage step last shown
    int deepest = 0;
    for (size_t i = 0; i < level.size(); ++i) {
      const json& l = level[i];
      const std::string kind = l.value("kind", "");
      if (kind == "throw") ++throws;
      if (kind == "break" && l.value("counted", false) && throwsToFirstBreak == 0)
        throwsToFirstBreak = throws;
      if (kind == "sound" && l.value("id", "").rfind("Impact_", 0) == 0) {
        // A light object's landing is heard: its clip is loud enough for the mass formula's share.
        EXPECT_GE(l.value("volume", 0.0), 0.15) << l.dump();
      }
      if (kind != "hit") continue;
      ++hits;
      // The hit sound, in the same frame right before the hit line.
      bool sounded = false;
      for (size_t j = i; j-- > 0 && level[j]["frame"] == l["frame"];) {
        if (level[j].value("kind", "") == "sound" && level[j].value("id", "") == "Prop_Hit") {
          sounded = true;
          EXPECT_GE(level[j].value("volume", 0.0), 0.3) << "a hit is heard: " << level[j].dump();
          break;
        }
      }
      EXPECT_TRUE(sounded) << "no hit sound for " << l.dump();
      // Every hit changes the look: a glow or a flash, and the damage step never goes back (once
      // broken the pieces fly clean, step 0).
      const std::string shows = l.value("shows", "");
      EXPECT_TRUE(shows == "glow" || shows == "flash") << l.dump();
      const std::string prop = l.value("prop", "");
      const int now = l.value("stage", -1);
      if (!l.value("broke", false)) {
        EXPECT_GE(now, stage[prop]) << l.dump();
        stage[prop] = now;
        deepest = std::max(deepest, now);
      }
    }
    EXPECT_GT(hits, throws / 2) << "most throws meet a prop";
    EXPECT_GE(deepest, 2) << "cracks show on a prop worn down";
    ASSERT_GT(throwsToFirstBreak, 0);
    EXPECT_LE(throwsToFirstBreak, 3) << "the first props give way within the first three throws";

    // Every person of the room wears a colourway of their own.
    std::set<std::pair<std::string, std::string>> worn;
    int people = 0;
    for (const json& l : level) {
      if (l.value("kind", "") != "look") continue;
      ++people;
      EXPECT_FALSE(l.value("colourway", "").empty()) << l.dump();
      EXPECT_TRUE(worn.emplace(l.value("look", ""), l.value("colourway", "")).second)
          << "dressed alike: " << l.dump();
    }
    EXPECT_GE(people, 2);
  }
}
