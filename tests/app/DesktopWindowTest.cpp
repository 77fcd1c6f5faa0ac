// The game's window as a desktop player uses it (under the test runner's virtual display): resized
// by the window system, switched to fullscreen by F11 and back by Alt+Enter, and opened the next
// time with the size, place and fullscreen state it was left in. The window system is driven from
// outside, as a player's would be (xdotool); each picture is the last frame the game drew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "GameRun.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

/// Runs `xdotool ARGS` and gives back what it printed (empty when it failed).
std::string Xdotool(const std::string& args) {
  std::string out;
  if (FILE* p = popen(("xdotool " + args + " 2>/dev/null").c_str(), "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) out += buf;
    if (pclose(p) != 0) out.clear();
  }
  return out;
}

json ReadJson(const fs::path& file) {
  return json::parse(ReadText(file), nullptr, false);
}

/// Colours in a picture: a drawn frame has many, a blank or stretched-from-nothing one few.
size_t Colours(const engine::Image& img) {
  std::set<uint32_t> colours;
  for (size_t i = 0; i + 3 < img.pixels.size(); i += 4) {
    colours.insert(img.pixels[i] << 16 | img.pixels[i + 1] << 8 | img.pixels[i + 2]);
  }
  return colours.size();
}

/// Share of the pixels of a box (fractions of the picture, from the top-left) for which `pick` holds.
template <class Pick>
double Share(const engine::Image& img, double x0, double y0, double x1, double y1, Pick pick) {
  size_t n = 0, hits = 0;
  for (int y = int(y0 * img.height); y < int(y1 * img.height); ++y) {
    for (int x = int(x0 * img.width); x < int(x1 * img.width); ++x) {
      const uint8_t* p = &img.pixels[(size_t(y) * img.width + x) * 4];
      ++n;
      hits += pick(p[0], p[1], p[2]) ? 1 : 0;
    }
  }
  return n ? double(hits) / double(n) : 0;
}

/// The game in a window, played by the bot so that its trace moves on every few frames.
struct WindowedGame {
  TempDir& dir;
  fs::path trace, png, err;
  BackgroundRun game;
  std::unique_ptr<TraceFollower> follow;
  std::string window;  // the X window id
  bool noWindow = false;

  WindowedGame(TempDir& pDir, const std::string& name, std::vector<std::string> args)
      : dir(pDir),
        trace(pDir.path / (name + ".jsonl")),
        png(pDir.path / (name + ".png")),
        err(pDir.path / (name + ".err")) {
    for (const std::string& a :
         std::vector<std::string>{"--bot", "--levels", "1000", "--frames", "1000000", "--screenshot",
                                  png.string(), "--trace", trace.string()}) {
      args.push_back(a);
    }
    EXPECT_TRUE(game.Start(args, err.string()));
    follow = std::make_unique<TraceFollower>(trace);
    if (follow->WaitForFrame(2, 120).is_null()) {
      noWindow = ReadText(err).find("no window could be opened") != std::string::npos;
      EXPECT_TRUE(noWindow) << "the game did not start: " << ReadText(err);
      return;
    }
    window = Xdotool("search --sync --onlyvisible --pid " + std::to_string(game.pid));
    window = window.substr(0, window.find('\n'));
    EXPECT_FALSE(window.empty()) << "no window of the game's process on the display";
  }
  /// Lets the game draw `frames` more frames than its trace has shown so far.
  void Play(int frames) {
    for (const json& l : follow->NewLines()) frame = std::max(frame, l.value("frame", int64_t{0}));
    const json reached = follow->WaitForFrame(frame + frames, 120);
    ASSERT_FALSE(reached.is_null()) << ReadText(err);
    frame = reached["frame"].get<int64_t>();
  }
  int64_t frame = 0;
  /// Ends the run (the frame under way is the last one, and its picture is taken).
  engine::Image Stop() {
    EXPECT_EQ(game.Stop(SIGTERM), 128 + SIGTERM) << ReadText(err);
    return engine::ReadPng(png.string());
  }
};

}  // namespace

