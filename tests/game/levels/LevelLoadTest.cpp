// Levels that cannot be loaded: a broken or foreign template is skipped with one line naming its file,
// a bonus level gives way to the next one or to the normal level, and a design with nothing to load
// says the game cannot go on.
#include <string>

#include "engine/core/Log.h"
#include "tests/game/levels/LevelManagerFixture.h"

namespace {

TEST_F(LevelManagerTest, ALevelThatCannotBeLoadedIsSkippedWithOneLineNamingItsFile) {
  WriteAsset("templates/B", R"({"name": "B", "components": [{"type": "Level", )");
  WriteAsset("templates/C", R"({"name": "C"})");
  store.SetInt("Level", 1);
  store.SetInt("EventLevel", 2);
  engine::LogCapture log;
  LoadGame();
  Frames(1);
  // B is malformed and C is no level: the list comes round to A, which is stored as the level.
  EXPECT_EQ(lm().loadedTemplate(), "A");
  EXPECT_EQ(store.GetInt("Level", -1), 0);
  EXPECT_EQ(lm().eventLevel(), 2) << "the level number does not count skipped levels";
  EXPECT_FALSE(lm().noPlayableLevel());
  EXPECT_EQ(log.Count("skipped"), 2);
  EXPECT_EQ(log.Count("level 'B' skipped: templates/B.json: malformed JSON"), 1);
  EXPECT_EQ(log.Count("level 'C' skipped: templates/C.json: has no Level component"), 1);
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
  // The game goes on: after A the same two are passed over again.
  CompleteLevel();
  log.Clear();
  ResetAndLoad();
  EXPECT_EQ(lm().loadedTemplate(), "A");
  EXPECT_EQ(log.Count("skipped"), 2);
  EXPECT_EQ(gm().state, GameState::Title);
}

TEST_F(LevelManagerTest, ABonusLevelThatCannotBeLoadedGivesWayToTheNextBonusLevel) {
  WriteAsset("templates/Bonus1", "[]");
  store.SetInt("IsBonusLevelActive", 1);
  LoadGame();
  Frames(1);
  EXPECT_EQ(lm().loadedTemplate(), "Bonus2");
  EXPECT_EQ(store.GetInt("BonusLevel", -1), 1);
  EXPECT_TRUE(lm().isBonusLevelActive());
}

TEST_F(LevelManagerTest, WithNoBonusLevelToLoadTheNormalLevelIsPlayedAsTheBonusLevel) {
  WriteAsset("templates/Bonus1", "[]");
  WriteAsset("templates/Bonus2", "[]");
  store.SetInt("Level", 1);
  store.SetInt("IsBonusLevelActive", 1);
  LoadGame();
  Frames(1);
  // The same as a design without bonus levels.
  EXPECT_EQ(lm().loadedTemplate(), "B");
  EXPECT_FALSE(store.Has("BonusLevel"));
  EXPECT_FALSE(lm().noPlayableLevel());
}

TEST_F(LevelManagerTest, ABonusLevelDueInADesignWithoutBonusLevelsIsSaidOnce) {
  WriteAsset("levels/Design", R"({"longLevels": ["A", "B", "C"], "bonusLevels": []})");
  engine::LogCapture log;
  LoadGame(1);  // every level is followed by a bonus level
  Frames(1);
  for (int i = 0; i < 4; ++i) {
    CompleteLevel();
    ResetAndLoad();
  }
  EXPECT_EQ(log.Count("a bonus level is due but 'Design' has no bonus levels"), 1);
  EXPECT_EQ(lm().eventLevel(), 3) << "two normal levels, each followed by one played as the bonus level";
  EXPECT_FALSE(lm().isBonusLevelActive());
  EXPECT_FALSE(lm().noPlayableLevel());
}

TEST_F(LevelManagerTest, WhenNoLevelCanBeLoadedTheGameSaysItCannotGoOn) {
  struct Case {
    const char* design;
    bool breakTemplates;
    const char* expected;
  } cases[] = {
      {"Design", true, "no level to load: not one of the 3 levels of 'Design' can be loaded"},
      {"Empty", false, "no level to load: the level list of 'Empty' is empty"},
  };
  WriteAsset("levels/Empty", R"({"longLevels": []})");
  for (const Case& c : cases) {
    if (c.breakTemplates) {
      for (const char* name : {"A", "B", "C"}) WriteAsset(std::string("templates/") + name, "{");
    }
    engine::LogCapture log;
    world.Clear();
    const std::string scene =
        std::string(R"({"objects": [{"name": "Game", "components": [{"type": "GameManager"}]},
      {"name": "Levels", "components": [{"type": "LevelManager", "levelDesign": ")") +
        c.design + R"("}]}]})";
    ASSERT_NE(world.LoadSceneFromText("Game", scene, false), nullptr);
    Frames(1);
    EXPECT_TRUE(lm().noPlayableLevel()) << c.design;
    EXPECT_EQ(lm().loadedLevel(), nullptr);
    EXPECT_EQ(log.Count(c.expected), 1) << c.design;
  }
}

}  // namespace
