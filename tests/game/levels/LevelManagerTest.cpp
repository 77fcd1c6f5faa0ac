/*
 * Runs the level manager in a small game world and checks it from outside: its getters, the
 * screens, the saved store, the recorded store writes and the trace. A typical test writes level
 * files and saved values, calls LoadGame, runs one frame so that the first level comes in, plays
 * or completes it, then resets to bring in the next. Saved values go in before LoadGame, because
 * the first level is chosen from them. Store, write list and trace gather up over a test, so the
 * expected lists depend on the order of the calls.
 */
#include "tests/game/levels/LevelManagerFixture.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"

#include "game/levels/InterstitialPacing.h"
#include "game/levels/Level.h"
#include "game/levels/LevelDesign.h"
#include "game/targets/Breakable.h"
#include "services/Advertisement.h"
#include "tests/game/flow/RecordingScreens.h"

namespace {

// Coins are the hit points divided by six, with exact halves going to the even neighbour: 9 gives
// 1.5 and 15 gives 2.5, and both become 2, while 3 gives 0.5 and becomes 0. Rounding halves up
// would turn 15 into 3.
TEST(LevelCoins, HitPointsOverSixRoundHalfToEven) {
  struct Case {
    float hp;
    int32_t coins;
  };
  // Negative hit points and NaN pay nothing, and values past the 32-bit range stop at INT32_MAX. A
  // plain cast of such floats to int32_t would be undefined behaviour.
  const Case cases[] = {{6, 1},
                        {9, 2},
                        {15, 2},
                        {12, 2},
                        {3, 0},
                        {21, 4},
                        {2.9f, 0},
                        {4, 1},
                        {0, 0},
                        {-60, 0},
                        {1e30f, INT32_MAX},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), INT32_MAX}};
  for (const Case& c : cases) EXPECT_EQ(Level::CoinsFor(c.hp), c.coins) << c.hp;
}

// A level whose props are worth more than a 32-bit count: the sum stops at the top instead of wrapping.
TEST_F(LevelManagerTest, ALevelsCoinSumStopsAtTheTop) {
  // Each prop alone still fits: 1e10 / 6 is about 1.67e9, below the limit of about 2.15e9. Only
  // the two together, about 3.33e9, go past it, so the addition itself has to saturate.
  WriteLevel("A", {1e10f, 1e10f});
  LoadGame();
  Frames(1);
  ASSERT_NE(lm().loadedLevel(), nullptr);
  EXPECT_EQ(lm().loadedLevel()->coins(), engine::kInt32Max);
}

TEST_F(LevelManagerTest, FreshStoreLoadsTheFirstLevelWithItsCoinsAndPropsInTheTrace) {
  WriteLevel(
      "A", {6, 9, 15}, 75,
      R"({"name": "Hidden", "active": false, "components": [{"type": "Breakable", "hitpoints": 600}]})");
  LoadGame();
  Frames(1);
  Level* level = lm().loadedLevel();
  ASSERT_NE(level, nullptr);
  // 1 + 2 + 2 coins. The hidden prop would add 600 / 6 = 100, so it is left out of the sum as
  // well.
  EXPECT_EQ(level->coins(), 5);
  ASSERT_EQ(level->props().size(), 3u) << "the inactive prop is not one of the level's";
  auto* hidden = world.FindPath("LevelContainer/A/Hidden")->GetComponent<Breakable>();
  EXPECT_FALSE(hidden->isInLevel);
  EXPECT_EQ(ui().hud().levelDisplay(), 1);
  EXPECT_EQ(ui().hud().coins(), 0);
  const auto lines = TraceOf("level");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["template"], "A");
  EXPECT_EQ(lines[0]["bonus"], false);
  EXPECT_EQ(lines[0]["eventLevel"], 1);
  EXPECT_EQ(lines[0]["coins"], 5);
  EXPECT_EQ(lines[0]["props"][1], (nlohmann::json{{"name", "P2"}, {"hp", 9}, {"isInLevel", true}}));
}

