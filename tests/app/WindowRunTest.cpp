// The game in a window (under the test runner's virtual display) when its run ends early.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GameRun.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;

TEST(WindowRun, AScreenshotPastTheEndOfTheRunShowsTheLastFrameAndSaysWhich) {
  TempDir dir;
  const fs::path png = dir.path / "shot.png", trace = dir.path / "trace.jsonl", err = dir.path / "stderr.txt";
  BackgroundRun game;
  // No sound driver chosen for it: the game's own line at most, none of the sound libraries' noise.
  ASSERT_TRUE(game.Start({"--fresh", "--size", "64x128", "--frames", "1000000", "--screenshot", png.string(),
                          "--trace", trace.string()},
                         err.string(), {"ALSOFT_DRIVERS"}));
  // Whenever the signal comes, the frame under way is the last one: its picture is taken. It comes
  // once the game has drawn its first frames (its trace is past them).
  const bool running = !TraceFollower(trace).WaitForFrame(2, 120).is_null();
  const int code = game.Stop(SIGTERM);
  const std::string errors = ReadText(err);
  if (errors.find("no window could be opened") != std::string::npos)
    GTEST_SKIP() << "no window can be opened here";
  ASSERT_TRUE(running) << errors;
  EXPECT_EQ(code, 128 + SIGTERM) << errors;

  // The frame the run ended at is the one in the picture.
  std::string last;
  std::istringstream lines(ReadText(trace));
  for (std::string line; std::getline(lines, line);) last = line;
  const int frame = nlohmann::json::parse(last)["frame"];
  EXPECT_NE(errors.find("the screenshot '" + png.string() + "' shows frame " + std::to_string(frame) +
                        ", the last one drawn"),
            std::string::npos)
      << errors;
  const engine::Image img = engine::ReadPng(png.string());
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.height, 128);
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < img.pixels.size(); i += 4) {
    colours.insert(img.pixels[i] << 16 | img.pixels[i + 1] << 8 | img.pixels[i + 2]);
  }
  EXPECT_GT(colours.size(), 20u) << "a drawn frame, not a blank one";

  int audioLines = 0;
  std::istringstream in(errors);
  for (std::string line; std::getline(in, line);) {
    EXPECT_NE(line.rfind("ALSA lib", 0), 0u) << line;
    EXPECT_NE(line.rfind("AL lib", 0), 0u) << line;
    audioLines += line.find("Audio:") != std::string::npos ? 1 : 0;
  }
  EXPECT_LE(audioLines, 1) << errors;
}

namespace {

struct Shot {
  engine::Image img;
  /// Share of the pixels in rows [y0, y1) (fractions from the top) for which `pick` holds.
  template <class Pick>
  double Share(double y0, double y1, Pick pick) const {
    size_t n = 0, hits = 0;
    for (int y = int(y0 * img.height); y < int(y1 * img.height); ++y) {
      for (int x = 0; x < img.width; ++x) {
        const uint8_t* p = &img.pixels[(size_t(y) * img.width + x) * 4];
        ++n;
        hits += pick(p[0], p[1], p[2]) ? 1 : 0;
      }
    }
    return n ? double(hits) / double(n) : 0;
  }
};

/// Runs the game in a window with `script` and takes frame `frame`; skips when no window opens.
std::optional<Shot> ShootWindow(const TempDir& dir, const std::string& script, const std::string& flags,
                                int frame) {
  const std::string file = dir.Write("s.json", script);
  const std::string png = (dir.path / "shot.png").string();
  const GameRun run = RunRumpus("--fresh --size 270x585 " + flags + " --script " + file + " --frames " +
                                    std::to_string(frame) + " --screenshot " + png,
                                dir, false, "ALSOFT_DRIVERS=null");
  if (run.stderrText.find("no window could be opened") != std::string::npos) return std::nullopt;
  EXPECT_EQ(run.exitCode, 0) << run.stderrText;
  return Shot{engine::ReadPng(png)};
}

}  // namespace

