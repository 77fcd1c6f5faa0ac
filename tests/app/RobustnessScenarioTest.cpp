// The game run as a player or a build runs it when something is off: broken design data, a check
// of the assets, a stop asked by a signal, no display.
#include <gtest/gtest.h>

#include <sstream>

#include "GameRun.h"
#include "engine/storage/SqliteStore.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(RUMPUS_SOURCE_DIR) / "assets";

/// A copy of the game's assets in `dir`/assets, for a test to break.
fs::path CopyAssets(const TempDir& dir) {
  const fs::path copy = dir.path / "assets";
  fs::copy(kAssets, copy, fs::copy_options::recursive);
  return copy;
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

/// The normal levels the game plays, in order (the long list, which the start-up chooses).
std::vector<std::string> PlayedLevels() {
  std::ifstream in(kAssets / "levels/LevelDesign.json");
  return json::parse(in)["longLevels"].get<std::vector<std::string>>();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

int CountLines(const std::string& text, const std::string& fragment) {
  int n = 0;
  for (const auto& line : Lines(text)) n += line.find(fragment) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace

TEST(Robustness, ABrokenLevelTemplateIsSkippedAndTheOtherLevelsPlay) {
  TempDir dir;
  const fs::path assets = CopyAssets(dir);
  const std::vector<std::string> list = PlayedLevels();
  ASSERT_GE(list.size(), 2u);
  const std::string broken = list[1];
  Write(assets / ("templates/" + broken + ".json"), R"({"name": "Broken", "components": [)");
  const int levels = static_cast<int>(list.size());  // once round the list and on
  const GameRun run = RunGame("--fresh --assets " + assets.string() + " --seed 3 --bot --levels " +
                                  std::to_string(levels) + " --frames 400000",
                              dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  int completed = 0;
  for (auto& s : run.Kind("state")) completed += s["state"] == "LevelComplete" ? 1 : 0;
  EXPECT_EQ(completed, levels);
  // The levels come in list order with the broken one left out, round the list; the level number
  // counts the levels played. (A bonus level every few levels comes between them.)
  std::vector<std::string> expected;
  for (size_t i = 0; expected.size() < 3; i = (i + 1) % list.size()) {
    if (list[i] != broken) expected.push_back(list[i]);
  }
  std::vector<std::string> templates;
  std::vector<int> numbers;
  for (auto& l : run.Kind("level")) {
    if (l["bonus"].get<bool>()) continue;
    templates.push_back(l["template"]);
    numbers.push_back(l["eventLevel"]);
  }
  ASSERT_GE(templates.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(templates.begin(), templates.begin() + 3), expected);
  EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.begin() + 3), (std::vector<int>{1, 2, 3}));
  // One error line per skip, naming the file: the list came past the broken level once.
  const std::string line = "level '" + broken + "' skipped: templates/" + broken + ".json: malformed JSON";
  EXPECT_EQ(CountLines(run.stderrText, line), 1) << run.stderrText;
}

TEST(Robustness, BrokenDataTheGameCannotDoWithoutEndsTheRunWithExitCodeOne) {
  struct Case {
    std::vector<std::string> broken;
    std::string expected;
  } cases[] = {
      {{}, "no level to load: not one of the " + std::to_string(PlayedLevels().size()) +
               " levels of 'LevelDesign' can be loaded"},
      {{"layouts/Screens.json"}, "the game cannot start: its interface layout 'Screens' did not load"},
      {{"scenes/Game.json"}, "the game cannot start: its scene 'Game' did not load"},
  };
  for (const std::string& level : PlayedLevels()) cases[0].broken.push_back("templates/" + level + ".json");
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path assets = CopyAssets(dir);
    for (const auto& file : c.broken) Write(assets / file, R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    // A frame cap far away: the run must end by itself, not spin until it.
    const GameRun run = RunGame("--fresh --assets " + assets.string() + " --bot --frames 100000", dir);
    EXPECT_EQ(run.exitCode, 1) << c.expected << "\n" << run.stderrText;
    EXPECT_EQ(CountLines(run.stderrText, c.expected), 1) << run.stderrText;
    // The loaders' own lines name the broken file.
    EXPECT_NE(run.stderrText.find(c.broken.front()), std::string::npos) << run.stderrText;
    if (const json* fin = run.Final()) {
      EXPECT_LE((*fin)["frame"].get<int>(), 1);
    }
  }
}

TEST(Robustness, CheckAssetsPassesTheGamesAssetsAndReportsEveryBrokenFile) {
  TempDir dir;
  const GameRun clean = RunRumpus("--check-assets", dir, false);
  EXPECT_EQ(clean.exitCode, 0) << clean.stderrText;
  EXPECT_EQ(clean.stderrText, "");
  ASSERT_EQ(Lines(clean.stdoutText).size(), 1u) << clean.stdoutText;
  EXPECT_EQ(clean.stdoutText.rfind("rumpus: no errors in ", 0), 0u) << clean.stdoutText;
  for (const char* kind : {"scene", "templates", "layout", "level list", "sounds", "materials", "textures", "meshes",
                           "animations", "animators", "configuration"}) {
    EXPECT_NE(clean.stdoutText.find(kind), std::string::npos) << kind << " in " << clean.stdoutText;
  }

  const fs::path assets = CopyAssets(dir);
  Write(assets / "templates/Levels/Study.json",
        R"({"name": "Study", "components": [{"type": "Level", "breakPercentage": "most"}], "children": []})");
  Write(assets / "materials/Glass.json", R"({"shader": "Lit", "properties": {"_MainTex": "NoSuchTexture"}})");
  const GameRun broken = RunRumpus("--check-assets " + assets.string(), dir, false);
  EXPECT_EQ(broken.exitCode, 1);
  EXPECT_EQ(broken.stdoutText, "");
  const auto lines = Lines(broken.stderrText);
  ASSERT_EQ(lines.size(), 3u) << broken.stderrText;
  EXPECT_EQ(CountLines(broken.stderrText, "templates/Levels/Study.json: Study:Level.breakPercentage: expected a number"), 1)
      << broken.stderrText;
  EXPECT_EQ(CountLines(broken.stderrText, "materials/Glass.json: texture 'NoSuchTexture'"), 1) << broken.stderrText;
  EXPECT_EQ(lines.back().rfind("rumpus: 2 errors in 2 of the ", 0), 0u) << lines.back();

  // Something that is not an asset folder is no pass.
  const GameRun empty = RunRumpus("--check-assets " + (dir.path / "assets/config").string(), dir, false);
  EXPECT_EQ(empty.exitCode, 1) << empty.stdoutText;
}

TEST(Robustness, SigtermEndsTheRunCleanlyWithItsFinalLineAndTheStoreClosed) {
  TempDir dir;
  const fs::path trace = dir.path / "trace.jsonl";
  BackgroundRun game;
  ASSERT_TRUE(game.Start({"--headless", "--data", dir.path.string(), "--bot", "--levels", "1000", "--frames", "1000000000",
                          "--trace", trace.string()},
                         (dir.path / "stderr.txt").string()));
  // Well into play (its first level is in), the run is asked to stop.
  BackgroundRun::WaitFor(trace, "\"kind\":\"level\"", 10);
  EXPECT_EQ(game.Stop(SIGTERM), 128 + SIGTERM) << "ended by the loop, with the signal's exit code (not killed)";

  const auto lines = Lines(ReadText(trace));
  ASSERT_GE(lines.size(), 2u);
  const json fin = json::parse(lines.back());
  EXPECT_EQ(fin["kind"], "final");
  const json before = json::parse(lines[lines.size() - 2]);
  EXPECT_EQ(before["kind"], "log");
  EXPECT_EQ(before["text"].get<std::string>().rfind("stopped by SIGTERM after frame ", 0), 0u) << before;
  // The store was closed (its write-ahead log folded back in) and holds what the final line says.
  EXPECT_FALSE(fs::exists(dir.path / "save.db-wal"));
  auto store = engine::SqliteStore::Open(dir.path);
  ASSERT_TRUE(store);
  for (auto& [key, value] : fin["store"].items()) {
    if (value.is_number()) {
      EXPECT_EQ(store->GetInt(key, -12345), value.get<int>()) << key;
    } else {
      EXPECT_EQ(store->GetString(key, "?"), value.get<std::string>()) << key;
    }
  }
}

TEST(Robustness, WithoutADisplayAPlainStartPlaysAShortDemoAndSavesNothing) {
  TempDir dir;
  // No display of any kind, and the user's folders in the test's own.
  const std::string env = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR -u ALSOFT_DRIVERS XDG_DATA_HOME=" +
                          (dir.path / "data").string() + " HOME=" + dir.path.string();
  const GameRun run = RunRumpus("--seed 3", dir, true, env);
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  // Nothing but the game's own lines: no library's noise, no error. The simulated network fails a
  // display now and then (3 %), which the game reports as a warning of its own.
  for (const std::string& line : Lines(run.stderrText)) {
    EXPECT_EQ(line, "[warning] the ad could not be displayed") << "nothing but the game's own lines";
  }
  const auto lines = Lines(run.stdoutText);
  ASSERT_EQ(lines.size(), 5u) << run.stdoutText;
  EXPECT_EQ(lines[0].rfind("rumpus: no display: ", 0), 0u) << lines[0];
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(lines[i].rfind("level " + std::to_string(i) + " complete (Levels/", 0), 0u) << lines[i];
  }
  EXPECT_NE(lines[4].find("to play in a window"), std::string::npos) << lines[4];
  ASSERT_NE(run.Final(), nullptr);
  EXPECT_EQ((*run.Final())["eventLevel"], 4);
  EXPECT_FALSE(fs::exists(dir.path / "data")) << "the demo keeps nothing";
  EXPECT_FALSE(fs::exists(dir.path / ".local"));

  // A screenshot cannot be taken without a window: that is an error, not a silent headless run.
  const GameRun shot = RunRumpus("--fresh --frames 5 --screenshot " + (dir.path / "a.png").string(), dir, false, env);
  EXPECT_EQ(shot.exitCode, 1);
  EXPECT_NE(shot.stderrText.find("no window could be opened"), std::string::npos) << shot.stderrText;
}

TEST(Robustness, VersionAndHelpAnswerAndExitZero) {
  TempDir dir;
  const GameRun version = RunRumpus("--version", dir, false);
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.stdoutText, std::string("rumpus ") + RUMPUS_PROJECT_VERSION + "\n");
  const GameRun help = RunRumpus("--help", dir, false);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.stdoutText.find("--check-assets [DIR]"), std::string::npos);
}