TEST_F(LevelManagerTest, ANumberTooLargeForADoubleInTheDesignIsALoadErrorNotAnAbort) {
  WriteAsset("levels/Design",
             R"({"shortLevels": ["A"], "longLevels": ["A"], "bonusLevels": [], "weight": 1e400})");
  engine::LogCapture log;
  LoadGame();
  Frames(1);
  EXPECT_EQ(lm().loadedLevel(), nullptr);
  EXPECT_TRUE(log.Contains(
      "level design 'Design' (levels/Design.json): malformed JSON: number overflow parsing '1e400'"));
}

TEST_F(LevelManagerTest, ANumberTooLargeForADoubleInALevelIsALoadErrorNotAnAbort) {
  // The design reads well here; the bad number sits in the template it names, so the error comes
  // up when that level is loaded.
  WriteAsset("levels/Design", R"({"shortLevels": ["Broken"], "longLevels": ["Broken"]})");
  WriteAsset("templates/Broken", R"({"name": "Broken", "position": [0, 0, 1e400]})");
  engine::LogCapture log;
  LoadGame();
  Frames(1);
  EXPECT_EQ(lm().loadedLevel(), nullptr);
  EXPECT_TRUE(log.Contains("templates/Broken.json: malformed JSON: number overflow parsing '1e400'"));
}

