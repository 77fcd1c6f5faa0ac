// The real game, run headless as a player would run it, checked through its trace.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>

#include <sqlite3.h>

#include "GameRun.h"
#include "engine/storage/SqliteStore.h"

using nlohmann::json;

namespace {

// Half to even, as the level pays: 2.5 -> 2, 3.5 -> 4.
int RoundHalfEven(double v) {
  const double f = std::floor(v);
  const double d = v - f;
  if (d > 0.5 || (d == 0.5 && std::fmod(f, 2.0) != 0)) return static_cast<int>(f) + 1;
  return static_cast<int>(f);
}

bool IsLevelKey(const std::string& key) {
  return key == "Level" || key == "EventLevel" || key == "Coins" || key == "BonusLevel" ||
         key == "IsBonusLevelActive";
}

std::vector<std::string> States(const GameRun& run) {
  std::vector<std::string> out;
  for (auto& l : run.Kind("state")) out.push_back(l["state"]);
  return out;
}

}  // namespace

TEST(Scenario, BotPlaysThreeLevelsFromAFreshStore) {
  TempDir dir;
  // No ad fills: the coins are the levels' own (the claim's multiplied coins are the ads scenarios').
  const std::string ads = dir.Write("noFill.json", R"({"viewer": "noFill", "networks": [{"name": "N"}]})");
  const GameRun run = RunGame("--fresh --seed 3 --bot --levels 3 --frames 60000 --ads " + ads, dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  // Title -> InGame -> LevelComplete -> Title, three times.
  const std::vector<std::string> expected = {"Title",         "InGame",        "LevelComplete", "Title",
                                             "InGame",        "LevelComplete", "Title",         "InGame",
                                             "LevelComplete", "Title"};
  EXPECT_EQ(States(run), expected);

  // Each completion stores the next level index, then the level number, then the coins (the bot's
  // payments in the shops between levels, which lower the balance, are left out).
  std::vector<std::string> writes;
  int balance = 0;
  for (auto& s : run.Kind("store")) {
    if (!IsLevelKey(s["key"])) continue;
    if (s["key"] == "Coins") {
      const int value = s["value"].get<int>();
      const bool payment = value < balance;
      balance = value;
      if (payment) continue;
    }
    writes.push_back(s["key"].get<std::string>() + "=" + s["value"].dump());
  }
  const std::vector<std::string> order = {"Level=1", "EventLevel=2", writes.size() > 2 ? writes[2] : "",
                                          "Level=2", "EventLevel=3", writes.size() > 5 ? writes[5] : "",
                                          "Level=3", "EventLevel=4", writes.size() > 8 ? writes[8] : ""};
  EXPECT_EQ(writes, order);

  // Coins per level: the sum over its props of hit points / 6, rounded half to even.
  const auto levels = run.Kind("level");
  ASSERT_GE(levels.size(), 4u);
  int paid = 0;
  const auto stores = run.Kind("store");
  int previous = 0;
  std::vector<int> gains;
  int spent = 0;
  for (auto& s : stores) {
    if (s["key"] == "Coins") {
      const int gain = s["value"].get<int>() - previous;
      if (gain > 0)
        gains.push_back(gain);
      else
        spent -= gain;
      previous = s["value"].get<int>();
    }
  }
  ASSERT_EQ(gains.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    int expectedCoins = 0;
    for (auto& p : levels[i]["props"]) expectedCoins += RoundHalfEven(p["hp"].get<double>() / 6.0);
    EXPECT_EQ(levels[i]["coins"].get<int>(), expectedCoins) << "level " << i;
    EXPECT_EQ(gains[i], expectedCoins) << "level " << i;
    paid += expectedCoins;
  }
  const json* fin = run.Final();
  ASSERT_NE(fin, nullptr);
  EXPECT_EQ((*fin)["coins"].get<int>(), paid - spent);
  EXPECT_EQ((*fin)["eventLevel"].get<int>(), 4);
  EXPECT_EQ((*fin)["state"], "Title");

  // The next level comes in at the end of the reset's frame, after the old one has left the scene,
  // and before the title of the next level is entered.
  int resets = 0;
  for (size_t i = 0; i < run.lines.size(); ++i) {
    const json& e = run.lines[i];
    if (e["kind"] != "event" || e["name"] != "onReset") continue;
    ++resets;
    size_t next = i + 1;
    while (next < run.lines.size() && run.lines[next]["kind"] != "level") ++next;
    ASSERT_LT(next, run.lines.size()) << "no level loaded after the reset at frame " << e["frame"];
    EXPECT_EQ(run.lines[next]["frame"], e["frame"]);
  }
  EXPECT_EQ(resets, 3);

  // Progress steps: each reported once per level, in order, with the counts of that moment.
  std::map<std::string, int> stepNames;
  for (auto& a : run.Kind("analytics")) {
    if (a["type"] != "design") continue;
    const std::string name = a["name"];
    if (name.find("PlayerPerf:ThrownObjects:Step_") != std::string::npos) ++stepNames[name];
  }
  EXPECT_EQ(stepNames["Level_0001:PlayerPerf:ThrownObjects:Step_1"], 1);
  EXPECT_GE(run.Kind("throw").size(), 3u);
  EXPECT_GE(run.Kind("break").size(), 3u);
}

TEST(Scenario, TheOnScreenJoystickTurnsThePlayerEachWay) {
  // Where the play area's layout puts the joystick (its lower-left corner), in viewport units of the
  // default 540 x 1170 screen (the canvas is 1080 units wide).
  const nlohmann::json area = ReadAsset("templates/UI/PlayArea.json");
  nlohmann::json rect;
  for (const auto& child : area["children"]) {
    for (const auto& inner : child.value("children", nlohmann::json::array())) {
      if (inner.value("name", "") == "Joystick") rect = inner["components"][0];
    }
  }
  ASSERT_FALSE(rect.is_null()) << "the play area has a joystick";
  const double scale = 540.0 / 1080.0;
  const double x = rect["anchoredPosition"][0].get<double>() * scale / 540.0;  // anchored at the left edge
  // The banner, asked for five seconds after start, takes its strip at the bottom of the safe area.
  const double banner = ReadAsset("config/BrellowConstants.json")["BannerHeight"].get<double>();
  const double y = (rect["anchoredPosition"][1].get<double>() + banner) * scale / 1170.0;
  const double radius = rect["sizeDelta"][0].get<double>() / 2 * scale / 540.0;
  // A throw straight ahead (the tap that starts play), then the stick pushed past its rim to the
  // right, held, a throw; then to the left, a throw.
  const nlohmann::json script =
      nlohmann::json::array({{{"wait", 6.0}},
                             {{"tap", {0.5, 0.5}}},
                             {{"wait", 1.0}},
                             {{"drag", {{"from", {x, y}}, {"to", {x + 2 * radius, y}}, {"seconds", 0.3}}}},
                             {{"wait", 2.0}},
                             {{"tap", {0.5, 0.5}}},
                             {{"wait", 1.0}},
                             {{"drag", {{"from", {x, y}}, {"to", {x - 0.5 * radius, y}}, {"seconds", 0.3}}}},
                             {{"wait", 2.0}},
                             {{"tap", {0.5, 0.5}}},
                             {{"wait", 0.5}}});
  TempDir dir;
  const std::string file = dir.Write("stick.json", script.dump());
  const GameRun run = RunGame("--fresh --seed 2 --script " + file, dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto throws = run.Kind("throw");
  ASSERT_EQ(throws.size(), 3u);
  const double maxAngle =
      ReadAsset("templates/Player.json")["components"][0]["maxHorizontalAngle"].get<double>();
  EXPECT_NEAR(throws[0]["yaw"].get<double>(), 0.0, 0.01) << "straight ahead before the stick is touched";
  EXPECT_NEAR(throws[1]["yaw"].get<double>(), maxAngle, 0.5) << "full right: the largest yaw";
  EXPECT_NEAR(throws[2]["yaw"].get<double>(), -0.5 * maxAngle, 0.5) << "half left";
}

TEST(Scenario, TheSameSeedGivesTheSameRun) {
  TempDir a, b;
  const GameRun first = RunGame("--fresh --seed 11 --bot --levels 1 --frames 30000", a);
  const GameRun second = RunGame("--fresh --seed 11 --bot --levels 1 --frames 30000", b);
  ASSERT_EQ(first.exitCode, 0);
  ASSERT_EQ(first.lines.size(), second.lines.size());
  for (size_t i = 0; i < first.lines.size(); ++i) EXPECT_EQ(first.lines[i], second.lines[i]) << "line " << i;
}

TEST(Scenario, BonusLevelFollowsLevelFiveAndCountsAsLevelFive) {
  TempDir dir;
  {
    // A player who has finished four levels.
    auto store = engine::SqliteStore::Open(dir.path);
    ASSERT_TRUE(store);
    store->SetInt("Level", 1);
    store->SetInt("EventLevel", 5);
  }
  const GameRun run =
      RunGame("--data " + dir.path.string() + " --seed 5 --bot --levels 2 --frames 60000", dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto levels = run.Kind("level");
  ASSERT_GE(levels.size(), 3u);
  EXPECT_EQ(levels[0]["eventLevel"], 5);
  EXPECT_EQ(levels[0]["bonus"], false);
  EXPECT_EQ(levels[1]["eventLevel"], 5);  // the bonus level is shown as level 5
  EXPECT_EQ(levels[1]["bonus"], true);
  EXPECT_EQ(levels[2]["eventLevel"], 6);
  EXPECT_EQ(levels[2]["bonus"], false);
  std::vector<std::string> writes;
  for (auto& s : run.Kind("store")) {
    if (IsLevelKey(s["key"])) writes.push_back(s["key"].get<std::string>() + "=" + s["value"].dump());
  }
  ASSERT_GE(writes.size(), 7u);
  EXPECT_EQ(writes[0], "IsBonusLevelActive=1");
  EXPECT_EQ(writes[1].rfind("Coins=", 0), 0u);
  EXPECT_EQ(writes[2], "BonusLevel=1");
  EXPECT_EQ(writes[3], "IsBonusLevelActive=0");
  EXPECT_EQ(writes[4], "Level=2");
  EXPECT_EQ(writes[5], "EventLevel=6");
  EXPECT_EQ(writes[6].rfind("Coins=", 0), 0u);
  // Progress survives: a second run starts where the first ended.
  const GameRun again = RunGame("--data " + dir.path.string() + " --frames 5", dir);
  ASSERT_FALSE(again.Kind("level").empty());
  EXPECT_EQ(again.Kind("level")[0]["eventLevel"], 6);
}

TEST(Scenario, ASaveOfValuesThatCannotBeRightStartsSoundAndSaysSoOncePerKey) {
  TempDir dir;
  {
    auto store = engine::SqliteStore::Open(dir.path);
    ASSERT_TRUE(store);
    for (const auto& [key, value] : std::vector<std::pair<const char*, int32_t>>{{"Level", -1},
                                                                                 {"EventLevel", 0},
                                                                                 {"BonusLevel", -2},
                                                                                 {"IsBonusLevelActive", 3},
                                                                                 {"Coins", -50},
                                                                                 {"Mute", 4},
                                                                                 {"lvlABTEST", 9},
                                                                                 {"ProjectilePrice", -1},
                                                                                 {"CharacterPrice", -1},
                                                                                 {"AppVersion", 7}}) {
      store->SetInt(key, value);
    }
    store->SetString("Haptics", "on");
    store->SetString("SavedProjectiles", "Bogus:0");
    store->SetString("SavedCharacters", "Nobody");
  }
  // And one row no writer of ours makes, which costs only itself.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path / "save.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO kv VALUES('Odd', 7, NULL, NULL)", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  const GameRun run =
      RunGame("--data " + dir.path.string() + " --seed 5 --bot --levels 1 --frames 30000", dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::map<std::string, int> lines;
  int oddRow = 0;
  for (auto& l : run.Kind("log")) {
    const std::string text = l["text"];
    if (text.rfind("Saved \"", 0) == 0) ++lines[text.substr(7, text.find('"', 7) - 7)];
    if (text.find("entry 'Odd' has an unknown kind 7") != std::string::npos) ++oddRow;
  }
  for (const char* key :
       {"Level", "EventLevel", "BonusLevel", "IsBonusLevelActive", "Coins", "Mute", "Haptics", "lvlABTEST",
        "SavedProjectiles", "ProjectilePrice", "SavedCharacters", "CharacterPrice", "AppVersion"}) {
    EXPECT_EQ(lines[key], 1) << key;
    lines.erase(key);
  }
  EXPECT_TRUE(lines.empty()) << lines.begin()->first;
  EXPECT_EQ(oddRow, 1);

  // The run starts at the first level with no coins, plays it, and keeps the file.
  const auto levels = run.Kind("level");
  ASSERT_GE(levels.size(), 2u);
  EXPECT_EQ(levels[0]["eventLevel"], 1);
  EXPECT_EQ(levels[0]["bonus"], false);
  EXPECT_EQ(levels[1]["eventLevel"], 2);
  const json* fin = run.Final();
  ASSERT_NE(fin, nullptr);
  EXPECT_EQ((*fin)["coins"], levels[0]["coins"]);
  EXPECT_EQ((*fin)["store"]["Level"], 1);
  for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
    EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
  }
}

// Every level of the level lists comes into the real game, and pays the sum over its props of hit
// points / 6, each rounded half to even: the normal ones one after the other (a debug call resets to
// each), the bonus ones each from a save that has it armed.
TEST(Scenario, EveryLevelLoadsInTheGameAndPaysWhatItsPropsAreWorth) {
  std::ifstream in(std::string(RUMPUS_SOURCE_DIR) + "/assets/levels/LevelDesign.json");
  const json design = json::parse(in, nullptr, false);
  ASSERT_TRUE(design.is_object());
  const auto normal = design["longLevels"].get<std::vector<std::string>>();
  const auto bonus = design["bonusLevels"].get<std::vector<std::string>>();
  ASSERT_GE(normal.size(), 30u);
  ASSERT_GE(bonus.size(), 6u);
  std::vector<json> loads;
  auto checkRun = [&](const GameRun& run) {
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    for (auto& l : run.Kind("log")) EXPECT_NE(l["level"], "error") << l["text"];
    for (auto& l : run.Kind("level")) loads.push_back(l);
  };
  TempDir dir;
  json script = json::array({{{"wait", 0.3}}});
  for (size_t i = 1; i <= normal.size(); ++i) {
    script.push_back({{"call", "LevelManager.ChangeLevelDebug"}, {"args", {i}}});
    script.push_back({{"wait", 1.0}});  // the reset fades to black before the level changes
  }
  checkRun(RunGame("--fresh --script " + dir.Write("levels.json", script.dump()), dir));
  for (size_t k = 0; k < bonus.size(); ++k) {
    TempDir data;
    {
      auto store = engine::SqliteStore::Open(data.path);
      ASSERT_TRUE(store);
      store->SetInt("IsBonusLevelActive", 1);
      store->SetInt("BonusLevel", static_cast<int32_t>(k));
    }
    checkRun(RunGame("--data " + data.path.string() + " --frames 3", data));
  }
  std::vector<std::string> expected(normal.begin(), normal.end());
  expected.insert(expected.begin(), normal[0]);  // the first level is in before the first call
  expected.insert(expected.end(), bonus.begin(), bonus.end());
  std::vector<std::string> seen;
  for (const json& l : loads) {
    seen.push_back(l["template"]);
    int coins = 0;
    for (auto& p : l["props"]) {
      EXPECT_TRUE(p["isInLevel"].get<bool>());
      coins += RoundHalfEven(p["hp"].get<double>() / 6.0);
    }
    EXPECT_EQ(l["coins"].get<int>(), coins) << l["template"];
    EXPECT_GE(l["props"].size(), 8u) << l["template"];
  }
  EXPECT_EQ(seen, expected);
}

TEST(Scenario, BadFlagsAndScriptsExitWithTwoAndWriteNothing) {
  TempDir dir;
  struct Case {
    std::string args;
    std::string expected;
  } cases[] = {
      {"--levels zero", "flag --levels"},
      {"--wobble", "unknown flag --wobble"},
      {"--script " + dir.Write("bad.json", R"([{"wait": 1}, {"tap": [3, 3]}])"), "script step 2 (tap)"},
      {"--script " + (dir.path / "missing.json").string(), "flag --script"},
      {"--lang xx", "flag --lang: no texts for 'xx'"},
      {"--lang ../../etc", "flag --lang: '../../etc' is not a language code"},
      {"--script " + dir.Write("lang.json", R"({"lang": "xx", "steps": []})"),
       "script: lang: no texts for 'xx'"},
      {"--script " + dir.Write("frames.json", R"({"frames": 0, "steps": []})"), "script: frames"},
  };
  for (auto& c : cases) {
    const GameRun run = RunGame("--data " + dir.path.string() + " " + c.args, dir);
    EXPECT_EQ(run.exitCode, 2) << c.args;
    EXPECT_NE(run.stderrText.find(c.expected), std::string::npos) << run.stderrText;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "save.db")) << c.args;
    EXPECT_TRUE(run.lines.empty()) << c.args;
  }
}