// The store's rating sheet over the game: a white sheet over the lower part with green stars and
// the green submit control, the game dimmed above it.
TEST(WindowRun, TheRatingSheetShowsOverTheGame) {
  TempDir dir;
  const auto shot = ShootWindow(dir, R"([{"wait": 0.8}, {"call": "UIManager.ShowRatingPopup"}, {"wait": 0.1},
      {"press": "UI/Main/RatingPopup/Card/Rate"}, {"wait": 0.2}, {"press": "ReviewSheet/Sheet/Stars/Star5"}, {"wait": 5}])",
                                "", 80);
  if (!shot) GTEST_SKIP() << "no window can be opened here";
  ASSERT_GT(shot->img.width, 0);
  auto white = [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; };
  auto green = [](int r, int g, int b) { return g > 100 && r < 60 && b < 130 && g > r + 60; };
  EXPECT_GT(shot->Share(0.65, 0.98, white), 0.5) << "the sheet";
  EXPECT_LT(shot->Share(0.1, 0.5, white), 0.05) << "the game above, dimmed";
  EXPECT_GT(shot->Share(0.72, 0.82, green), 0.03) << "the stars";
  EXPECT_GT(shot->Share(0.9, 0.97, green), 0.1) << "the submit control";
}

// The debug console's level page over the game: its dark card fills the middle, the typed level
// number shows in its field.
TEST(WindowRun, TheDebugConsoleShowsItsLevelPage) {
  TempDir dir;
  const auto shot = ShootWindow(dir, R"([{"wait": 0.3}, {"press": "DebugCorner/DebugBtn"},
      {"press": "Debug/Console/Card/MainMenu/Level"}, {"press": "Debug/Console/Card/LevelSettings/LevelInput"},
      {"type": "12"}, {"wait": 5}])",
                                "--debug", 40);
  if (!shot) GTEST_SKIP() << "no window can be opened here";
  auto dark = [](int r, int g, int b) { return r < 70 && g < 70 && b < 90; };
  auto blue = [](int r, int g, int b) { return b > 200 && r < 120 && g > 100; };
  EXPECT_GT(shot->Share(0.35, 0.7, dark), 0.4) << "the card";
  EXPECT_GT(shot->Share(0.28, 0.34, blue), 0.05) << "the Go control";
}

// The cross-promotion library's screens drawn over the game: the consent window of a first start in a
// consent region, the promotion of a player past the first day, the square tile asked by a script.
TEST(WindowRun, TheLibraryScreensAreDrawnOverTheGame) {
  struct Case {
    const char* what;
    const char* profile;
    const char* state;  // the library's kept state, or none
    const char* script;
    float x, y;  // a point of the screen (from the top-left, 0..1) and the colour expected there
    int r, g, b;
  };
  const Case cases[] = {
      {"consent window: Accept", R"({"consentRegion": true})", nullptr, R"([{"wait": 5}])", 0.5f, 0.62f, 66,
       199, 92},
      {"promotion: the first game's card", R"({"consentRegion": true})",
       R"({"answer": "accepted", "sessions": 4, "firstSeen": 1})", R"([{"wait": 5}])", 0.1f, 0.33f, 242, 125,
       109},
      {"square tile", R"({"consentRegion": false})", nullptr,
       R"([{"wait": 0.1}, {"call": "CrossPromoManager.ShowSquare"}, {"wait": 5}])", 0.27f, 0.23f, 109, 178,
       242},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directories(dir.path / "data" / "crosspromo");
    std::ofstream(dir.path / "data" / "crosspromo" / "profile.json") << c.profile;
    if (c.state) std::ofstream(dir.path / "data" / "crosspromo" / "consent.json") << c.state;
    const fs::path png = dir.path / "shot.png";
    const GameRun run =
        RunRumpus("--data " + (dir.path / "data").string() + " --size 270x585 --frames 60 --script " +
                      dir.Write("s.json", c.script) + " --screenshot " + png.string(),
                  dir, false, "ALSOFT_DRIVERS=null");
    if (run.stderrText.find("no window could be opened") != std::string::npos)
      GTEST_SKIP() << "no window here";
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const engine::Image img = engine::ReadPng(png.string());
    ASSERT_EQ(img.width, 270);
    const size_t at =
        (static_cast<size_t>(c.y * img.height) * img.width + static_cast<size_t>(c.x * img.width)) * 4;
    EXPECT_NEAR(img.pixels[at], c.r, 40);
    EXPECT_NEAR(img.pixels[at + 1], c.g, 40);
    EXPECT_NEAR(img.pixels[at + 2], c.b, 40);
  }
}