TEST_F(LevelManagerTest, DesignListsHoldOnlyNames) {
  struct Case {
    const char* json;
    const char* error;  // "" when it reads
  } cases[] = {
      {R"({"shortLevels": ["A", "B"], "bonusLevels": []})", ""},
      {R"({})", ""},
      {R"({"longLevels": "A"})", "longLevels: expected a list of level template names"},
      {R"({"bonusLevels": ["A", 1]})", "bonusLevels: expected a list of level template names"},
      {R"(["A"])", "expected an object"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto design = LevelDesign::FromJson(nlohmann::json::parse(c.json), &error);
    // An empty expected error also means that the text must parse: *c.error is 0 when the string
    // ends at once. A successful read has to leave error empty too.
    EXPECT_EQ(design != nullptr, *c.error == 0) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
  }
  const auto design =
      LevelDesign::FromJson(nlohmann::json::parse(R"({"shortLevels": ["A", "B"], "longLevels": ["C"]})"));
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(design->shortLevels, (LevelDesign::List{"A", "B"}));
  EXPECT_EQ(design->longLevels, (LevelDesign::List{"C"}));
  EXPECT_TRUE(design->bonusLevels.empty());
}

// Ten props at 75 % make 7.5, which counts as a target of 8: seven breaks leave one to go and the
// eighth completes the level. The payout is the worth of the whole level, ten props at one coin
// each, not just of the eight broken.
TEST_F(LevelManagerTest, BreakTargetCountsOnlyInGameAndCompletesOnTheLastNeededBreak) {
  WriteLevel("A", {6, 6, 6, 6, 6, 6, 6, 6, 6, 6}, 75);
  LoadGame();
  Frames(1);
  Break(2);  // on the title screen: ignored
  EXPECT_EQ(lm().brokenProps(), 0);
  gm().Play();
  Break(7);
  EXPECT_EQ(ui().hud().remainingObjects(), 1);
  EXPECT_EQ(gm().state, GameState::InGame);
  Break(1);
  EXPECT_EQ(gm().state, GameState::LevelComplete);
  Break(1);  // after completion: ignored
  EXPECT_EQ(lm().brokenProps(), 8);
  EXPECT_EQ(lm().coins, 10);
  EXPECT_EQ(ui().endOfLevel().gainedCoins(), 10);
}

// With an interval of 5, finishing level number 5 opens a bonus level instead of moving on: Level
// and EventLevel are not written yet. They move when the bonus level is finished, so it comes
// between 5 and 6 without using up a number.
TEST_F(LevelManagerTest, CompletionWritesProgressThenCoinsAndTheBonusLevelFollowsLevelFive) {
  store.SetInt("Level", 1);
  store.SetInt("EventLevel", 5);
  writes.clear();
  LoadGame(5);
  Frames(1);
  EXPECT_EQ(lm().loadedTemplate(), "B");
  CompleteLevel();
  EXPECT_EQ(writes, (std::vector<std::string>{"IsBonusLevelActive", "Coins"}));
  EXPECT_EQ(lm().eventLevel(), 5);
  ResetAndLoad();
  EXPECT_EQ(lm().loadedTemplate(), "Bonus1");
  EXPECT_EQ(ui().hud().levelDisplay(), 5) << "the bonus level shows the number of the level before it";
  writes.clear();
  CompleteLevel();
  EXPECT_EQ(writes,
            (std::vector<std::string>{"BonusLevel", "IsBonusLevelActive", "Level", "EventLevel", "Coins"}));
  EXPECT_EQ(store.GetInt("EventLevel"), 6);
  EXPECT_EQ(store.GetInt("IsBonusLevelActive"), 0);
  ResetAndLoad();
  EXPECT_EQ(lm().loadedTemplate(), "C");
}

// Index 2 is the last of A, B and C. Completion stores 3, one past the end, and the next load
// turns it into 0 and writes that back. EventLevel is a separate count, so it goes from 3 to 4
// without wrapping.
TEST_F(LevelManagerTest, TheLevelIndexWrapsWhileTheLevelNumberGoesOn) {
  store.SetInt("Level", 2);
  store.SetInt("EventLevel", 3);
  LoadGame(0);
  Frames(1);
  EXPECT_EQ(lm().loadedTemplate(), "C");
  CompleteLevel();
  EXPECT_EQ(store.GetInt("Level"), 3);
  writes.clear();
  ResetAndLoad();
  EXPECT_EQ(lm().loadedTemplate(), "A");
  EXPECT_EQ(store.GetInt("Level", -1), 0);
  EXPECT_EQ(lm().eventLevel(), 4);
  EXPECT_EQ(writes, std::vector<std::string>{"Level"});
}

// The bad value counts as 0 from the first read, so completion stores 0 + 1 = 1 and B follows.
// Counting on from -1 would store 0 and bring A a second time.
TEST_F(LevelManagerTest, ALevelIndexBelowZeroStartsAtTheFirstLevelAndPlayGoesOn) {
  store.SetInt("Level", -1);
  engine::LogCapture log;
  LoadGame();
  Frames(1);
  EXPECT_EQ(lm().loadedTemplate(), "A");
  EXPECT_EQ(log.Count("Saved \"Level\" holds -1, which cannot be right (below 0): using 0"), 1);
  CompleteLevel();
  ResetAndLoad();
  EXPECT_EQ(lm().loadedTemplate(), "B") << "each reset loads the next level";
  EXPECT_EQ(store.GetInt("Level"), 1);
  EXPECT_EQ(log.Count("Saved \""), 1);
}

// The balance, the level numbers and the bonus index stop at the top instead of wrapping round.
TEST_F(LevelManagerTest, CountsAtTheTopStayThere) {
  constexpr int32_t kTop = engine::kInt32Max;
  store.SetInt("Coins", kTop);
  store.SetInt("Level", kTop);
  store.SetInt("EventLevel", kTop);
  store.SetInt("BonusLevel", kTop);
  store.SetInt("IsBonusLevelActive", 1);
  LoadGame(5);
  Frames(1);
  EXPECT_EQ(lm().loadedTemplate(), "Bonus2") << "the bonus levels come round again";
  CompleteLevel();
  EXPECT_EQ(lm().coins, kTop);
  EXPECT_EQ(store.GetInt("Coins"), kTop);
  EXPECT_EQ(store.GetInt("BonusLevel"), kTop);
  EXPECT_EQ(store.GetInt("EventLevel"), kTop);
  EXPECT_EQ(store.GetInt("Level"), 1) << "the index past the end went back to the first level at the load";
  lm().UpdateMultiplicator(kTop);
  lm().ClaimMultipliedCoins();
  EXPECT_EQ(lm().coins, kTop);
  EXPECT_EQ(ui().endOfLevel().gainedCoins(), kTop);
  ResetAndLoad();
  EXPECT_EQ(lm().loadedTemplate(), "B");
  EXPECT_EQ(ui().hud().levelDisplay(), kTop);

  // Spending more than the balance leaves none, never a negative balance.
  lm().UseCoins(kTop);
  lm().UseCoins(5);
  EXPECT_EQ(lm().coins, 0);
  EXPECT_EQ(store.GetInt("Coins"), 0);
  // Negating INT32_MIN gives 2147483648, one more than an int32_t can hold, so the payment cannot
  // simply be negated or subtracted in 32 bits.
  lm().UseCoins(engine::kInt32Min);
  EXPECT_EQ(lm().coins, kTop) << "a negative payment is a gain, held at the top";
}

TEST_F(LevelManagerTest, TheNextLevelReplacesTheOldOneAtTheEndOfTheResetFrame) {
  LoadGame();
  Frames(1);
  CompleteLevel();
  // The Ref turns false once its level is destroyed, where a raw pointer would dangle.
  engine::Ref<Level> old(lm().loadedLevel());
  gm().Reset();
  int frames = 0;
  // Stops in the very frame that destroys the old level, so the checks below see the state at the
  // end of that frame. The limit of 60 keeps the test from hanging if the level never goes.
  while (old && frames < 60) {
    Frames(1);
    ++frames;
  }
  ASSERT_FALSE(old) << "the finished level is destroyed";
  ASSERT_NE(lm().loadedLevel(), nullptr) << "the next level is in by the end of the same frame";
  EXPECT_EQ(lm().loadedTemplate(), "B");
  EXPECT_EQ(world.FindPath("LevelContainer")->node().childCount(), 1);
  EXPECT_EQ(gm().state, GameState::Title);
}

TEST_F(LevelManagerTest, ProgressStepsAdvanceOneAtATimeAndLagBehindJumps) {
  LoadGame();
  Frames(1);
  // Level A: 4 props, 75 %: a target of 3. Breaks give 1/3, 2/3 and 1.
  gm().Play();
  lm().ProjectileThrown();
  Break(3);
  std::vector<std::string> steps;
  for (auto& l : TraceOf("analytics")) {
    // Other types are skipped before the name is read, because nlohmann::json throws when a
    // missing entry is turned into a string.
    if (l["type"] != "design") continue;
    const std::string name = l["name"];
    if (name.find("ThrownObjects") != std::string::npos) steps.push_back(name + "=" + l["value"].dump());
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"Level_0001:PlayerPerf:ThrownObjects:Step_1=1",
                                             "Level_0001:PlayerPerf:ThrownObjects:Step_2=1",
                                             "Level_0001:PlayerPerf:ThrownObjects:Step_3=1"}));
}

