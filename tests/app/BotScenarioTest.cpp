// The bot in the real game, run headless: it leaves the popups in its way by their controls, as a
// player would, and gives up with an error when it cannot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "GameRun.h"
#include "engine/storage/SqliteStore.h"

using nlohmann::json;

namespace {

/// Index of the first line at or after `from` that `match` accepts, or the line count.
size_t Find(const GameRun& run, size_t from, const std::function<bool(const json&)>& match) {
  for (size_t i = from; i < run.lines.size(); ++i) {
    if (match(run.lines[i])) return i;
  }
  return run.lines.size();
}

std::function<bool(const json&)> Ui(const std::string& op) {
  return [op](const json& l) { return l.value("kind", "") == "ui" && l.value("op", "") == op; };
}

std::function<bool(const json&)> BotPress(const std::string& control) {
  return [control](const json& l) { return l.value("kind", "") == "bot" && l.value("press", "") == control; };
}

std::function<bool(const json&)> State(const std::string& state) {
  return [state](const json& l) { return l.value("kind", "") == "state" && l.value("state", "") == state; };
}

std::vector<json> Errors(const GameRun& run) {
  std::vector<json> out;
  for (auto& l : run.Kind("log")) {
    if (l.value("level", "") == "error") out.push_back(l);
  }
  return out;
}

}  // namespace

TEST(BotScenario, ClosesTheRatingPopupWithItsLaterControlAndPlaysOn) {
  TempDir dir;
  const GameRun run = RunGame("--fresh --seed 4 --bot --levels 4 --frames 60000", dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(Errors(run).empty());

  // Level 3 completes and the popup opens over the end-of-level screen.
  const size_t shown = Find(run, 0, Ui("ShowRatingPopup"));
  ASSERT_LT(shown, run.lines.size()) << "the rating popup never opened";
  const size_t complete = Find(run, 0, [](const json& l) {
    return l.value("kind", "") == "analytics" && l.value("status", "") == "complete" &&
           l.value("level", "") == "Level_0003";
  });
  EXPECT_EQ(run.lines[shown]["frame"], run.lines[complete]["frame"]);
  // The bot taps "Later", which closes it; the end-of-level screen is left only after that.
  const size_t later = Find(run, shown, BotPress("UI/Main/RatingPopup/Card/Later"));
  ASSERT_LT(later, run.lines.size()) << "the bot never pressed Later";
  const size_t closed = Find(run, later, Ui("CloseRatingPopup"));
  ASSERT_LT(closed, run.lines.size()) << "the popup stayed open";
  EXPECT_LE(run.lines[closed]["frame"].get<int>() - run.lines[later]["frame"].get<int>(), 2);
  EXPECT_EQ(Find(run, 0, Ui("OnBtnRating")), run.lines.size()) << "the bot asked for the store sheet";
  const size_t noThanks = Find(run, shown, BotPress("UI/Main/LevelComplete/Safe/NoThanks"));
  EXPECT_GT(noThanks, closed);
  // The popup opens once, and level 4 is played to its end.
  EXPECT_EQ(Find(run, shown + 1, Ui("ShowRatingPopup")), run.lines.size());
  const size_t play4 = Find(run, closed, State("InGame"));
  ASSERT_LT(play4, run.lines.size()) << "level 4 never started";
  EXPECT_LT(Find(run, play4, State("LevelComplete")), run.lines.size());
  const json* fin = run.Final();
  ASSERT_NE(fin, nullptr);
  EXPECT_EQ((*fin)["eventLevel"], 5);
  EXPECT_EQ((*fin)["state"], "Title");
}

TEST(BotScenario, GivesUpWithOneErrorWhenAPopupHasNoControlItKnows) {
  // The game's own assets, with the popup's "Later" control renamed so the bot cannot find it.
  TempDir dir;
  const std::filesystem::path assets = dir.path / "assets";
  std::filesystem::copy(AssetRoot(), assets, std::filesystem::copy_options::recursive);
  json layout = ReadAsset("layouts/Screens.json");
  ASSERT_FALSE(layout.is_discarded());
  int renamed = 0;
  std::function<void(json&)> rename = [&](json& o) {
    if (o.is_object() && o.value("name", "") == "Later") {
      o["name"] = "NotNow";
      ++renamed;
    }
    if (o.is_object() || o.is_array()) {
      for (auto& child : o) rename(child);
    }
  };
  rename(layout);
  ASSERT_EQ(renamed, 1);
  std::ofstream(assets / "layouts" / "Screens.json") << layout.dump(1);
  {
    // A player about to complete level 3, where the popup opens.
    auto store = engine::SqliteStore::Open(dir.path);
    ASSERT_TRUE(store);
    store->SetInt("Level", 2);
    store->SetInt("EventLevel", 3);
    store->SetInt("TutoDone", 1);
  }
  const GameRun run = RunGame(
      "--data " + dir.path.string() + " --assets " + assets.string() + " --seed 2 --bot --levels 3", dir);
  EXPECT_EQ(run.exitCode, 1);
  const std::vector<json> errors = Errors(run);
  ASSERT_EQ(errors.size(), 1u) << run.stderrText;
  const std::string text = errors[0]["text"];
  EXPECT_NE(text.find("bot: stuck in LevelComplete for 120 s"), std::string::npos) << text;
  EXPECT_NE(text.find("UI/Main/RatingPopup"), std::string::npos) << text;
  EXPECT_NE(text.find("UI/Main/LevelComplete (alpha 1.00)"), std::string::npos) << text;
  // It gave up 120 s of game time after the level ended, and the run ended there with its summary.
  const size_t complete = Find(run, 0, State("LevelComplete"));
  ASSERT_LT(complete, run.lines.size());
  EXPECT_NEAR(errors[0]["t"].get<double>() - run.lines[complete]["t"].get<double>(), 120.0, 0.1);
  const json* fin = run.Final();
  ASSERT_NE(fin, nullptr);
  EXPECT_EQ((*fin)["state"], "LevelComplete");
  EXPECT_EQ(Find(run, complete + 1, State("Title")), run.lines.size());
}
