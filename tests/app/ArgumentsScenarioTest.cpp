// Every operation a script or a panel can call checks its arguments: a wrong type, a value out of
// range or not finite, too many arguments are refused with one warning naming the operation, and the
// game goes on as if the call had not been made. Run in the real game; the sanitize build also shows
// that no refused value reaches a cast or an allocation.
#include <gtest/gtest.h>

#include "GameRun.h"

using nlohmann::json;

TEST(ArgumentsScenario, EveryBoundOperationRefusesBadArgumentsWithOneLineNamingIt) {
  struct Case {
    const char* op;
    json args;
  } cases[] = {
      {"CustomCamera.Shake", {0.5, 3, 2000000000}},  // vibrato: an allocation without end
      {"CustomCamera.Shake", {1e30}},                // duration
      {"CustomCamera.Shake", {0.5, 3, 10, "yes"}},   // fadeOut
      {"CustomCamera.ChangeFOV", {500}},
      {"Player.TakeInHand", {"Ball", 1e30}},  // tier: a float-to-int cast out of range
      {"Player.TakeInHand", {"Ball", 0.5}},
      {"Player.TakeInHand", {42}},
      {"Player.SetRotation", {1e300}},
      {"Player.SetJoystickRotation", {2}},
      {"LevelManager.AddCoins", {4294967295}},  // would wrap to -1
      {"LevelManager.AddCoins", {-5}},
      {"LevelManager.AddCoins", {1.5}},
      {"LevelManager.AddCoins", {"5"}},
      {"LevelManager.AddCoins", json::array()},
      {"LevelManager.UseCoins", {1e300}},
      {"LevelManager.ChangeLevelDebug", {0}},
      {"LevelManager.UpdateMultiplicator", {1e9}},
      {"UIManager.SetLevelDisplays", {4294967296}},
      {"GameManager.Reset", {1}},  // takes no arguments
      {"GameManager.Vibrate", {42}},
      {"Advertisement.ShowBanner", {"yes"}},
      {"Advertisement.ShowInterstitial", {true, 7}},
      {"IntegrationChecker.SetActive", {1}},
      {"SceneObject.SetActive", {"yes"}},
      {"ProjectileManager.UnlockProjectile", {"Ball", 1}},
  };
  json steps = json::array({{{"wait", 1.0}}});
  for (const Case& c : cases) {
    steps.push_back({{"call", c.op}, {"args", c.args}});
    steps.push_back({{"wait", 0.1}});
  }
  // Sound calls still do what they say.
  steps.push_back({{"call", "LevelManager.AddCoins"}, {"args", {5}}});
  steps.push_back({{"call", "CustomCamera.Shake"}, {"args", {0.2, 3, 10}}});
  steps.push_back({{"wait", 0.5}});
  TempDir dir;
  const GameRun run = RunGame("--fresh --seed 3 --script " + dir.Write("s.json", steps.dump()), dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::vector<std::string> refusals;
  for (const auto& l : run.Kind("log")) {
    const std::string text = l["text"];
    if (text.find("the call is refused") != std::string::npos) refusals.push_back(text);
  }
  ASSERT_EQ(refusals.size(), std::size(cases)) << run.stderrText;
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_TRUE(refusals[i].starts_with(std::string(cases[i].op) + ": ")) << refusals[i];
    EXPECT_EQ(refusals[i].find('\n'), std::string::npos);
  }
  const json* final = run.Final();
  ASSERT_NE(final, nullptr);
  EXPECT_EQ((*final)["coins"], 5);  // only the sound AddCoins counted
  EXPECT_EQ((*final)["level"], 1);  // ChangeLevelDebug [0] moved nothing
}