TEST_F(LevelManagerTest, CompletionReportsProgressionAndMoney) {
  // The two 7s reported below have different sources: level A is worth 7, and the balance before
  // the payout was 7. Read after the payout, PrevInWallet would be 14.
  store.SetInt("Coins", 7);
  LoadGame();
  Frames(1);
  CompleteLevel();
  std::vector<std::string> got;
  for (auto& l : TraceOf("analytics")) {
    if (l["type"] == "progression")
      got.push_back(l["status"].get<std::string>() + ":" + l["level"].get<std::string>());
    else if (l["name"].get<std::string>().find("Money") != std::string::npos)
      got.push_back(l["name"].get<std::string>() + "=" + l["value"].dump());
  }
  EXPECT_EQ(got, (std::vector<std::string>{"start:Level_0001", "complete:Level_0001",
                                           "Level_0001:MoneyEarned:EndLevelEarnings=7",
                                           "Level_0001:MoneyEarned:PrevInWallet=7"}));
}

TEST_F(LevelManagerTest, ClaimPaysTheMultipliedExtra) {
  LoadGame();
  Frames(1);
  CompleteLevel();  // level A is worth 7 coins
  // Completion has already paid the plain 7, so the claim adds only the rest, 7 * (3 - 1) = 14.
  // Paying the full 21 on top would give 28.
  lm().UpdateMultiplicator(3);
  lm().ClaimMultipliedCoins();
  EXPECT_EQ(lm().coins, 21);
  EXPECT_EQ(ui().endOfLevel().gainedCoins(), 21);
  EXPECT_EQ(store.GetInt("Coins"), 21);
}

