// The rating popup and the store's rating sheet in the real game, headless.
#include <gtest/gtest.h>

#include <chrono>

#include "GameRun.h"

using nlohmann::json;

namespace {

/// "review" lines as "op" or "op:result".
std::vector<std::string> Review(const GameRun& run) {
  std::vector<std::string> out;
  for (auto& l : run.Kind("review")) {
    std::string s = l["op"];
    if (l.contains("result")) s += ":" + l["result"].get<std::string>();
    out.push_back(s);
  }
  return out;
}

int64_t Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Shows the popup and presses its rate control, `times` times; the sheet, when it shows, is answered
// with four stars. The token arrives half a second after start.
std::string RateScript(bool early) {
  std::string s = "[";
  if (early)
    s +=
        R"({"call": "UIManager.ShowRatingPopup"}, {"wait": 0.1}, {"press": "UI/Main/RatingPopup/Card/Rate"},)";
  s +=
      R"({"wait": 1}, {"call": "UIManager.ShowRatingPopup"}, {"wait": 0.1}, {"press": "UI/Main/RatingPopup/Card/Rate"},
      {"wait": 0.3}, {"press": "ReviewSheet/Sheet/Stars/Star4"}, {"press": "ReviewSheet/Sheet/Submit"}, {"wait": 0.2},
      {"call": "UIManager.ShowRatingPopup"}, {"wait": 0.1}, {"press": "UI/Main/RatingPopup/Card/Rate"}, {"wait": 0.3}])";
  return s;
}

}  // namespace

// Before the token has come the rate control only closes the popup; with the token it launches the
// sheet, which is answered; a third press on a third popup launches nothing: one sheet per run.
TEST(RatingScenario, RateLaunchesTheStoreSheetOncePerRun) {
  TempDir dir;
  const std::string script = dir.Write("s.json", RateScript(true));
  GameRun run = RunRumpus("--headless --data " + dir.path.string() + " --script " + script, dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(Review(run), (std::vector<std::string>{"request", "request:token", "launch:shown", "submit"}));
  int rates = 0, closes = 0;
  for (auto& l : run.Kind("ui")) {
    rates += l["op"] == "OnBtnRating";
    closes += l["op"] == "CloseRatingPopup";
  }
  EXPECT_EQ(rates, 3);
  EXPECT_EQ(closes, 3);
  EXPECT_EQ(run.Kind("review")[3]["stars"], 4);
  const json saved = json::parse(ReadText(dir.path / "review.json"));
  EXPECT_EQ(saved["shown"].size(), 1u);
}

// A store that hands out no token: the rate control closes the popup and nothing else happens.
TEST(RatingScenario, AFailedTokenRequestLeavesTheRateControlWithoutEffect) {
  TempDir dir;
  const std::string script = dir.Write("s.json", RateScript(false));
  GameRun run = RunRumpus("--headless --data " + dir.path.string() + " --script " + script, dir, true,
                          "RUMPUS_REVIEW=error:-2");
  // The sheet's controls are not there to press: the script stops at that step.
  EXPECT_EQ(Review(run), (std::vector<std::string>{"request", "request:error"}));
  EXPECT_EQ(run.Kind("review")[1]["error"], -2);
  EXPECT_NE(run.stderrText.find("ReviewSheet/Sheet/Stars/Star4"), std::string::npos) << run.stderrText;
  EXPECT_FALSE(std::filesystem::exists(dir.path / "review.json"));
}

// Three sheets in 365 days: with two this year (and one older, which no longer counts) a third shows;
// the next run's launch completes at once without a sheet. A damaged file shows none either.
TEST(RatingScenario, TheQuotaStopsAFourthSheetWithinAYearAndADamagedFileGrantsNone) {
  TempDir dir;
  const int64_t day = int64_t{24} * 60 * 60, now = Now();
  const std::string script = dir.Write("s.json", R"([{"wait": 1}, {"call": "UIManager.ShowRatingPopup"},
      {"wait": 0.1}, {"press": "UI/Main/RatingPopup/Card/Rate"}, {"wait": 0.3}, {"key": "back"}, {"wait": 0.2}])");
  struct Case {
    const char* what;
    std::string file;  // "" : keep what the last run left
    std::vector<std::string> review;
    size_t datesAfter;
  } cases[] = {
      {"a third sheet this year",
       json({{"shown", {now - 400 * day, now - 200 * day, now - 2 * day}}}).dump(),
       {"request", "request:token", "launch:shown", "not now"},
       3},
      {"a fourth within the year", "", {"request", "request:token", "launch:quota"}, 3},
      {"a damaged file", "{\"shown\": [", {"request", "request:token", "launch:quota"}, 3},
  };
  for (const Case& c : cases) {
    if (!c.file.empty()) dir.Write("review.json", c.file);
    GameRun run = RunRumpus("--headless --data " + dir.path.string() + " --script " + script, dir);
    EXPECT_EQ(run.exitCode, 0) << c.what << run.stderrText;
    EXPECT_EQ(Review(run), c.review) << c.what;
    const json saved = json::parse(ReadText(dir.path / "review.json"), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << c.what;
    EXPECT_EQ(saved["shown"].size(), c.datesAfter) << c.what;
  }
}