// The simulated ad network's screens over the game: a forced interstitial (a dark screen with the
// network's blue creative, a countdown and, after three seconds, the close control at the top
// right), and the banner strip at the bottom once the network has filled it.
TEST(WindowRun, AnInterstitialAndTheBannerShowOverTheGame) {
  TempDir dir;
  const std::string profile = dir.Write("ads.json", R"({"initDelay": 0.5, "viewer": "watch", "closeAfter": 3,
    "formats": {"interstitial": {"loadLatency": 0.5, "fillRate": 1, "displayFailureRate": 0, "duration": 5},
                "rewarded": {"loadLatency": 0.5, "fillRate": 1, "displayFailureRate": 0, "duration": 10},
                "banner": {"loadLatency": 0.5, "fillRate": 1, "refresh": 30}},
    "networks": [{"name": "Alpha Ads", "weight": 1,
                  "revenue": {"interstitial": 0.01, "rewarded": 0.02, "banner": 0.001}}]})");
  auto dark = [](int r, int g, int b) { return r < 45 && g < 45 && b < 60; };
  auto blue = [](int r, int g, int b) { return b > 180 && r < 110 && g > 80 && g < 160; };
  auto light = [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; };
  // 3.6 s into the ad: the close control is up, the countdown still runs.
  const auto ad =
      ShootWindow(dir, R"([{"wait": 3.0}, {"call": "Advertisement.ShowInterstitial", "args": [true, "Test"]},
      {"wait": 4.0}])",
                  "--ads " + profile, 400);
  if (!ad) GTEST_SKIP() << "no window can be opened here";
  EXPECT_GT(ad->Share(0.75, 1.0, dark), 0.8) << "the ad covers the game";
  EXPECT_GT(ad->Share(0.3, 0.6, blue), 0.6) << "the network's creative";
  EXPECT_GT(ad->Share(0.03, 0.08, light), 0.05) << "the close control";
  // The game asks for the banner a few seconds after start; the script asks at once.
  const auto banner =
      ShootWindow(dir, R"([{"wait": 1.0}, {"call": "Advertisement.ShowBanner", "args": [false]},
      {"wait": 3.0}])",
                  "--ads " + profile, 240);
  ASSERT_TRUE(banner);
  EXPECT_GT(banner->Share(0.95, 0.99, light), 0.4) << "the banner strip";
  EXPECT_LT(banner->Share(0.3, 0.6, blue), 0.3) << "no ad over the game";
}

// The texts a pictured frame lists are the ones drawn in it, in the colour they are drawn: with a
// shop open, none of the title's (its canvas is off); a label under the shade of a button not
// available now (no coins for the upgrade) is listed in the shaded colour.
TEST(WindowRun, APicturedFrameListsTheTextsDrawnInIt) {
  TempDir dir;
  const std::string trace = (dir.path / "trace.jsonl").string();
  const auto shot =
      ShootWindow(dir, R"([{"wait": 0.6}, {"call": "UIManager.OpenProjectileShop"}, {"wait": 1}])",
                  "--trace " + trace, 90);
  if (!shot) GTEST_SKIP() << "no window can be opened here";
  std::set<std::string> texts;
  float upgrade = -1;
  std::istringstream lines(ReadText(trace));
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json j = nlohmann::json::parse(line);
    if (j["kind"] != "text") continue;
    texts.insert(j["text"].get<std::string>());
    if (j["text"] == "UPGRADE") upgrade = j["color"][0].get<float>();
  }
  EXPECT_TRUE(texts.count("Anvil")) << "the shop's cells";
  EXPECT_FALSE(texts.count("TAP TO PLAY")) << "the title under the shop";
  EXPECT_FALSE(texts.count("LOOKS")) << "the title under the shop";
  EXPECT_GT(upgrade, 0.3f) << "the upgrade label is listed";
  EXPECT_LT(upgrade, 0.9f) << "in its shaded colour";
}