TEST_F(LevelManagerTest, PlayClockArmsTheEndLevelInterstitialFromLevelTwo) {
  LoadGame();
  Frames(1);
  gm().Play();
  // Longer than the wait tested on level 2, so only the level number holds the ad back. These
  // seconds must not carry over either: without the return to 0 at completion, 14.5 more would arm
  // it.
  Seconds(20);
  EXPECT_FALSE(gm().shouldShootInter()) << "level number 1 never counts";
  CompleteLevel();
  EXPECT_EQ(lm().secondsElapsedInLevel(), 0);
  ResetAndLoad();
  gm().Play();
  Seconds(14.5f);
  EXPECT_FALSE(gm().shouldShootInter());
  Seconds(1);
  EXPECT_TRUE(gm().shouldShootInter());
}

TEST_F(LevelManagerTest, TheInstalledPacingDecidesWhenTheEndLevelInterstitialIsArmed) {
  InterstitialPacing pacing;
  pacing.adInterval = 5;
  pacing.adStartAtLvl = 1;
  // Named so that it lasts to the end of the test; an unnamed temporary would end with this
  // statement, before the game is loaded.
  const InterstitialPacing::Scope inForce(pacing);
  LoadGame();
  Frames(1);
  gm().Play();
  Seconds(4.5f);
  EXPECT_FALSE(gm().shouldShootInter());
  Seconds(1);
  EXPECT_TRUE(gm().shouldShootInter()) << "level number 1 counts once the pacing starts there";
}

TEST_F(LevelManagerTest, InLevelInterstitialsAreReportedWithTheirIndex) {
  InterstitialPacing pacing;
  pacing.interIngame = true;
  const InterstitialPacing::Scope inForce(pacing);
  store.SetInt("EventLevel", 2);
  LoadGame();
  Frames(1);
  gm().Play();
  // Long enough for two periods of 15 seconds. Each ad gives a Show and a Complete line with the
  // same index, and the index counts up from 0.
  Seconds(30.5f);
  std::vector<std::string> ads;
  for (auto& l : TraceOf("analytics")) {
    const std::string name = l.value("name", "");
    if (name.find("AdInter") != std::string::npos) ads.push_back(name + "=" + l["value"].dump());
  }
  EXPECT_EQ(ads,
            (std::vector<std::string>{
                "Level_0002:AdInter:Show:0:LevelTime=15", "Level_0002:AdInter:Complete:0:LevelTime=15",
                "Level_0002:AdInter:Show:1:LevelTime=30", "Level_0002:AdInter:Complete:1:LevelTime=30"}));
  EXPECT_FALSE(gm().shouldShootInter());
}

TEST_F(LevelManagerTest, SwitchingTheActiveListEmptiesTheOldOne) {
  LoadGame();
  Frames(1);
  LevelDesign& design = lm().levelDesign();
  design.UpdateABTestLevels(false);
  // Kept across the switch to show that the old list itself is emptied, not merely no longer
  // returned by levels().
  auto shortList = design.levels();
  design.UpdateABTestLevels(true);
  EXPECT_TRUE(shortList->empty());
  EXPECT_EQ(*design.levels(), (LevelDesign::List{"A", "B", "C"}));
}

TEST_F(LevelManagerTest, DebugLevelPickerJumpsThroughAReset) {
  LoadGame();
  Frames(1);
  // The picker counts from 1, so 0 and 9 fall outside A, B and C and change nothing, while 3 picks
  // C.
  lm().ChangeLevelDebug(0);
  lm().ChangeLevelDebug(9);
  Seconds(0.5f);
  EXPECT_EQ(lm().loadedTemplate(), "A");
  lm().ChangeLevelDebug(3);
  Seconds(0.5f);
  EXPECT_EQ(lm().loadedTemplate(), "C");
  EXPECT_EQ(store.Has("Level"), false) << "the picked level is not stored";
}