TEST(DesktopWindow, ResizedThenFullscreenByF11ThenBackByAltEnterAndKeptBetweenRuns) {
  if (Xdotool("version").empty()) GTEST_SKIP() << "xdotool is not installed";
  TempDir dir;
  const fs::path data = dir.path / "data";
  fs::create_directories(data);
  const fs::path kept = data / "window.json";
  auto black = [](int r, int g, int b) { return r + g + b == 0; };

  {
    WindowedGame run(dir, "resize", {"--data", data.string(), "--size", "300x520"});
    if (run.noWindow) GTEST_SKIP() << "no window can be opened here";
    ASSERT_FALSE(run.window.empty());
    // The player drags the window to a landscape shape and moves it: the game draws all of the new
    // size, its interface laid out again for it.
    Xdotool("windowsize --sync " + run.window + " 480 360");
    Xdotool("windowmove --sync " + run.window + " 40 30");
    run.Play(30);
    const engine::Image shot = run.Stop();
    EXPECT_EQ(shot.width, 480);
    EXPECT_EQ(shot.height, 360);
    EXPECT_GT(Colours(shot), 50u);
    for (auto [x, y] : {std::pair{0.0, 0.0}, {0.8, 0.0}, {0.0, 0.8}, {0.8, 0.8}}) {
      EXPECT_LT(Share(shot, x, y, x + 0.2, y + 0.2, black), 0.5)
          << "a corner left undrawn at " << x << ", " << y;
    }
  }
  json place = ReadJson(kept);
  ASSERT_TRUE(place.is_object()) << ReadText(kept);
  EXPECT_EQ(place, json::parse(R"({"width": 480, "height": 360, "x": 40, "y": 30, "fullscreen": false})"));

  {
    // The next run opens as the window was left; F11 makes it fullscreen.
    WindowedGame run(dir, "fullscreen", {"--data", data.string()});
    ASSERT_FALSE(run.window.empty());
    const std::string opened = Xdotool("getwindowgeometry " + run.window);
    EXPECT_NE(opened.find("Position: 40,30"), std::string::npos) << opened;
    EXPECT_NE(opened.find("Geometry: 480x360"), std::string::npos) << opened;
    Xdotool("windowfocus --sync " + run.window);
    Xdotool("key --clearmodifiers F11");
    run.Play(30);
    const std::string screen = Xdotool("getdisplaygeometry");
    const std::string now = Xdotool("getwindowgeometry " + run.window);
    const engine::Image full = run.Stop();
    // Fullscreen: the game draws at the size of the display's screen.
    EXPECT_EQ(std::to_string(full.width) + " " + std::to_string(full.height) + "\n", screen);
    // Covering the screen is the window manager's part; without one (a bare X server) the window
    // keeps its place and only the game's side is seen.
    if (now.find("Geometry: " + std::to_string(full.width) + "x" + std::to_string(full.height)) !=
        std::string::npos) {
      EXPECT_LT(Share(full, 0.8, 0.8, 1.0, 1.0, black), 0.5) << "the bottom-right corner is drawn";
    }
  }
  // What was kept: the window as it was before fullscreen, and that it was fullscreen.
  place = ReadJson(kept);
  EXPECT_EQ(place, json::parse(R"({"width": 480, "height": 360, "x": 40, "y": 30, "fullscreen": true})"));

  {
    // The run after opens fullscreen; Alt+Enter gives the window its earlier place and size back.
    WindowedGame run(dir, "windowed", {"--data", data.string()});
    ASSERT_FALSE(run.window.empty());
    run.Play(10);
    Xdotool("windowfocus --sync " + run.window);
    Xdotool("key --clearmodifiers alt+Return");
    run.Play(30);
    const std::string geometry = Xdotool("getwindowgeometry " + run.window);
    const engine::Image shot = run.Stop();
    EXPECT_EQ(shot.width, 480);
    EXPECT_EQ(shot.height, 360);
    EXPECT_NE(geometry.find("Position: 40,30"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Geometry: 480x360"), std::string::npos) << geometry;
  }
  EXPECT_EQ(ReadJson(kept)["fullscreen"], false);

  // A fresh run keeps nothing and opens at the default size.
  {
    TempDir other;
    const GameRun fresh =
        RunRumpus("--fresh --frames 3 --screenshot " + (other.path / "f.png").string(), other, false);
    EXPECT_EQ(fresh.exitCode, 0) << fresh.stderrText;
    const engine::Image img = engine::ReadPng((other.path / "f.png").string());
    EXPECT_EQ(img.width, 540);
    EXPECT_EQ(img.height, 1170);
  }
  EXPECT_EQ(ReadJson(kept)["fullscreen"], false) << "a fresh run did not touch the kept place";
}

TEST(DesktopWindow, AKeptPlaceThatCannotBeUsedIsSaidOnceAndTheDefaultSizeOpens) {
  struct Case {
    const char* what;
    const char* text;
    const char* line;  // what the warning says, after the file's name
  };
  const Case cases[] = {
      {"not JSON", "{\"width\": 3", ": "},
      {"a size too small", R"({"width": 10, "height": 400, "x": 0, "y": 0, "fullscreen": false})",
       ": width and height must be whole numbers from 64 to 16384"},
      {"a position too far", R"({"width": 300, "height": 400, "x": 99999, "y": 0, "fullscreen": false})",
       ": x and y must be whole numbers from -32768 to 32768"},
      {"a read error", nullptr, ": "},         // read() fails with EIO
      {"past the size bound", nullptr, ": "},  // endless
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path data = dir.path / "data";
    fs::create_directories(data);
    if (c.text) {
      std::ofstream(data / "window.json") << c.text;
    } else {
      fs::create_symlink(std::string(c.what) == "a read error" ? "/proc/self/mem" : "/dev/zero",
                         data / "window.json");
    }
    const fs::path png = dir.path / "shot.png";
    const GameRun run = RunRumpus("--data " + data.string() + " --frames 3 --screenshot " + png.string(), dir,
                                  true, "ALSOFT_DRIVERS=null");
    if (run.stderrText.find("no window could be opened") != std::string::npos)
      GTEST_SKIP() << "no window here";
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    int warnings = 0;
    for (const json& l : run.Kind("log")) {
      const std::string text = l["text"];
      if (text.rfind((data / "window.json").string() + c.line, 0) == 0) ++warnings;
    }
    EXPECT_EQ(warnings, 1) << run.stderrText;
    const engine::Image img = engine::ReadPng(png.string());
    EXPECT_EQ(img.width, 540);
    EXPECT_EQ(img.height, 1170);
    // Closed, the window left a place that reads back.
    const json place = ReadJson(data / "window.json");
    EXPECT_EQ(place["width"], 540);
    EXPECT_EQ(place["height"], 1170);
  }
}
