/*
 * Feeds argument lists, environment variables and JSON text to the functions that set up a run,
 * and checks the result or the error message they hand back, all inside the test process. Most
 * tests walk a table whose rows pair one input with what must hold for it or with a piece of the
 * expected message. The GL and language tests change the process environment, which the tests
 * share, so they clear or restore it afterwards. The last test goes full circle: events pass
 * through an Input into a SessionRecorder, its file is parsed into steps, and a ScriptRunner plays
 * them into a second Input for comparison.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <stdlib.h>
#include <unistd.h>

#include "app/CommandLine.h"
#include "app/Language.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "app/SessionRecorder.h"
#include "engine/input/Input.h"
#include "engine/scene/Assets.h"

namespace {
// A folder that exists wherever the tests run (flags that take a folder check it).
const std::string kDir = std::filesystem::temp_directory_path().string();
}  // namespace

TEST(CommandLine, GoodFlags) {
  struct Case {
    // The arguments alone, without the program's name in front.
    std::vector<std::string> args;
    std::function<bool(const CommandLine&)> holds;
    const char* what;
  } cases[] = {
      {{"--headless", "--fresh", "--seed", "7", "--bot", "--levels", "3", "--frames", "600", "--trace",
        "t.jsonl", "--size", "720x1280", "--assets", kDir},
       [](const CommandLine& c) {
         return c.headless && c.fresh && c.bot && c.seed == 7 && c.seedGiven && c.levels == 3 &&
                c.frames == 600 && c.traceFile == "t.jsonl" && c.width == 720 && c.height == 1280 &&
                c.assetsDir == kDir;
       },
       "every flag with its value"},
      {{},
       [](const CommandLine& c) {
         // seedGiven tells the default seed of 1 from a seed asked for on the command line. A
         // frames value of -1 means that no frame count was given; 0 or more would be a real
         // count.
         return !c.headless && c.seed == 1 && !c.seedGiven && c.levels == 1 && c.frames == -1 &&
                c.width == 540 && c.height == 1170;
       },
       "the defaults"},
      {{"--frames=30", "--seed=0", "--data=" + kDir},
       [](const CommandLine& c) { return c.frames == 30 && c.seed == 0 && c.dataDir == kDir; },
       "--flag=value"},
      {{"--data", kDir + "/not-yet-there"},
       [](const CommandLine& c) { return c.dataDir == kDir + "/not-yet-there"; },
       "a data folder that does not exist yet (it is made)"},
      {{"--frames", "5", "--screenshot", "a.png"},
       [](const CommandLine& c) { return c.screenshotFile == "a.png"; },
       "a screenshot in a window"},
      {{"--bot", "--script", "s.json"},
       [](const CommandLine& c) { return c.bot && c.scriptFile == "s.json"; },
       "a script beside the bot"},
      {{"--check-assets"},
       [](const CommandLine& c) { return c.checkAssets && c.assetsDir.empty(); },
       "--check-assets of the game's assets"},
      {{"--check-assets", kDir},
       [](const CommandLine& c) { return c.checkAssets && c.assetsDir == kDir; },
       "--check-assets DIR"},
      {{"--assets", kDir, "--check-assets"},
       [](const CommandLine& c) { return c.checkAssets && c.assetsDir == kDir; },
       "--check-assets of the --assets folder"},
      {{"--frames", "x", "--help"},
       [](const CommandLine& c) { return c.help; },
       "--help wins over a bad flag"},
      {{"-h"}, [](const CommandLine& c) { return c.help; }, "-h"},
      {{"--version", "--bot"}, [](const CommandLine& c) { return c.version; }, "--version"},
      {{"--gl", "es"}, [](const CommandLine& c) { return c.gles; }, "--gl es"},
      {{"--gl=desktop"}, [](const CommandLine& c) { return !c.gles; }, "--gl desktop"},
      {{}, [](const CommandLine& c) { return !c.gles; }, "desktop GL by default"},
      {{"--msaa", "0"}, [](const CommandLine& c) { return c.msaa == 0; }, "--msaa 0 forces none"},
      {{"--msaa=4"}, [](const CommandLine& c) { return c.msaa == 4; }, "--msaa 4"},
      {{}, [](const CommandLine& c) { return c.msaa == -1; }, "multisampling chosen by the driver"},
      {{"--lang", "zh"}, [](const CommandLine& c) { return c.language == "zh"; }, "--lang"},
      {{"--record", "s.json", "--size", "270x585"},
       [](const CommandLine& c) { return c.recordFile == "s.json" && c.sizeGiven; },
       "--record in a window"},
      {{}, [](const CommandLine& c) { return c.language.empty(); }, "no --lang: the system's language"},
  };
  // Rows without --gl also depend on RUMPUS_GL, so this table expects the environment not to ask
  // for es.
  for (auto& c : cases) {
    std::string err;
    auto parsed = ParseCommandLine(c.args, err);
    // Must be an ASSERT: the next line dereferences the result, which holds nothing after a
    // refusal.
    ASSERT_TRUE(parsed) << c.what << ": " << err;
    EXPECT_TRUE(c.holds(*parsed)) << c.what;
  }
}

// The rows also fix how a value is told from a flag: "--trace --bot" leaves --trace without a
// value, while the -1 in "--seed -1" is taken as the value and then refused as a number.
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
      {{"--assets", kDir + "/no-such-folder"},
       "flag --assets: '" + kDir + "/no-such-folder' is not a folder"},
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
      {{"--msaa", "-1"}, "flag --msaa: '-1' is not a whole number of 0 or more"},
      {{"--msaa", "32"}, "flag --msaa: '32' samples is more than 16"},
      {{"--headless", "--msaa", "4"}, "flag --msaa sets the window's multisampling"},
      // A language code names a file: letters only.
      {{"--lang", "../en"}, "flag --lang: '../en' is not a language code"},
      {{"--lang", "zh_CN"}, "flag --lang: 'zh_CN' is not a language code"},
      {{"--lang", "e"}, "flag --lang: 'e' is not a language code"},
      {{"--lang", ""}, "flag --lang: the value is empty"},
      {{"--check-assets", "--lang", "zh"}, "it cannot be used with --lang"},
      {{"--headless", "--record", "s.json"}, "flag --record records a window session"},
      {{"--record", ""}, "flag --record: the value is empty"},
  };
  for (auto& c : cases) {
    // New for each row, so a message left by the row before cannot satisfy this one.
    std::string err;
    EXPECT_FALSE(ParseCommandLine(c.args, err)) << c.expected;
    // A substring match: a row such as "flag --size" pins only the flag's name and leaves the rest
    // of the wording free.
    EXPECT_NE(err.find(c.expected), std::string::npos) << "got: " << err;
    EXPECT_EQ(err.find('\n'), std::string::npos) << "one line: " << err;
  }
}

TEST(CommandLine, TheEnvironmentChoosesTheGlWhenTheFlagDoesNot) {
  std::string err;
  // The last argument, 1, lets setenv replace a value that is already there; with 0 the test would
  // run on whatever the shell had set.
  ASSERT_EQ(setenv("RUMPUS_GL", "es", 1), 0);
  auto viaEnv = ParseCommandLine({}, err);
  auto flagWins = ParseCommandLine({"--gl", "desktop"}, err);
  // With es still in the environment this must parse, although the flag pair "--headless --gl es"
  // is refused: the variable is a standing setting, the flag a request for this run.
  auto headless = ParseCommandLine({"--headless"}, err);
  ASSERT_EQ(setenv("RUMPUS_GL", "metal", 1), 0);
  // Kept apart from err, so that the exact comparison below sees only the message of the refused
  // value.
  std::string bad;
  auto refused = ParseCommandLine({}, bad);
  // Cleared before the results are checked: a failing ASSERT leaves the test at once, and "metal"
  // would then make later parses in this process fail.
  ASSERT_EQ(unsetenv("RUMPUS_GL"), 0);
  ASSERT_TRUE(viaEnv && flagWins && headless) << err;
  EXPECT_TRUE(viaEnv->gles);
  EXPECT_FALSE(flagWins->gles);
  EXPECT_TRUE(headless->headless) << "a headless run ignores the setting: it opens no window";
  EXPECT_FALSE(refused);
  // The message names the variable, not --gl, because no flag was given.
  EXPECT_EQ(bad, "RUMPUS_GL: 'metal' is not desktop or es");
}

TEST(CommandLine, HelpDescribesEveryFlagOnItsOwnLineAndVersionIsTheProjects) {
  const std::string help = UsageText();
  for (const char* flag : {"--headless", "--data", "--fresh", "--assets", "--seed", "--script", "--bot",
                           "--levels", "--frames", "--trace", "--screenshot", "--record", "--size", "--gl",
                           "--lang", "--check-assets", "--version", "--help"}) {
    int lines = 0;
    std::istringstream in(help);
    for (std::string line; std::getline(in, line);) {
      // rfind with position 0 tests only the start of the line. The two spaces pick the flag's own
      // entry rather than a mention inside another description, and the space after the name keeps
      // a longer flag with the same beginning from counting.
      if (line.rfind(std::string("  ") + flag + " ", 0) == 0) {
        ++lines;
        // The line must be more than 20 characters longer than the flag. For "--gl", 4 characters,
        // that means at least 25 in all, which a bare name with its indent cannot reach.
        EXPECT_GT(line.size(), std::string(flag).size() + 20) << "a description for " << flag;
      }
    }
    // Fails for a flag that is left out (0) as well as for one listed twice (2).
    EXPECT_EQ(lines, 1) << flag;
  }
  // The expected number comes from the build's own definition, so a new project version needs no
  // change here.
  EXPECT_EQ(VersionText(), std::string("rumpus ") + RUMPUS_PROJECT_VERSION);
}

TEST(Script, StepsParseAndFaultsNameTheStep) {
  std::string err;
  auto s = ParseScript(
      R"([{"wait": 0.5}, {"tap": [0.5, 0.5]}, {"drag": {"from": [0.2, 0.5], "to": [0.8, 0.5], "seconds": 0.3}},
                           {"tapObject": "Vase"}, {"press": "Canvas/Title/Play"}, {"call": "LevelManager.AddCoins", "args": [10]},
                           {"type": "12"}, {"key": "Escape"}, {"key": "backspace"}])",
      err);
  ASSERT_TRUE(s) << err;
  // An ASSERT, because the checks below index steps up to 8.
  ASSERT_EQ(s->size(), 9u);
  EXPECT_EQ((*s)[6].name, "12");
  // "Escape" is another name for the Back key; "backspace" in the next step is a different key,
  // and lower case is accepted.
  EXPECT_EQ((*s)[7].key, engine::Key::Back);
  EXPECT_EQ((*s)[8].key, engine::Key::Backspace);
  EXPECT_EQ((*s)[2].kind, ScriptStep::Kind::Drag);
  EXPECT_FLOAT_EQ((*s)[2].to.x, 0.8f);
  // The arguments of a call stay JSON text in the step instead of being turned into typed values.
  EXPECT_EQ((*s)[5].argsJson, "[10]");
  // Messages count steps from 1, so the fault in the second element of the array is reported as
  // "script step 2". The last row has a number too large for a double: it is refused as malformed
  // JSON and never becomes an infinite wait.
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

TEST(Script, RecordedSessionsParseWithTheirHeaderAndFaultsNameTheStep) {
  // Pointer positions are shares of the window, 0 to 1 from edge to edge. Steps may share a frame,
  // as the two at frame 3 do, and a step that names no frame may stand among those that do.
  const std::string session =
      R"({"recorded": "rumpus 1", "seed": 7, "size": [270, 585], "lang": "zh", "frames": 90, "debug": true,
    "steps": [{"frame": 3, "down": [0.25, 0.5]}, {"frame": 3, "move": [1.2, -0.1], "id": 4}, {"frame": 5, "up": [0.5, 0.5]},
              {"frame": 5, "key": "back"}, {"frame": 8, "type": "42"}, {"frame": 9, "focus": false}, {"wait": 0.5}, {"frame": 12, "size": [540, 960]}]})";
  std::string err;
  auto s = ParseScript(session, err);
  ASSERT_TRUE(s) << err;
  ASSERT_EQ(s->size(), 8u);
  EXPECT_EQ((*s)[0].kind, ScriptStep::Kind::Pointer);
  EXPECT_EQ((*s)[0].frame, 3);
  // This step has no id in the text, so it gets the mouse pointer's; the next step gives its own,
  // 4.
  EXPECT_EQ((*s)[0].pointerId, engine::kMousePointerId);
  EXPECT_DOUBLE_EQ((*s)[0].x, 0.25);
  EXPECT_EQ((*s)[1].pointer, engine::PointerEventType::Move);
  EXPECT_EQ((*s)[1].pointerId, 4);
  EXPECT_DOUBLE_EQ((*s)[1].x, 1.2) << "a drag may leave the window";
  EXPECT_EQ((*s)[3].kind, ScriptStep::Kind::Key);
  EXPECT_EQ((*s)[4].name, "42");
  EXPECT_EQ((*s)[5].kind, ScriptStep::Kind::Focus);
  EXPECT_FALSE((*s)[5].focused);
  // 0 marks a step that is not tied to a frame. It cannot be mistaken for a real one, since frame
  // numbers start at 1 and "frame": 0 is refused below.
  EXPECT_EQ((*s)[6].frame, 0) << "the old steps go on in time";
  EXPECT_EQ((*s)[7].kind, ScriptStep::Kind::Size);
  // A size step keeps its height in y, in pixels and not as a share of the window.
  EXPECT_DOUBLE_EQ((*s)[7].y, 960);
  ScriptHeader h;
  // The header is read from the same text by a separate call; ParseScript hands back only the
  // steps.
  ASSERT_TRUE(ReadScriptHeader(session, h, err)) << err;
  EXPECT_EQ(h.seed, 7u);
  EXPECT_EQ(h.width, 270);
  EXPECT_EQ(h.height, 585);
  EXPECT_EQ(h.frames, 90);
  EXPECT_EQ(h.language, "zh");
  EXPECT_EQ(h.debug, true);
  EXPECT_TRUE(h.recorded);
  // h still holds the session's values at this point, so the check that follows also shows that a
  // read clears the fields its text does not give.
  ASSERT_TRUE(ReadScriptHeader(R"([{"wait": 1}])", h, err));
  EXPECT_FALSE(h.seed || h.width || h.frames || h.language || h.debug || h.recorded)
      << "a plain list of steps has no header";

  // Frame numbers may repeat but not fall: 5 then 4 is refused, while the session above has 3
  // twice. The position [3, 0] is refused although 1.2 passed, so a pointer may leave the window
  // only by a limited distance.
  struct Case {
    const char* text;
    const char* expected;
  } steps[] = {
      {R"([{"frame": 0, "down": [0, 0]}])", "script step 1 (frame): expected the frame number"},
      {R"([{"frame": 2.5, "down": [0, 0]}])", "script step 1 (frame)"},
      {R"([{"frame": 5, "up": [0, 0]}, {"frame": 4, "down": [0, 0]}])",
       "script step 2 (frame): frame 4 comes after frame 5"},
      {R"([{"frame": 1}])", "script step 1 (frame 1, ?): expected one of down"},
      {R"([{"frame": 1, "down": [0, 0], "up": [0, 0]}])",
       "one of down, move, up, key, type, focus, size per step"},
      {R"([{"frame": 1, "size": [0, 10]}])", "(frame 1, size): expected [width, height]"},
      {R"([{"frame": 1, "tap": [0, 0]}])", "unknown key 'tap'"},
      {R"([{"frame": 1, "down": [3, 0]}])", "script step 1 (frame 1, down): expected [x, y]"},
      {R"([{"frame": 1, "down": [0.5]}])", "(frame 1, down): expected [x, y]"},
      {R"([{"frame": 1, "down": [0, 0], "id": "a"}])", "id must be a whole number"},
      {R"([{"frame": 1, "key": "back", "id": 1}])", "only pointer steps have an id"},
      {R"([{"frame": 1, "key": "F1"}])", "(frame 1, key): expected one of"},
      {R"([{"frame": 1, "type": ""}])", "(frame 1, type): expected the text typed"},
      {R"([{"frame": 1, "focus": 1}])", "(frame 1, focus): expected true"},
      {R"({"seed": 1})", "expected a JSON array of steps"},
  };
  for (auto& c : steps) {
    EXPECT_FALSE(ParseScript(c.text, err)) << c.text;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.text << " gave: " << err;
  }
  // Each text pairs one bad or unknown key with an empty step list, so the fault can only lie in
  // the header.
  const char* headers[][2] = {
      {R"({"seed": -1, "steps": []})", "script: seed: expected a whole number"},
      {R"({"size": [10, 585], "steps": []})", "script: size: expected [width, height]"},
      {R"({"frames": 0, "steps": []})", "script: frames: expected a whole number from 1"},
      {R"({"lang": "../en", "steps": []})", "script: lang: expected a language code"},
      {R"({"speed": 2, "steps": []})", "script: unknown key 'speed'"},
      {R"({"recorded": 1, "steps": []})", "script: recorded: expected the text"},
      {R"({"debug": 1, "steps": []})", "script: debug: expected true or false"},
  };
  for (auto& c : headers) {
    EXPECT_FALSE(ReadScriptHeader(c[0], h, err)) << c[0];
    EXPECT_NE(err.find(c[1]), std::string::npos) << c[0] << " gave: " << err;
  }
}

// The language of a run: --lang, else the first language the system asks for that has a table, else
// English. The system's locale comes from the environment (SDL reads LANGUAGE, LC_ALL, LC_MESSAGES, then
// LANG; the game then LANG itself).
TEST(Language, FollowsTheSystemUnlessTheFlagSaysOtherwise) {
  // The language tables are looked for under the assets, so the expected values depend on which
  // tables the game ships: zh_TW finds zh, while fr_FR has none and falls back to en.
  const std::string assets = engine::Assets::Root();
  struct Case {
    const char* lang;
    const char* asked;
    const char* expected;
  } cases[] = {
      {"zh_CN.UTF-8", "", "zh"}, {"zh_TW", "", "zh"}, {"en_GB.UTF-8", "", "en"},   {"fr_FR.UTF-8", "", "en"},
      {"C.UTF-8", "", "en"},     {"", "", "en"},      {"zh_CN.UTF-8", "en", "en"}, {"en_US", "zh", "zh"},
  };
  const char* saved[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  // Holds copies, not the pointers getenv returns, because those may no longer be valid once the
  // variable is unset or changed.
  std::vector<std::pair<std::string, std::string>> restore;
  for (const char* name : saved) {
    if (const char* v = std::getenv(name)) restore.emplace_back(name, v);
    // All four are cleared, since any of the first three left over from the shell would win over
    // the LANG a row sets.
    unsetenv(name);
  }
  for (const Case& c : cases) {
    // An empty lang in a row means that the variable is absent, which is not the same as present
    // and empty.
    if (*c.lang)
      setenv("LANG", c.lang, 1);
    else
      unsetenv("LANG");
    // An EXPECT, so a wrong row does not leave the test before the environment is restored.
    EXPECT_EQ(ChooseLanguage(c.asked, assets), c.expected) << "LANG=" << c.lang << " --lang " << c.asked;
  }
  // Removes the last row's value first: if LANG was not set at the start, restore has no entry for
  // it and it must end up unset.
  unsetenv("LANG");
  for (const auto& [name, value] : restore) setenv(name.c_str(), value.c_str(), 1);
}

// What the recorder writes reads back as the same input: each event in its frame and order, at the
// very pixel it was recorded at (odd sizes and fractions included), typed text and keys as typed.
TEST(Script, ARecordingReadsBackAsTheSameInputFrameByFrame) {
  // The process id in the name keeps test processes that run side by side from overwriting each
  // other's file.
  const std::filesystem::path file =
      std::filesystem::path(kDir) / ("rumpus-recording-" + std::to_string(getpid()) + ".json");
  using engine::PointerEvent;
  using engine::PointerEventType;
  // With these sizes a share such as 17/271 has no exact binary form, so the file must carry
  // enough digits for the multiplication on replay to land on the same float.
  const engine::Vec2 screen{271, 587};
  // Each event with the frame it belongs to, in the order in which the replay must return them, as
  // the two lists are compared index by index. The third lies outside the window: -12/271 is about
  // -0.044 and 590/587 about 1.005.
  const std::vector<std::pair<int64_t, PointerEvent>> pointers = {
      {3, {PointerEventType::Down, engine::kMousePointerId, {17, 301}}},
      {3, {PointerEventType::Move, engine::kMousePointerId, {17.5f, 300.25f}}},
      {4, {PointerEventType::Move, engine::kMousePointerId, {-12, 590}}},  // dragged past the edges
      {9, {PointerEventType::Up, engine::kMousePointerId, {270.999f, 0.001f}}},
      {9, {PointerEventType::Down, 7, {135.33f, 1}}},
  };
  {
    // Lives in its own block, so the recorder is closed and destroyed before the file is read.
    SessionRecorder recorder;
    ASSERT_TRUE(recorder.Open(file.string(), {42, int(screen.x), int(screen.y), "zh", false}));
    engine::Input input;
    input.SetScreenSize(screen);
    for (int64_t frame = 1; frame <= 10; ++frame) {
      for (const auto& [f, e] : pointers) {
        // Queued before FrameInput, which records what is waiting in the input. Dispatch has to
        // come after it, because it empties the queues.
        if (f == frame) input.Enqueue(e);
      }
      if (frame == 5) {
        input.InjectText("残留 \"x\"\n");
        input.InjectKey(engine::Key::Back);
      }
      // Focus is not part of the Input's queues, so the recorder is told of it directly, with its
      // frame.
      if (frame == 6) recorder.Focus(frame, false);
      recorder.FrameInput(frame, input, 0, 0);
      input.Dispatch();
    }
    // The number passed here is the run's length, which comes back below as the header's frames.
    ASSERT_TRUE(recorder.Close(10));
  }
  std::ifstream in(file);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // Deleted before the first check on its contents, so a failing ASSERT leaves no file behind.
  std::filesystem::remove(file);
  std::string err;
  ScriptHeader header;
  ASSERT_TRUE(ReadScriptHeader(text, header, err)) << err;
  EXPECT_EQ(header.seed, 42u);
  EXPECT_EQ(header.width, 271);
  EXPECT_EQ(header.frames, 10);
  EXPECT_EQ(header.language, "zh");
  auto steps = ParseScript(text, err);
  ASSERT_TRUE(steps) << err << "\n" << text;

  // Replayed: what each frame's dispatch receives is what was queued in that frame when recording.
  engine::Input input;
  // Must be the recorded size: the steps hold shares of the window, and another size would turn
  // them into other pixels.
  input.SetScreenSize(screen);
  // The runner is never handed this object; it reaches it as the installed Input.
  engine::Input::Install(input);
  std::vector<std::pair<int64_t, PointerEvent>> seen;
  std::vector<engine::KeyEvent> keys;
  std::vector<int64_t> focusFrames;
  // Declared outside the loop because the focus callback captures it by reference and must see the
  // frame being played when it is called.
  int64_t frame = 0;
  ScriptRunner::Resolvers r;
  r.focus = [&](bool focused) {
    if (!focused) focusFrames.push_back(frame);
  };
  ScriptRunner runner(std::move(*steps), r);
  for (frame = 1; frame <= 10; ++frame) {
    runner.Tick(1.0f / 60.0f);
    // Read between Tick and Dispatch: before Tick this frame's events are not queued yet, and
    // after Dispatch they are gone.
    for (const PointerEvent& e : input.pending()) seen.emplace_back(frame, e);
    for (const engine::KeyEvent& k : input.pendingKeys()) keys.push_back(k);
    input.Dispatch();
  }
  // Comes before the ASSERTs, since an early return would leave a destroyed local installed for
  // later tests.
  engine::Input::Uninstall(input);
  // Guards the loop below, which indexes pointers by the length of seen.
  ASSERT_EQ(seen.size(), pointers.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, pointers[i].first) << i;
    EXPECT_EQ(seen[i].second.type, pointers[i].second.type) << i;
    EXPECT_EQ(seen[i].second.id, pointers[i].second.id) << i;
    // Exactly the same float, not merely close.
    EXPECT_EQ(seen[i].second.screen.x, pointers[i].second.screen.x) << i;
    EXPECT_EQ(seen[i].second.screen.y, pointers[i].second.screen.y) << i;
  }
  ASSERT_EQ(keys.size(), 2u);
  // The text comes ahead of the Back key, the order in which frame 5 injected them; its quotes,
  // line break and non-ASCII letters must survive the JSON escaping.
  EXPECT_EQ(keys[0].text, "残留 \"x\"\n");
  EXPECT_EQ(keys[1].key, engine::Key::Back);
  EXPECT_EQ(focusFrames, std::vector<int64_t>{6});
}
