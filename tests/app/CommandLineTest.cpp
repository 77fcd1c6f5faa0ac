#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "app/CommandLine.h"
#include "app/Script.h"

namespace {
// A folder that exists wherever the tests run (flags that take a folder check it).
const std::string kDir = std::filesystem::temp_directory_path().string();
}  // namespace

TEST(CommandLine, GoodFlags) {
  struct Case {
    std::vector<std::string> args;
    std::function<bool(const CommandLine&)> holds;
    const char* what;
  } cases[] = {
      {{"--headless", "--fresh", "--seed", "7", "--bot", "--levels", "3", "--frames", "600", "--trace", "t.jsonl",
        "--size", "720x1280", "--assets", kDir},
       [](const CommandLine& c) {
         return c.headless && c.fresh && c.bot && c.seed == 7 && c.seedGiven && c.levels == 3 && c.frames == 600 &&
                c.traceFile == "t.jsonl" && c.width == 720 && c.height == 1280 && c.assetsDir == kDir;
       },
       "every flag with its value"},
      {{}, [](const CommandLine& c) { return !c.headless && c.seed == 1 && !c.seedGiven && c.levels == 1 && c.frames == -1 && c.width == 540 && c.height == 1170; },
       "the defaults"},
      {{"--frames=30", "--seed=0", "--data=" + kDir}, [](const CommandLine& c) { return c.frames == 30 && c.seed == 0 && c.dataDir == kDir; },
       "--flag=value"},
      {{"--data", kDir + "/not-yet-there"}, [](const CommandLine& c) { return c.dataDir == kDir + "/not-yet-there"; },
       "a data folder that does not exist yet (it is made)"},
      {{"--frames", "5", "--screenshot", "a.png"}, [](const CommandLine& c) { return c.screenshotFile == "a.png"; },
       "a screenshot in a window"},
      {{"--bot", "--script", "s.json"}, [](const CommandLine& c) { return c.bot && c.scriptFile == "s.json"; },
       "a script beside the bot"},
      {{"--check-assets"}, [](const CommandLine& c) { return c.checkAssets && c.assetsDir.empty(); },
       "--check-assets of the game's assets"},
      {{"--check-assets", kDir}, [](const CommandLine& c) { return c.checkAssets && c.assetsDir == kDir; },
       "--check-assets DIR"},
      {{"--assets", kDir, "--check-assets"}, [](const CommandLine& c) { return c.checkAssets && c.assetsDir == kDir; },
       "--check-assets of the --assets folder"},
      {{"--frames", "x", "--help"}, [](const CommandLine& c) { return c.help; }, "--help wins over a bad flag"},
      {{"-h"}, [](const CommandLine& c) { return c.help; }, "-h"},
      {{"--version", "--bot"}, [](const CommandLine& c) { return c.version; }, "--version"},
      {{"--gl", "es"}, [](const CommandLine& c) { return c.gles; }, "--gl es"},
      {{"--gl=desktop"}, [](const CommandLine& c) { return !c.gles; }, "--gl desktop"},
      {{}, [](const CommandLine& c) { return !c.gles; }, "desktop GL by default"},
      {{"--lang", "zh"}, [](const CommandLine& c) { return c.language == "zh"; }, "--lang"},
      {{}, [](const CommandLine& c) { return c.language.empty(); }, "no --lang: the system's language"},
  };
  for (auto& c : cases) {
    std::string err;
    auto parsed = ParseCommandLine(c.args, err);
    ASSERT_TRUE(parsed) << c.what << ": " << err;
    EXPECT_TRUE(c.holds(*parsed)) << c.what;
  }
}

TEST(CommandLine, BadFlagsNameTheFlag) {
  struct Case {
    std::vector<std::string> args;
    std::string expected;
  } cases[] = {
      {{"--nope"}, "unknown flag --nope"},
      {{"-x"}, "unknown flag -x"},
      {{"play"}, "unexpected argument 'play'"},
      {{"--seed"}, "flag --seed needs a value"},
      {{"--seed", "x1"}, "flag --seed: 'x1' is not a whole number"},
      {{"--seed", "-1"}, "flag --seed: '-1' is not a whole number of 0 or more"},
      {{"--bot", "--levels", "0"}, "flag --levels: '0' is not a whole number of at least 1"},
      {{"--frames", "-3"}, "flag --frames"},
      {{"--frames", "1.5"}, "flag --frames: '1.5' is not a whole number"},
      {{"--size", "100"}, "flag --size"},
      {{"--size", "32x2000"}, "flag --size: '32x2000'"},
      {{"--trace", "--bot"}, "flag --trace needs a value"},
      {{"--bot=yes"}, "flag --bot takes no value"},
      {{"--seed", "1", "--seed", "2"}, "flag --seed is given twice"},
      // Empty values.
      {{"--data", ""}, "flag --data: the value is empty"},
      {{"--assets", ""}, "flag --assets: the value is empty"},
      {{"--trace="}, "flag --trace: the value is empty"},
      {{"--script", ""}, "flag --script: the value is empty"},
      {{"--frames", "5", "--screenshot", ""}, "flag --screenshot: the value is empty"},
      {{"--frames", ""}, "flag --frames: the value is empty"},
      // Folders that are not folders.
      {{"--assets", kDir + "/no-such-folder"}, "flag --assets: '" + kDir + "/no-such-folder' is not a folder"},
      {{"--check-assets", kDir + "/no-such-folder"}, "flag --check-assets: '"},
      // Flags that contradict each other or mean nothing alone.
      {{"--data", kDir, "--fresh"}, "--data and --fresh"},
      {{"--levels", "3"}, "flag --levels needs --bot"},
      {{"--screenshot", "a.png"}, "--screenshot needs --frames"},
      {{"--headless", "--frames", "5", "--screenshot", "a.png"}, "--screenshot needs a window"},
      {{"--check-assets", "--bot"}, "it cannot be used with --bot"},
      {{"--check-assets", kDir, "--assets", kDir}, "give the folder once"},
      {{"--gl", "gles2"}, "flag --gl: 'gles2' is not desktop or es"},
      {{"--gl", ""}, "flag --gl: the value is empty"},
      {{"--headless", "--gl", "es"}, "flag --gl chooses the window's GL"},
      // A language code names a file: letters only.
      {{"--lang", "../en"}, "flag --lang: '../en' is not a language code"},
      {{"--lang", "zh_CN"}, "flag --lang: 'zh_CN' is not a language code"},
      {{"--lang", "e"}, "flag --lang: 'e' is not a language code"},
      {{"--lang", ""}, "flag --lang: the value is empty"},
      {{"--check-assets", "--lang", "zh"}, "it cannot be used with --lang"},
  };
  for (auto& c : cases) {
    std::string err;
    EXPECT_FALSE(ParseCommandLine(c.args, err)) << c.expected;
    EXPECT_NE(err.find(c.expected), std::string::npos) << "got: " << err;
    EXPECT_EQ(err.find('\n'), std::string::npos) << "one line: " << err;
  }
}