// A square is due when the distance from the start level divides by the interval, on either side
// of the start: with start 8 and interval 5, level 3 lies at -5 and counts. An interval of 0 needs
// its own path, since a remainder by 0 is undefined.
TEST_F(LevelManagerTest, SquareCrossPromotionAndRatingPromptComeAtTheirLevelNumbers) {
  struct Case {
    int32_t squareStart;
    int32_t squareInterval;
    std::vector<int32_t> squares;  // level numbers 1..18 at whose start the square shows
  } cases[] = {
      {2, 5, {2, 7, 12, 17}},  // the defaults
      {8, 5, {3, 8, 13, 18}},  // levels before the first one that fit the period count too
      {4, 0, {4}},             // no period: the first one only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("start " + std::to_string(c.squareStart) + ", every " + std::to_string(c.squareInterval));
    // Each case needs a fresh game. With the saved keys left in place, the next case would start
    // at level number 19, not 1.
    world.Clear();
    for (const std::string& key : store.Keys()) store.Delete(key);
    int seen = Brellow::BrellowSDK::CrossPromo().squareRequests();  // the cases before
    LoadGame(0);                                                    // an interval of 0: no bonus level ever
    lm().squareCrossPromoStartAtLevel = c.squareStart;
    lm().squareCrossePromoLevelInterval = c.squareInterval;
    Frames(1);
    std::vector<int32_t> squares;
    std::vector<int32_t> ratings;
    for (int32_t number = 1; number <= 18; ++number) {
      ASSERT_EQ(lm().eventLevel(), number);
      ASSERT_FALSE(lm().isBonusLevelActive());
      // The request count carries on from case to case, so a square shows as a rise above the last
      // count seen.
      if (Brellow::BrellowSDK::CrossPromo().squareRequests() > seen) squares.push_back(number);
      seen = Brellow::BrellowSDK::CrossPromo().squareRequests();
      {
        // The recorder lives only for this block: it hears the calls made during completion and is
        // gone before ui() closes the popup.
        RecordingScreens asked;
        CompleteLevel();
        if (!asked.CallsOf("ShowRatingPopup").empty()) ratings.push_back(number);
      }
      if (!ratings.empty() && ratings.back() == number) ui().CloseRatingPopup();
      ResetAndLoad();
    }
    EXPECT_EQ(squares, c.squares);
    EXPECT_EQ(ratings, std::vector<int32_t>{3}) << "the rating prompt opens after level 3 only";
    EXPECT_FALSE(store.Has("IsBonusLevelActive"));
  }
}

TEST_F(LevelManagerTest, PropsAreOutlinedFromThreeQuartersOfTheTarget) {
  WriteLevel("Q", {6, 6, 6, 6}, 100);  // a target of 4: three breaks are exactly 0.75
  WriteAsset("levels/Design", R"({"longLevels": ["Q"], "bonusLevels": []})");
  LoadGame();
  Frames(1);
  gm().Play();
  auto outlined = [this] {
    int n = 0;
    for (const auto& ref : lm().loadedLevel()->props()) {
      const engine::Outline* o = ref->object().GetComponent<engine::Outline>();
      n += o && o->enabled() && o->color == engine::Color{1, 0, 0, 1} ? 1 : 0;
    }
    return n;
  };
  Break(2);
  EXPECT_EQ(outlined(), 0) << "half of the target";
  Break(1);
  // The three broken props count too: props() still holds them, and the outline is switched on for
  // all four.
  EXPECT_EQ(outlined(), 4) << "exactly three quarters";
  EXPECT_EQ(gm().state, GameState::InGame);
}

