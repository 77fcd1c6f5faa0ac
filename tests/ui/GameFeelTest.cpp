// The feel config as a designer writes it, and what its numbers give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "ui/GameFeel.h"
#include "ui/GameFeelConfig.h"

namespace {

GameFeelConfig Read(const std::string& pJson, std::vector<std::string>* pErrors) {
  return GameFeelConfig::FromJson(nlohmann::json::parse(pJson), pErrors);
}

}  // namespace

TEST(GameFeelConfig, FieldsAreReadAndEachBadOneKeepsItsDefaultWithOneLine) {
  const GameFeelConfig defaults;
  struct Case {
    const char* json;
    int errors;
  };
  const Case cases[] = {
      {R"({})", 0},
      {R"({"shake": {"on": false, "strength": 4, "vibrato": 20}})", 0},
      {R"({"shake": {"strength": -1}})", 1},         // out of its range
      {R"({"shake": {"vibrato": 2.5}})", 1},         // not a whole number
      {R"({"dust": {"color": [1, 0.5]}})", 1},       // not a colour
      {R"({"dust": {"lifetime": [0.9, 0.2]}})", 1},  // a range the wrong way round
      {R"({"music": {"on": "yes"}})", 1},            // not true or false
      {R"({"coinBurst": 3})", 1},                    // a section that is not an object
      {R"({"shake": {"nearDistance": 20, "farDistance": 10}})", 1},
      {R"([1, 2])", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::vector<std::string> errors;
    const GameFeelConfig read = Read(c.json, &errors);
    EXPECT_EQ(static_cast<int>(errors.size()), c.errors);
    for (const std::string& e : errors) EXPECT_NE(e.find("the default"), std::string::npos) << e;
    if (c.errors > 0) {
      EXPECT_EQ(read.shake.strength, defaults.shake.strength);
      EXPECT_EQ(read.shake.vibrato, defaults.shake.vibrato);
      EXPECT_EQ(read.music.on, defaults.music.on);
      EXPECT_EQ(read.dust.lifetime, defaults.dust.lifetime);
    }
  }
  const GameFeelConfig tuned = Read(R"({"shake": {"on": false, "strength": 4, "vibrato": 20}})", nullptr);
  EXPECT_FALSE(tuned.shake.on);
  EXPECT_FLOAT_EQ(tuned.shake.strength, 4);
  EXPECT_EQ(tuned.shake.vibrato, 20);
}

TEST(GameFeelConfig, ShakeFollowsTheBlastsSizeAndDistanceAndDustTheHitsShare) {
  GameFeelConfig::Shake shake;  // 2.5 degrees, full at damage 10, full within 3 m, none beyond 16 m
  struct Case {
    float damage, distance, degrees;
  };
  const Case cases[] = {{10, 2, 2.5f}, {10, 3, 2.5f}, {10, 9.5f, 1.25f}, {10, 16, 0},
                        {10, 30, 0},   {5, 2, 1.25f}, {40, 2, 2.5f},     {0, 2, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(GameFeel::ShakeStrength(shake, c.damage, c.distance), c.degrees, 1e-4f)
        << c.damage << " damage at " << c.distance << " m";
  }
  shake.on = false;
  EXPECT_EQ(GameFeel::ShakeStrength(shake, 10, 2), 0);

  GameFeelConfig::Dust dust;  // 8, 40 more a whole strength, 24 at most
  EXPECT_EQ(GameFeel::DustCount(dust, 0), 8);
  EXPECT_EQ(GameFeel::DustCount(dust, 0.25f), 18);
  EXPECT_EQ(GameFeel::DustCount(dust, 1), 24);
  dust.on = false;
  EXPECT_EQ(GameFeel::DustCount(dust, 1), 0);
}

TEST(GameFeelConfig, TheGamesOwnConfigReadsWithoutAnError) {
  engine::LogCapture log;
  const GameFeelConfig shipped = GameFeelConfig::Load();
  EXPECT_FALSE(log.Contains("GameFeel")) << "every field of assets/config/GameFeel.json is taken";
  EXPECT_TRUE(shipped.dust.on && shipped.shake.on && shipped.knockdown.on && shipped.coinBurst.on &&
              shipped.music.on);
}