TEST(CommandLine, TheEnvironmentChoosesTheGlWhenTheFlagDoesNot) {
  std::string err;
  ASSERT_EQ(setenv("RUMPUS_GL", "es", 1), 0);
  auto viaEnv = ParseCommandLine({}, err);
  auto flagWins = ParseCommandLine({"--gl", "desktop"}, err);
  auto headless = ParseCommandLine({"--headless"}, err);
  ASSERT_EQ(setenv("RUMPUS_GL", "metal", 1), 0);
  std::string bad;
  auto refused = ParseCommandLine({}, bad);
  ASSERT_EQ(unsetenv("RUMPUS_GL"), 0);
  ASSERT_TRUE(viaEnv && flagWins && headless) << err;
  EXPECT_TRUE(viaEnv->gles);
  EXPECT_FALSE(flagWins->gles);
  EXPECT_TRUE(headless->headless) << "a headless run ignores the setting: it opens no window";
  EXPECT_FALSE(refused);
  EXPECT_EQ(bad, "RUMPUS_GL: 'metal' is not desktop or es");
}

TEST(CommandLine, HelpDescribesEveryFlagOnItsOwnLineAndVersionIsTheProjects) {
  const std::string help = UsageText();
  for (const char* flag : {"--headless", "--data", "--fresh", "--assets", "--seed", "--script", "--bot", "--levels",
                           "--frames", "--trace", "--screenshot", "--size", "--gl", "--lang", "--check-assets", "--version", "--help"}) {
    int lines = 0;
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(std::string("  ") + flag + " ", 0) == 0) {
        ++lines;
        EXPECT_GT(line.size(), std::string(flag).size() + 20) << "a description for " << flag;
      }
    }
    EXPECT_EQ(lines, 1) << flag;
  }
  EXPECT_EQ(VersionText(), std::string("rumpus ") + RUMPUS_PROJECT_VERSION);
}

TEST(Script, StepsParseAndFaultsNameTheStep) {
  std::string err;
  auto s = ParseScript(R"([{"wait": 0.5}, {"tap": [0.5, 0.5]}, {"drag": {"from": [0.2, 0.5], "to": [0.8, 0.5], "seconds": 0.3}},
                           {"tapObject": "Vase"}, {"press": "Canvas/Title/Play"}, {"call": "LevelManager.AddCoins", "args": [10]},
                           {"type": "12"}, {"key": "Escape"}, {"key": "backspace"}])",
                       err);
  ASSERT_TRUE(s) << err;
  ASSERT_EQ(s->size(), 9u);
  EXPECT_EQ((*s)[6].name, "12");
  EXPECT_EQ((*s)[7].key, engine::Key::Back);
  EXPECT_EQ((*s)[8].key, engine::Key::Backspace);
  EXPECT_EQ((*s)[2].kind, ScriptStep::Kind::Drag);
  EXPECT_FLOAT_EQ((*s)[2].to.x, 0.8f);
  EXPECT_EQ((*s)[5].argsJson, "[10]");
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"[{\"wait\": -1}]", "script step 1 (wait)"},
      {"[{\"wait\": 1}, {\"tap\": [2, 0]}]", "script step 2 (tap)"},
      {"[{\"jump\": 1}]", "script step 1: unknown step 'jump'"},
      {"[{\"call\": \"Reset\"}]", "script step 1 (call)"},
      {"[{\"drag\": {\"from\": [0, 0], \"to\": [1, 1]}}]", "script step 1 (drag)"},
      {"[{\"type\": \"\"}]", "script step 1 (type): expected the text to type"},
      {"[{\"type\": 12}]", "script step 1 (type)"},
      {"[{\"key\": \"text\"}]", "script step 1 (key): expected one of"},
      {"[{\"key\": \"F1\"}]", "script step 1 (key)"},
      {"{}", "expected a JSON array"},
      {"[", "malformed JSON"},
      {"[{\"wait\": 1e400}]", "script: malformed JSON: number overflow parsing '1e400'"},
  };
  for (auto& c : cases) {
    EXPECT_FALSE(ParseScript(c.text, err)) << c.text;
    EXPECT_NE(err.find(c.expected), std::string::npos) << err;
  }
}
