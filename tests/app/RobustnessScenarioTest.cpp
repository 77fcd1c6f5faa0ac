// The game run as a player or a build runs it when something is off: broken design data, a check
// of the assets, a stop asked by a signal, no display.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "GameRun.h"
#include "engine/storage/SqliteStore.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(RUMPUS_SOURCE_DIR) / "assets";

/// A copy of the game's assets in `dir`/assets, for a test to break.
fs::path CopyAssets(const TempDir& dir) {
  fs::path copy = dir.path / "assets";
  fs::copy(kAssets, copy, fs::copy_options::recursive);
  return copy;
}

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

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
  const std::string& broken = list[1];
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
      {{},
       "no level to load: not one of the " + std::to_string(PlayedLevels().size()) +
           " levels of 'LevelDesign' can be loaded"},
      {{"layouts/Screens.json"}, "the game cannot start: its interface layout 'Screens' did not load"},
      {{"scenes/Game.json"}, "the game cannot start: its scene 'Game' did not load"},
  };
  for (const std::string& level : PlayedLevels()) cases[0].broken.push_back("templates/" + level + ".json");
  for (const Case& c : cases) {
    TempDir dir;
    const fs::path assets = CopyAssets(dir);
    for (const auto& file : c.broken)
      Write(assets / file, R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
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

// A key one string table has and another lacks shows English (or nothing) to some players, and a
// layout key the English table lacks shows the key itself: --check-assets reports each.
TEST(Robustness, CheckAssetsReportsAKeyThatOneStringTableLacks) {
  TempDir dir;
  const fs::path assets = CopyAssets(dir);
  json zh = json::parse(ReadText(assets / "strings/zh.json"));
  zh.erase("title.tapToPlay");
  zh["only.here"] = "只在这里";
  Write(assets / "strings/zh.json", zh.dump());
  std::string sheet = ReadText(assets / "layouts/ReviewSheet.json");
  const std::string key = "\"key\": \"review.submit\"";
  ASSERT_NE(sheet.find(key), std::string::npos);
  sheet.replace(sheet.find(key), key.size(), "\"key\": \"review.nowhere\"");
  Write(assets / "layouts/ReviewSheet.json", sheet);
  const GameRun run = RunRumpus("--check-assets " + assets.string(), dir, false);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(CountLines(run.stderrText, "strings/zh.json: title.tapToPlay: missing (strings/en.json has it)"),
            1)
      << run.stderrText;
  EXPECT_EQ(CountLines(run.stderrText, "strings/zh.json: only.here: not in strings/en.json"), 1)
      << run.stderrText;
  EXPECT_EQ(CountLines(run.stderrText, "layouts/ReviewSheet.json: no text 'review.nowhere'"), 1)
      << run.stderrText;
  EXPECT_EQ(Lines(run.stderrText).back().rfind("rumpus: 3 errors in 2 of the ", 0), 0u) << run.stderrText;
}

TEST(Robustness, CheckAssetsPassesTheGamesAssetsAndReportsEveryBrokenFile) {
  TempDir dir;
  const GameRun clean = RunRumpus("--check-assets", dir, false);
  EXPECT_EQ(clean.exitCode, 0) << clean.stderrText;
  EXPECT_EQ(clean.stderrText, "");
  ASSERT_EQ(Lines(clean.stdoutText).size(), 1u) << clean.stdoutText;
  EXPECT_EQ(clean.stdoutText.rfind("rumpus: no errors in ", 0), 0u) << clean.stdoutText;
  for (const char* kind : {"scene", "templates", "layout", "level list", "sounds", "materials", "textures",
                           "meshes", "animations", "animators", "configuration"}) {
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
  EXPECT_EQ(CountLines(broken.stderrText,
                       "templates/Levels/Study.json: Study:Level.breakPercentage: expected a number"),
            1)
      << broken.stderrText;
  EXPECT_EQ(CountLines(broken.stderrText, "materials/Glass.json: texture 'NoSuchTexture'"), 1)
      << broken.stderrText;
  EXPECT_EQ(lines.back().rfind("rumpus: 2 errors in 2 of the ", 0), 0u) << lines.back();

  // Something that is not an asset folder is no pass.
  const GameRun empty = RunRumpus("--check-assets " + (dir.path / "assets/config").string(), dir, false);
  EXPECT_EQ(empty.exitCode, 1) << empty.stdoutText;
}

// SIGTERM, and SIGHUP (the terminal closed), end the run between two frames as the game ends it.
TEST(Robustness, SigtermAndSighupEndTheRunCleanlyWithItsFinalLineAndTheStoreClosed) {
  for (const auto& [signal, name] : {std::pair{SIGTERM, "SIGTERM"}, std::pair{SIGHUP, "SIGHUP"}}) {
    SCOPED_TRACE(name);
    TempDir dir;
    const fs::path trace = dir.path / "trace.jsonl";
    BackgroundRun game;
    ASSERT_TRUE(game.Start({"--headless", "--data", dir.path.string(), "--bot", "--levels", "1000",
                            "--frames", "1000000000", "--trace", trace.string()},
                           (dir.path / "stderr.txt").string()));
    // Well into play (its first level is in and the analytics SDK has begun its session), the run is
    // asked to stop: the moment is read from the trace, so a slow build stops at the same point of play.
    BackgroundRun::WaitFor(trace, "\"kind\":\"level\"", 10);
    BackgroundRun::WaitFor(trace, "\"kind\":\"analytics\"", 30);
    EXPECT_EQ(game.Stop(signal), 128 + signal)
        << "ended by the loop, with the signal's exit code (not killed)";

    const auto lines = Lines(ReadText(trace));
    ASSERT_GE(lines.size(), 2u);
    const json fin = json::parse(lines.back());
    EXPECT_EQ(fin["kind"], "final");
    const json before = json::parse(lines[lines.size() - 2]);
    EXPECT_EQ(before["kind"], "log");
    EXPECT_EQ(before["text"].get<std::string>().rfind(std::string("stopped by ") + name + " after frame ", 0),
              0u)
        << before;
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
    // The analytics events of the run reached their file (the last ones when the game quit).
    size_t events = 0;
    for (const auto& f : fs::directory_iterator(dir.path / "analytics")) {
      if (f.path().extension() == ".jsonl") events += Lines(ReadText(f.path())).size();
    }
    EXPECT_GT(events, 0u);
  }
}

// A saved string that is not UTF-8 (a damaged or foreign save) leaves every trace line valid JSON: the
// final line shows it with U+FFFD for each bad byte.
TEST(Robustness, ASavedStringThatIsNotUtf8KeepsTheTraceValidJson) {
  TempDir dir;
  {
    auto store = engine::SqliteStore::Open(dir.path);
    ASSERT_TRUE(store);
    store->SetString("PlayerNote", "\xFF\xC3(ok");
  }
  const GameRun run = RunGame("--data " + dir.path.string() + " --frames 10", dir);  // each line parses
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const json* fin = run.Final();
  ASSERT_NE(fin, nullptr);
  EXPECT_EQ((*fin)["store"]["PlayerNote"], "\xEF\xBF\xBD\xEF\xBF\xBD(ok");
}

// What a run is given is checked before anything is written: a trace path that is the save (or
// another file that is not a trace), a bad ad profile or remote file ends the start with one line and
// leaves the data folder as it was; a trace that cannot be written ends the run with code 1.
TEST(Robustness, ATracePathOrInputThatCannotBeUsedLeavesTheSaveAndTheFolderAlone) {
  struct Case {
    const char* what;
    std::function<std::string(const TempDir&, const fs::path& data)> flags;  // after --data DATA
    int exitCode;
    const char* says;
    bool saveMadeFirst;  // a save with coins exists before the run
  } cases[] = {
      {"the trace is the save",
       [](const TempDir&, const fs::path& d) { return "--trace " + (d / "save.db").string(); }, 2,
       "it is the save file", true},
      {"the trace is the save before it exists",
       [](const TempDir&, const fs::path& d) { return "--trace " + (d / "save.db").string(); }, 2,
       "it is the save file", false},
      {"the trace is the save's log",
       [](const TempDir&, const fs::path& d) { return "--trace " + (d / "save.db-wal").string(); }, 2,
       "it is the save file's -wal", true},
      {"the trace is the lock file",
       [](const TempDir&, const fs::path& d) { return "--trace " + (d / "rumpus.lock").string(); }, 2,
       "it is the data folder's lock file", false},
      {"the trace is another file",
       [](const TempDir& t, const fs::path&) { return "--trace " + t.Write("notes.txt", "my notes\n"); }, 2,
       "the file exists and is not a trace", true},
      {"the trace is a folder",
       [](const TempDir& t, const fs::path&) { return "--trace " + t.path.string(); }, 2, "it is a folder",
       true},
      {"the remote file is a folder",
       [](const TempDir& t, const fs::path&) { return "--remote " + t.path.string(); }, 2, "flag --remote",
       false},
      {"the ad profile is refused",
       [](const TempDir& t, const fs::path&) {
         return "--ads " + t.Write("ads.json", R"({"initDelay": -1})");
       },
       1, "ad network profile", false},
      {"the ad profile is missing",
       [](const TempDir& t, const fs::path&) { return "--ads " + (t.path / "none.json").string(); }, 1,
       "cannot be read: no such file", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path data = dir.path / "data";
    if (c.saveMadeFirst) {
      auto store = engine::SqliteStore::Open(data);
      ASSERT_TRUE(store);
      store->SetInt("Coins", 777);
    }
    std::string before;
    if (c.saveMadeFirst) before = ReadText(data / "save.db");
    const std::string flags = c.flags(dir, data);
    const std::string notes = fs::exists(dir.path / "notes.txt") ? ReadText(dir.path / "notes.txt") : "";
    const GameRun run = RunRumpus("--headless --frames 5 --data " + data.string() + " " + flags, dir, false);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.stderrText;
    EXPECT_EQ(CountLines(run.stderrText, c.says), 1) << run.stderrText;
    if (c.saveMadeFirst) {
      EXPECT_EQ(ReadText(data / "save.db"), before) << "the save was touched";
      EXPECT_EQ(engine::SqliteStore::Open(data)->GetInt("Coins", 0), 777);
    } else {
      EXPECT_FALSE(fs::exists(data)) << "the data folder was made";
    }
    if (!notes.empty()) {
      EXPECT_EQ(ReadText(dir.path / "notes.txt"), notes);
    }
  }
  // An earlier trace is written again; a trace that cannot be written is said once, with code 1.
  TempDir dir;
  const std::string trace = dir.Write("trace.jsonl", "{\"t\":0,\"frame\":0,\"kind\":\"state\"}\n");
  EXPECT_EQ(RunRumpus("--headless --fresh --frames 5 --trace " + trace, dir, false).exitCode, 0);
  EXPECT_NE(ReadText(trace).find("\"kind\":\"final\""), std::string::npos);
  const GameRun full = RunRumpus("--headless --fresh --frames 5 --trace /dev/full", dir, false);
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_EQ(
      CountLines(full.stderrText, "the trace file '/dev/full' cannot be written: No space left on device"), 1)
      << full.stderrText;
}

TEST(Robustness, WithoutADisplayAPlainStartPlaysAShortDemoAndSavesNothing) {
  TempDir dir;
  // No display of any kind, and the user's folders in the test's own.
  const std::string env =
      "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR -u ALSOFT_DRIVERS XDG_DATA_HOME=" +
      (dir.path / "data").string() + " HOME=" + dir.path.string();
  const GameRun run = RunRumpus("--seed 3", dir, true, env);
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  // Nothing but the game's own lines: no library's noise, no error. The simulated network fails a
  // display now and then (3 %) and fills no banner now and then (5 %), which the game reports as
  // warnings of its own.
  for (const std::string& line : Lines(run.stderrText)) {
    EXPECT_TRUE(line == "[warning] the ad could not be displayed" ||
                line == "[warning] MediationManager: banner load failed: 204 No Fill")
        << "nothing but the game's own lines: " << line;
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
  const GameRun shot =
      RunRumpus("--fresh --frames 5 --screenshot " + (dir.path / "a.png").string(), dir, false, env);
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
