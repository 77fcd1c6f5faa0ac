// Keys in the real game, headless: the back button and typed text reach the game as a player's would.
#include <gtest/gtest.h>

#include "GameRun.h"

using nlohmann::json;

namespace {

std::vector<std::string> UiOps(const GameRun& run) {
  std::vector<std::string> out;
  for (auto& l : run.Kind("ui")) {
    const std::string op = l["op"];
    if (op.find("RatingPopup") != std::string::npos || op == "OnBtnRating") out.push_back(op);
  }
  return out;
}

}  // namespace

// On the title the back button does nothing (the game stays where it is); over the rating popup it
// closes the popup, as its "Later" control does; a second press has nothing left to close.
TEST(InputScenario, BackClosesTheTopmostPopupAndOnTheTitleDoesNothing) {
  TempDir dir;
  const std::string script = dir.Write("s.json", R"([{"wait": 0.5}, {"key": "back"}, {"wait": 0.2},
      {"call": "UIManager.ShowRatingPopup"}, {"wait": 0.1}, {"key": "Escape"}, {"wait": 0.1}, {"key": "back"},
      {"wait": 0.2}])");
  GameRun run = RunGame("--fresh --script " + script, dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(UiOps(run), (std::vector<std::string>{"ShowRatingPopup", "CloseRatingPopup"}));
  std::vector<std::string> states;
  for (auto& l : run.Kind("state")) states.push_back(l["state"]);
  EXPECT_EQ(states.back(), "Title");
  for (auto& l : run.Kind("log")) EXPECT_NE(l["level"], "error") << l.dump();
}

// A recorded session plays each step into the input of its own frame, for as many frames as it
// recorded; while the window had lost the focus the game did nothing, and the replay does the same.
TEST(InputScenario, RecordedStepsGoIntoTheirFramesAndALostFocusPausesTheGame) {
  struct Case {
    const char* steps;
    int inGameFrame;  ///< the frame of the trace at which play starts
    int finalFrame;   ///< the frames the game itself ran
  } cases[] = {
      {R"({"frame": 150, "down": [0.5, 0.5]}, {"frame": 152, "up": [0.5, 0.5]})", 152, 200},
      {R"({"frame": 140, "focus": false}, {"frame": 150, "down": [0.5, 0.5]}, {"frame": 152, "up": [0.5, 0.5]},
          {"frame": 160, "focus": true})",
       140, 180},
  };
  for (const Case& c : cases) {
    TempDir dir;
    const std::string script = dir.Write(
        "s.json", std::string(R"({"size": [270, 585], "frames": 200, "steps": [)") + c.steps + "]}");
    GameRun run = RunGame("--fresh --script " + script, dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    int inGame = -1;
    for (auto& l : run.Kind("state")) {
      if (l["state"] == "InGame") inGame = l["frame"];
    }
    EXPECT_EQ(inGame, c.inGameFrame) << c.steps;
    ASSERT_TRUE(run.Final());
    EXPECT_EQ((*run.Final())["frame"], c.finalFrame) << c.steps;
  }
}
