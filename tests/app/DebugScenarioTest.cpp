// The debug panel (--debug) in the real game, headless, driven through its controls as a tester would.
#include <gtest/gtest.h>

#include "GameRun.h"

using nlohmann::json;

namespace {

const std::string kLevelPage =
    R"({"wait": 0.5}, {"press": "DebugCorner/DebugBtn"}, {"press": "Debug/Console/Card/MainMenu/Level"},)";

GameRun RunDebug(const TempDir& dir, const std::string& steps) {
  const std::string script = dir.Write("s.json", "[" + steps + R"({"wait": 0.1}])");
  return RunGame("--fresh --debug --script " + script, dir);
}

size_t LevelLines(const GameRun& run) {
  return run.Kind("level").size();
}

}  // namespace

// The level number is typed into the field a tap focused, and Go jumps there (behind the black cover);
// text that is not a whole number, or a level beyond the list, changes nothing.
TEST(DebugScenario, TypingALevelNumberAndPressingGoLoadsThatLevel) {
  struct Case {
    const char* typed;
    int finalLevel;  // 1-based; 1: no jump
    bool loads;
  } cases[] = {
      {"4", 4, true},    {"2", 2, true},    {" 3", 3, true},
      {"abc", 1, false}, {"3.5", 1, false}, {"999", 1, false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const GameRun run =
        RunDebug(dir, kLevelPage + R"({"press": "Debug/Console/Card/LevelSettings/LevelInput"},
        {"type": ")" + std::string(c.typed) +
                          R"("}, {"press": "Debug/Console/Card/LevelSettings/Go"}, {"wait": 1.5},)");
    ASSERT_EQ(run.exitCode, 0) << c.typed << run.stderrText;
    const json* fin = run.Final();
    ASSERT_NE(fin, nullptr);
    EXPECT_EQ((*fin)["level"], c.finalLevel) << c.typed;
    EXPECT_EQ((*fin)["eventLevel"], 1) << c.typed << ": the number shown stays";
    EXPECT_EQ(LevelLines(run), c.loads ? 2u : 1u) << c.typed;
  }
}

// The wallet button adds 9999999 coins like any other gain: stored, shown, and stopping at the
// largest balance.
TEST(DebugScenario, TheCoinFillAdds9999999AndStopsAtTheLargestBalance) {
  struct Case {
    int32_t before;
    int64_t after;
  } cases[] = {{0, 9999999}, {5, 10000004}, {2147000000, 2147483647}};
  for (const Case& c : cases) {
    TempDir dir;
    std::string steps = kLevelPage;
    if (c.before > 0)
      steps += R"({"call": "LevelManager.AddCoins", "args": [)" + std::to_string(c.before) + "]},";
    steps += R"({"press": "Debug/Console/Card/LevelSettings/MaxCoins"},)";
    const GameRun run = RunDebug(dir, steps);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ((*run.Final())["coins"], c.after) << c.before;
    EXPECT_EQ((*run.Final())["store"]["Coins"], c.after) << c.before;
  }
}

// Green screen on: plain green background and no fog; off again: the exact colour and fog back.
TEST(DebugScenario, GreenScreenOnThenOffBringsBackTheBackgroundAndTheFog) {
  TempDir dir;
  const GameRun run = RunDebug(dir, R"({"wait": 0.5}, {"press": "DebugCorner/DebugBtn"},
      {"press": "Debug/Console/Card/MainMenu/Color"}, {"press": "Debug/Console/Card/ColorSettings/GreenScreen"},
      {"wait": 0.1}, {"press": "Debug/Console/Card/ColorSettings/GreenScreen"},)");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto lines = run.Kind("debug");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["on"], true);
  EXPECT_EQ(lines[0]["fog"], false);
  EXPECT_EQ(lines[0]["background"], json::parse("[0,1,0,1]"));
  EXPECT_EQ(lines[1]["on"], false);
  EXPECT_EQ(lines[1]["fog"], true);
  EXPECT_NE(lines[1]["background"], lines[0]["background"]);
  EXPECT_EQ(lines[1]["background"][3], 1);
}

// 350 typed into the x rotation field: the slider (-180..180) shows -10, the camera turns to 350
// (read back in [0, 360)); during play the fields take no focus, so typing changes nothing.
TEST(DebugScenario, ATypedRotationWrapsIntoTheSliderAndTheFieldsWorkOnlyOnTheTitle) {
  const std::string page =
      R"({"wait": 0.5}, {"press": "DebugCorner/DebugBtn"}, {"press": "Debug/Console/Card/MainMenu/Camera"},
      {"wait": 0.1},)";
  // Enough backspaces to empty the field whatever the camera's base pitch reads as ("9.0035").
  std::string type350 = R"({"press": "Debug/Console/Card/CameraSettings/XRotField"},)";
  for (int i = 0; i < 10; ++i) type350 += R"( {"key": "backspace"},)";
  type350 += R"( {"type": "350"}, {"key": "return"},)";
  TempDir dir;
  const GameRun run = RunDebug(dir, page + type350);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto lines = run.Kind("debug");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FLOAT_EQ(lines[0]["typed"][0].get<float>(), 350);
  EXPECT_FLOAT_EQ(lines[0]["sliders"][0].get<float>(), -10);
  EXPECT_NEAR(lines[0]["camera"][0].get<float>(), 350, 1e-3);

  TempDir dir2;
  const GameRun play =
      RunDebug(dir2, R"({"wait": 0.5}, {"tap": [0.5, 0.5]}, {"wait": 0.3},)" + page + type350);
  ASSERT_EQ(play.exitCode, 0) << play.stderrText;
  ASSERT_FALSE(play.Kind("state").empty());
  EXPECT_EQ(play.Kind("state").back()["state"], "InGame");
  EXPECT_TRUE(play.Kind("debug").empty());
}