namespace {

/// The lines of a trace that a replay must give again: all but the log lines that describe the
/// machine (sound and haptic devices) and the one that says how the window run was stopped.
std::vector<std::string> ReplayableLines(const fs::path& trace) {
  std::vector<std::string> out;
  std::istringstream lines(ReadText(trace));
  for (std::string line; std::getline(lines, line);) {
    const nlohmann::json j = nlohmann::json::parse(line);
    if (j["kind"] == "log") {
      const std::string level = j["level"], text = j["text"];
      if (level == "debug" || level == "info" || text.rfind("stopped by", 0) == 0) continue;
    }
    out.push_back(line);
  }
  return out;
}

int Count(const std::vector<std::string>& lines, const std::string& kind) {
  int n = 0;
  for (const std::string& l : lines) n += l.find("\"kind\":\"" + kind + "\"") != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace

// A player's session in a window, driven by real X input (a drag, taps, a key, the window hidden and
// shown, then resized), is recorded; the recording replayed headless gives the same trace line for line: the
// same throws, hits, coins and store writes.
TEST(WindowRun, ARecordedSessionReplaysHeadlessToTheSameTrace) {
  TempDir dir;
  const fs::path rec = dir.path / "session.json", trace = dir.path / "window.jsonl",
                 err = dir.path / "stderr.txt";
  BackgroundRun game;
  ASSERT_TRUE(game.Start(
      {"--fresh", "--size", "270x585", "--record", rec.string(), "--trace", trace.string()}, err.string()));
  // The game's window, once it is up and the title (with the tutorial of a fresh start) is shown.
  const std::string find = "timeout 60 xdotool search --sync --onlyvisible --pid " +
                           std::to_string(game.pid) + " >" + (dir.path / "window.txt").string() +
                           " 2>/dev/null";
  const bool found = std::system(find.c_str()) == 0;
  if (!found && ReadText(err).find("no window could be opened") != std::string::npos) {
    GTEST_SKIP() << "no window can be opened here";
  }
  ASSERT_TRUE(found) << "no game window appeared (xdotool comes with scripts/setup)\n" << ReadText(err);
  std::string window = ReadText(dir.path / "window.txt");
  window = window.substr(0, window.find('\n'));
  ASSERT_TRUE(BackgroundRun::WaitFor(trace, "\"state\":\"Title\"", 60)) << ReadText(err);
  auto x = [&](const std::string& what) { return std::system(("xdotool " + what).c_str()) == 0; };
  const std::string at = "mousemove --window " + window + " ";
  // A short drag (the tutorial's first step), then taps at the people on the right: play starts,
  // throws fly and knock them about.
  ASSERT_TRUE(x(at + "120 300 mousedown 1 sleep 0.15 " + at + "135 300 sleep 0.15 " + at +
                "150 300 sleep 0.15 mouseup 1"));
  // The window hidden and shown again: the game stops while it is away (a focus change of the session).
  ASSERT_TRUE(x("windowunmap --sync " + window + " sleep 0.1 windowmap --sync " + window + " sleep 0.2"));
  // The window made larger: input, the interface and cameras follow the new size, in the replay too.
  ASSERT_TRUE(x("windowsize --sync " + window + " 300 650 sleep 0.2"));
  // However slowly the machine draws, taps go on until three throws have flown (a throw waits for the
  // thrower's interval in game time).
  int throws = 0;
  for (int i = 0; i < 120 && throws < 3; ++i) {
    ASSERT_TRUE(x(at + "175 " + std::to_string(306 + 8 * (i % 4)) + " click 1 sleep 0.25"));
    const std::string sofar = ReadText(trace);
    throws = 0;
    for (size_t p = sofar.find("\"kind\":\"throw\""); p != std::string::npos;
         p = sofar.find("\"kind\":\"throw\"", p + 1)) {
      ++throws;
    }
  }
  ASSERT_GE(throws, 3) << "the taps threw nothing";
  ASSERT_TRUE(x("key --window " + window + " Escape sleep 0.5"));
  EXPECT_EQ(game.Stop(SIGTERM), 128 + SIGTERM) << ReadText(err);

  // The recording: the seed and screen, frame-stamped presses, moves, releases and the key, its length.
  const nlohmann::json session = nlohmann::json::parse(ReadText(rec));
  EXPECT_EQ(session["seed"], 1);
  EXPECT_EQ(session["size"], nlohmann::json::array({270, 585}));
  std::set<std::string> actions;
  int64_t lastFrame = 0;
  for (const auto& step : session["steps"]) {
    ASSERT_GE(step["frame"].get<int64_t>(), lastFrame) << step;
    lastFrame = step["frame"];
    for (const char* a : {"down", "move", "up", "key", "type", "focus", "size"}) {
      if (step.contains(a)) actions.insert(a);
    }
  }
  for (const char* a : {"down", "move", "up", "key", "focus", "size"}) EXPECT_TRUE(actions.count(a)) << a;
  EXPECT_LE(lastFrame, session["frames"].get<int64_t>());

  // A recording that cannot be written stops the start: the session would be lost.
  const GameRun unwritable = RunRumpus(
      "--fresh --size 270x585 --frames 1 --record " + (dir.path / "no-such-folder" / "s.json").string(), dir,
      false, "ALSOFT_DRIVERS=null");
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_NE(unwritable.stderrText.find("cannot write the recording"), std::string::npos)
      << unwritable.stderrText;

  const GameRun replay = RunRumpus(
      "--headless --fresh --script " + rec.string() + " --trace " + (dir.path / "replay.jsonl").string(), dir,
      false);
  ASSERT_EQ(replay.exitCode, 0) << replay.stderrText;
  const std::vector<std::string> played = ReplayableLines(trace),
                                 replayed = ReplayableLines(dir.path / "replay.jsonl");
  EXPECT_GE(Count(played, "throw"), 3);
  EXPECT_GE(Count(played, "store"), 1);
  ASSERT_EQ(played.size(), replayed.size());
  for (size_t i = 0; i < played.size(); ++i) ASSERT_EQ(played[i], replayed[i]) << "line " << i + 1;
}

// The same renderer on an OpenGL ES 3.0 context (the phones' API, and WebGL 2's), with the GLSL ES
// 3.00 form of every program: a seeded frame of play (the bot mid-level: thrown objects, broken
// pieces, dust, the interface) draws in the same calls and to the same picture as on desktop GL, up
// to the rounding of the two drivers.
TEST(WindowRun, OpenGlEsDrawsTheSameFrameAsDesktopGl) {
  struct Shot {
    engine::Image img;
    nlohmann::json render;
  };
  std::string refused;  // what the game said when it opened no window
  auto shoot = [&refused](const char* api, const std::string& env) -> std::optional<Shot> {
    TempDir dir;
    const std::string png = (dir.path / "shot.png").string();
    const GameRun run = RunRumpus(
        std::string("--fresh --seed 1 --bot --size 270x585 --frames 150 ") + api + " --screenshot " + png,
        dir, true, "ALSOFT_DRIVERS=null " + env);
    if (run.stderrText.find("no window could be opened") != std::string::npos) {
      refused = run.stderrText;
      return std::nullopt;
    }
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    const auto render = run.Kind("render");
    if (render.size() != 1) {
      ADD_FAILURE() << api << ": one render line expected";
      return std::nullopt;
    }
    return Shot{engine::ReadPng(png), render[0]};
  };
  const auto desktop = shoot("--gl desktop", "");
  if (!desktop) GTEST_SKIP() << "no window can be opened here";
  const auto es = shoot("", "RUMPUS_GL=es");  // the environment's setting, as a phone build sets it
  ASSERT_TRUE(es) << "an OpenGL ES 3.0 context where a desktop one opens (Mesa has both): " << refused;
  EXPECT_EQ(desktop->render["gl"], "desktop");
  EXPECT_EQ(es->render["gl"], "es");
  EXPECT_EQ(es->render["drawCalls"], desktop->render["drawCalls"]);
  EXPECT_EQ(es->render["triangles"], desktop->render["triangles"]);
  EXPECT_EQ(es->render["particles"], desktop->render["particles"]);

  ASSERT_EQ(es->img.width, desktop->img.width);
  ASSERT_EQ(es->img.height, desktop->img.height);
  std::set<uint32_t> colours;
  size_t off = 0;
  double total = 0;
  const size_t pixels = desktop->img.pixels.size() / 4;
  for (size_t i = 0; i < pixels; ++i) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = std::abs(int(es->img.pixels[i * 4 + c]) - int(desktop->img.pixels[i * 4 + c]));
      worst = std::max(worst, d);
      total += d;
    }
    off += worst > 24 ? 1 : 0;
    const uint8_t* p = &desktop->img.pixels[i * 4];
    colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
  }
  EXPECT_GT(colours.size(), 200u) << "a frame of play, not a blank one";
  EXPECT_LT(double(off) / double(pixels), 0.01) << "pixels that differ by more than rounding";
  EXPECT_LT(total / double(pixels * 3), 2.0) << "mean difference per channel";
}