TEST_F(LevelManagerTest, MaxFOVIsTheYawSpanSeenPlusTheCameraFieldOfView) {
  LoadGame();
  auto* camera = world.CreateObject("Camera")->AddComponent<engine::Camera>();
  camera->fieldOfView = 50;
  Frames(1);
  struct Step {
    float yaw;
    float maxFOV;
  } steps[] = {
      {10, 60},   // the span always includes straight ahead: 0..10
      {-15, 75},  // -15..10
      {5, 75},    // inside the span
      {40, 105},  // -15..40
  };
  // The steps build on each other, because the bounds only widen within a level: -15 after 10
  // gives 25 + 50 = 75, and 40 then gives 55 + 50 = 105.
  for (const Step& s : steps) {
    lm().SetMaxFOV(s.yaw);
    EXPECT_FLOAT_EQ(lm().maxFOV(), s.maxFOV) << "after " << s.yaw;
  }
  camera->fieldOfView = 70;
  lm().SetMaxFOV(0);
  EXPECT_FLOAT_EQ(lm().maxFOV(), 125) << "the camera's current field of view";
  CompleteLevel();
  ResetAndLoad();
  // It stays 0, without the camera's 70, until the next SetMaxFOV call, which gives 20 + 70 = 90.
  EXPECT_FLOAT_EQ(lm().maxFOV(), 0);
  lm().SetMaxFOV(-20);
  EXPECT_FLOAT_EQ(lm().maxFOV(), 90) << "both bounds start again at 0 each level";
}

TEST_F(LevelManagerTest, GameoverReportsTheLevelFailedAndUseCoinsPaysWithoutAReport) {
  store.SetInt("Coins", 50);
  LoadGame();
  Frames(1);
  gm().Play();
  gm().Gameover();
  struct Pay {
    int32_t amount;
    int32_t balance;
  } pays[] = {{20, 30}, {0, 30}, {30, 0}, {5, 0}};  // a payment past the balance leaves 0
  // The rows share one balance, starting at 50. UseCoins has to bring the store and the HUD along
  // with each change, so all three are compared after every payment.
  for (const Pay& p : pays) {
    lm().UseCoins(p.amount);
    EXPECT_EQ(lm().coins, p.balance) << "paying " << p.amount;
    EXPECT_EQ(store.GetInt("Coins"), p.balance);
    EXPECT_EQ(ui().hud().coins(), p.balance) << "the balance shown";
  }
  std::vector<std::string> got;
  for (auto& l : TraceOf("analytics")) {
    if (l["type"] == "progression")
      got.push_back(l["status"].get<std::string>() + ":" + l["level"].get<std::string>());
    else if (l["name"].get<std::string>().find("Money") != std::string::npos)
      got.push_back(l["name"]);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"start:Level_0001", "fail:Level_0001"}));
}

}  // namespace

// The props, the characters, the thrower and the game manager below ask the level manager through its
// ports: it is each of them while it lives, a second one turned away leaves them to it, and once it is
// gone none of them points at it.
TEST_F(LevelManagerTest, TheLevelManagerIsEveryLevelPortWhileItLives) {
  // Whether every level port is `pLevels` (nullptr: none is installed).
  auto portsAre = [](const LevelManager* pLevels) {
    // LevelManager is used here as four base types, so each comparison converts pLevels to that
    // base first. The conversion adjusts the address where needed and keeps nullptr null.
    return flow::LevelPort::CurrentOrNull() == pLevels && targets::BreakReports::CurrentOrNull() == pLevels &&
           characters::LevelPort::CurrentOrNull() == pLevels &&
           throwing::LevelPort::CurrentOrNull() == pLevels;
  };
  LoadGame();
  Frames(1);
  LevelManager* levels = &lm();
  EXPECT_TRUE(portsAre(levels));
  EXPECT_EQ(flow::GamePort::CurrentOrNull(), &gm()) << "the game manager is the game port";

  world.CreateObject("Second")->AddComponent<LevelManager>();
  Frames(1);
  EXPECT_EQ(LevelManager::instance(), levels);
  EXPECT_TRUE(portsAre(levels)) << "the one turned away leaves the ports to the first";

  // The pointer in levels dangles once this frame has run, so it is not used again, and a port
  // still holding it would dangle as well.
  world.Destroy(&levels->object());
  Frames(1);
  EXPECT_TRUE(portsAre(nullptr)) << "none points at the level manager once it is gone";
  EXPECT_EQ(flow::GamePort::CurrentOrNull(), &gm());
}