// The rating popup and square promotion buttons ask for them. The popup opens under the console
// (the panel's layer is above the game's), so the back button closes the console first, then the
// popup; with the popup closed by its own control, back closes the console.
TEST(DebugScenario, TheRatingAndPromotionButtonsAskForThemAndBackClosesTheTopmost) {
  TempDir dir;
  const GameRun run = RunDebug(dir, kLevelPage + R"({"press": "Debug/Console/Card/LevelSettings/Square"},
      {"press": "Debug/Console/Card/LevelSettings/Rating"}, {"key": "back"}, {"wait": 0.1},
      {"press": "UI/Main/RatingPopup/Card/Later"}, {"wait": 0.1}, {"press": "DebugCorner/DebugBtn"},
      {"press": "Debug/Console/Card/MainMenu/Level"}, {"press": "Debug/Console/Card/LevelSettings/Rating"},
      {"key": "back"}, {"key": "back"}, {"wait": 0.1}, {"key": "back"},)");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::vector<std::string> ops;
  for (auto& l : run.Kind("ui")) {
    const std::string op = l["op"];
    if (op.find("RatingPopup") != std::string::npos) ops.push_back(op);
  }
  EXPECT_EQ(ops, (std::vector<std::string>{"ShowRatingPopup", "CloseRatingPopup", "ShowRatingPopup",
                                           "CloseRatingPopup"}));
  // The second popup was closed by the back button after the console: the last ui lines say so.
  EXPECT_EQ(run.Kind("ui").back()["op"], "CloseRatingPopup");
  size_t squares = 0;
  for (auto& l : run.Kind("crosspromo")) squares += l.value("op", "") == "ShowSquare";
  EXPECT_EQ(squares, 1u);
  bool logged = false;
  for (auto& l : run.Kind("log")) logged = logged || l["text"] == "SHOW SQUARE CROSS PROMO";
  EXPECT_TRUE(logged);
}

// The mediation button opens the ad mediation SDK's test screen.
TEST(DebugScenario, TheMediationButtonOpensTheTestScreen) {
  TempDir dir;
  const GameRun run = RunDebug(
      dir, kLevelPage + R"({"press": "Debug/Console/Card/LevelSettings/Mediation"}, {"wait": 0.3},)");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  int shown = 0;
  for (auto& l : run.Kind("ad")) shown += l.value("sdk", "") == "debugger" && l.value("shown", false);
  EXPECT_EQ(shown, 1);
}

// Without --debug there is no panel.
TEST(DebugScenario, WithoutTheFlagThereIsNoPanel) {
  TempDir dir;
  const std::string script = dir.Write("s.json", R"([{"wait": 0.2}, {"press": "DebugCorner/DebugBtn"}])");
  const GameRun run = RunGame("--fresh --script " + script, dir);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.stderrText.find("no control at 'DebugCorner/DebugBtn'"), std::string::npos) << run.stderrText;
}

// The invisible corner button lies on a layer under the shops: a shop's back arrow, in the same corner,
// is what a press there reaches; on the title the button still opens the console.
TEST(DebugScenario, TheCornerButtonCoversNoShopControl) {
  TempDir dir;
  for (const char* shop : {"Projectile", "Character"}) {
    SCOPED_TRACE(shop);
    const std::string open =
        std::string(R"({"wait": 0.5}, {"call": "UIManager.Open)") + shop + R"(Shop"}, {"wait": 0.3},)";
    const GameRun run =
        RunDebug(dir, open + R"({"press": "UI/Shop/)" + shop + R"(Shop/Safe/Top/Close"}, {"wait": 0.5},
      {"press": "DebugCorner/DebugBtn"}, {"wait": 0.2},)");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // A press whose control is covered fails the script: both presses reached their own control.
    int closed = 0;
    for (const json& l : run.Kind("ui")) closed += l["op"] == "CloseShop";
    EXPECT_EQ(closed, 3) << "both shops built closed, then this one closed by its back arrow";
  }
}
