// The feel config as a designer writes it, and what its numbers give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/flow/FeelCues.h"
#include "ui/GameFeel.h"
#include "ui/GameFeelConfig.h"

namespace {

// Malformed JSON throws out of parse before FromJson is reached, so the texts used here must be
// valid JSON with wrong contents at most. pErrors may be null when the caller doesn't want the
// lines.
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
  // A bad case holds one fault and so expects one line. The near and far distances are wrong only
  // as a pair, and share a line; a root that is not an object also gives one line.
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
    // Error-free cases are left out because a valid one may change these fields: the second sets
    // strength 4 and vibrato 20.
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
  // Damage and distance each scale the 2.5 degrees. At 9.5 m, halfway between 3 and 16, (16 - 9.5)
  // / 13 = 0.5 gives 1.25; damage 5 of 10 also halves it, while 40 is capped at the full 2.5.
  const Case cases[] = {{10, 2, 2.5f}, {10, 3, 2.5f}, {10, 9.5f, 1.25f}, {10, 16, 0},
                        {10, 30, 0},   {5, 2, 1.25f}, {40, 2, 2.5f},     {0, 2, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(GameFeel::ShakeStrength(shake, c.damage, c.distance), c.degrees, 1e-4f)
        << c.damage << " damage at " << c.distance << " m";
  }
  // Damage 10 at 2 m would give the full 2.5, so the zero can come only from the switch.
  shake.on = false;
  EXPECT_EQ(GameFeel::ShakeStrength(shake, 10, 2), 0);

  GameFeelConfig::Dust dust;  // 8, 40 more a whole strength, 24 at most
  EXPECT_EQ(GameFeel::DustCount(dust, 0), 8);
  // 8 + 40 * 0.25 = 18. A whole strength would make 48, which the cap cuts to 24.
  EXPECT_EQ(GameFeel::DustCount(dust, 0.25f), 18);
  EXPECT_EQ(GameFeel::DustCount(dust, 1), 24);
  dust.on = false;
  EXPECT_EQ(GameFeel::DustCount(dust, 1), 0);
}

TEST(GameFeelConfig, TheGamesOwnConfigReadsWithoutAnError) {
  engine::SceneContext scene;
  // The capture has to exist before Load runs, or the lines logged while reading would be missed.
  engine::LogCapture log;
  const GameFeelConfig shipped = GameFeelConfig::Load();
  EXPECT_FALSE(log.Contains("GameFeel")) << "every field of assets/config/GameFeel.json is taken";
  EXPECT_TRUE(shipped.dust.on && shipped.shake.on && shipped.knockdown.on && shipped.coinBurst.on &&
              shipped.music.on);
}

TEST(GameFeelConfig, AHitStopLastsItsFramesFromTheNextOneAndOverlappingStopsEndWithTheLater) {
  GameFeelConfig::HitStop stop;  // 4 frames
  // The arguments after the config are the current frame and the frame the running stop ends on,
  // -1 when there is none: 10 + 4 = 14.
  EXPECT_EQ(GameFeel::HitStopUntil(stop, 10, -1), 14);
  // 12 + 4 = 16 is later than 14, so the end moves; the stops are not added up to 18.
  EXPECT_EQ(GameFeel::HitStopUntil(stop, 12, 14), 16) << "a second knockdown two frames in";
  EXPECT_EQ(GameFeel::HitStopUntil(stop, 10, 14), 14) << "a blast felling three at once: one stop";
  stop.frames = 0;
  EXPECT_EQ(GameFeel::HitStopUntil(stop, 10, -1), -1);
  // Back to the default 4 frames, so that the -1 below comes from the switch and not from the zero
  // length.
  stop = {};
  stop.on = false;
  EXPECT_EQ(GameFeel::HitStopUntil(stop, 10, -1), -1);
  std::vector<std::string> errors;
  const GameFeelConfig tuned = Read(R"({"hitStop": {"frames": 6, "timeScale": 0.1}})", &errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(tuned.hitStop.frames, 6);
  EXPECT_FLOAT_EQ(tuned.hitStop.timeScale, 0.1f);
  EXPECT_EQ(Read(R"({"hitStop": {"frames": -1}})", &errors).hitStop.frames, GameFeelConfig{}.hitStop.frames);
  EXPECT_EQ(Read(R"({"hitStop": {"timeScale": 2}})", &errors).hitStop.timeScale,
            GameFeelConfig{}.hitStop.timeScale);
  // The vector is not cleared between reads: the valid one added nothing and the two bad ones a
  // line each.
  EXPECT_EQ(errors.size(), 2u);
}

// A knockdown in play stops the world's clock for the config's frames, counted from the next frame
// on, then gives the time scale back; the frames themselves go on (input, sound, the screens).
TEST(GameFeel, AKnockdownHoldsTheWorldStillForItsFramesThenTimeRunsOn) {
  // The scene text names the component by its type string, so the type must be registered before
  // the load.
  RegisterGameFeel();
  engine::EngineContext engine;
  flow::FeelCues cues;  // the game manager's, in the game
  flow::FeelCues::Scope cuesScope{cues};
  std::string error;
  ASSERT_NE(
      engine.world().LoadSceneFromText(
          "Feel", R"({"objects": [{"name": "Feel", "components": [{"type": "GameFeel"}]}, {"name": "Pat"}]})",
          false, &error),
      nullptr)
      << error;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.loop().Frame(1.0 / 60.0);
  };
  frames(3);
  const auto* feel = engine.world().FindObject("Feel")->GetComponent<GameFeel>();
  ASSERT_NE(feel, nullptr);
  // Taken from the loaded config, so retuning the length doesn't break the test. Zero is refused
  // because the loop below would then prove nothing.
  const int stopFrames = feel->config().hitStop.frames;
  ASSERT_GT(stopFrames, 0) << "the game's config has a hit-stop";
  // Raised between frames, so the stop is already on before the next frame runs.
  cues.onCharacterDown.Raise(*engine.world().FindObject("Pat"), false);
  EXPECT_TRUE(feel->hitStopped());
  int still = 0;
  // Three frames more than the stop, so one that lasts too long is counted too: with a length of
  // 4, 7 frames run and exactly 4 may be still.
  for (int i = 0; i < stopFrames + 3; ++i) {
    const double before = engine::Time::Current().time;
    frames(1);
    if (engine::Time::Current().deltaTime == 0 && engine::Time::Current().time == before) ++still;
  }
  EXPECT_EQ(still, stopFrames);
  EXPECT_FALSE(feel->hitStopped());
  EXPECT_FLOAT_EQ(engine::Time::Current().timeScale, 1);
}
