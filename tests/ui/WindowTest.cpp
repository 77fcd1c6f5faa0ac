// The game in a real window (under the test runner's virtual display): screenshots of the title,
// the HUD, the end-of-level screen and the next title, checked for the colours the screens put
// where a player looks. Each picture comes from its own seeded run of the game; the runs are
// deterministic, so the frame of the level's end found in a headless run holds in the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Image.h"
#include "engine/storage/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
  int exitCode = -1;
  std::string stderrText;
  std::vector<nlohmann::json> trace;
};

struct WindowFixture : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    char tmpl[] = "/tmp/rumpus-window-XXXXXX";
    dir = mkdtemp(tmpl);
    // The screens are looked at as laid out without a banner strip: the game's assets as a user
    // acquisition build, which shows no ads.
    const char* root = std::getenv("RUMPUS_ASSETS");
    ASSERT_NE(root, nullptr);
    fs::copy(root, dir / "assets", fs::copy_options::recursive);
    std::ofstream(dir / "assets" / "config" / "BuildHelpersSetting.json")
        << R"({"platform": "Android", "buildType": "UA", "versionNumber": "0.1.0", "buildNumber": "1"})";
  }
  void TearDown() override { fs::remove_all(dir); }

  GameRun Game(const std::string& pArgs, const std::string& pName) {
    GameRun run;
    const fs::path trace = dir / (pName + ".jsonl");
    const fs::path err = dir / (pName + ".err");
    // RUMPUS_GAME names another build of the game to look at.
    const char* other = std::getenv("RUMPUS_GAME");
    const std::string binary = other && *other ? other : RUMPUS_BINARY;
    const std::string cmd = binary + " --size 540x960 --seed 4 --assets " + (dir / "assets").string() + " " +
                            pArgs + " --trace " + trace.string() + " > /dev/null 2> " + err.string();
    const int status = std::system(cmd.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    std::ifstream t(trace);
    for (std::string line; std::getline(t, line);) {
      if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line));
    }
    std::ifstream e(err);
    run.stderrText.assign(std::istreambuf_iterator<char>(e), {});
    return run;
  }

  /// A windowed run that writes `pName`.png after `pFrames` frames; skips the test without a display.
  engine::Image Shot(const std::string& pArgs, int pFrames, const std::string& pName,
                     GameRun* pRun = nullptr) {
    const fs::path png = dir / (pName + ".png");
    GameRun run =
        Game(pArgs + " --frames " + std::to_string(pFrames) + " --screenshot " + png.string(), pName);
    if (run.stderrText.find("no window could be opened") != std::string::npos) {
      skipped = true;
      return {};
    }
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    if (pRun) *pRun = run;
    engine::Image img = engine::ReadPng(png.string());
    EXPECT_EQ(img.width, 540) << pName;
    EXPECT_EQ(img.height, 960) << pName;
    return img;
  }

  /// A data folder of a player who has seen the tutorial.
  std::string ReturningPlayer(const std::string& pName) {
    const fs::path data = dir / pName;
    fs::create_directories(data);
    auto store = engine::SqliteStore::Open(data);
    EXPECT_TRUE(store);
    if (store) store->SetInt("TutoDone", 1);
    return "--data " + data.string();
  }

  bool skipped = false;
};

/// Share of the pixels of a box (pixels, origin top-left) for which `pTest(r, g, b)` holds.
double Share(const engine::Image& pImg, int pX0, int pY0, int pX1, int pY1,
             const std::function<bool(int, int, int)>& pTest) {
  if (pImg.width == 0) return 0;
  int hits = 0, all = 0;
  for (int y = pY0; y < pY1; ++y) {
    for (int x = pX0; x < pX1; ++x) {
      const uint8_t* p = &pImg.pixels[(static_cast<size_t>(y) * pImg.width + x) * 4];
      hits += pTest(p[0], p[1], p[2]) ? 1 : 0;
      ++all;
    }
  }
  return all ? static_cast<double>(hits) / all : 0;
}
bool Yellow(int r, int g, int b) {
  return r > 200 && g > 150 && b < 110;
}
bool Green(int r, int g, int b) {
  return g > 150 && r < 130 && b < 150;
}
bool Dark(int r, int g, int b) {
  return r + g + b < 200;
}

/// Cell `pIndex` of the level strip at the top of the HUD.
double CellShare(const engine::Image& pImg, int pIndex, bool (*pTest)(int, int, int)) {
  const int cx = 92 + 71 * pIndex;
  return Share(pImg, cx - 14, 77 - 14, cx + 14, 77 + 14, pTest);
}

}  // namespace

#define SKIP_WITHOUT_WINDOW() \
  if (skipped) GTEST_SKIP() << "no window can be opened here"

TEST_F(WindowFixture, FreshStartShowsTheTutorialOverTheHud) {
  const engine::Image img = Shot("--fresh", 60, "fresh");
  SKIP_WITHOUT_WINDOW();
  EXPECT_GT(CellShare(img, 0, Yellow), 0.5) << "the first level is the current cell";
  EXPECT_GT(CellShare(img, 1, [](int r, int g, int b) { return r > 190 && g > 190 && b > 200; }), 0.5);
  EXPECT_GT(Share(img, 60, 740, 480, 800, Dark), 0.3) << "the tutorial card asks for a drag";
  EXPECT_LT(Share(img, 100, 240, 440, 320, Yellow), 0.02) << "no title logo during the tutorial";
}

// The textures and the interface's atlas go up behind the loading cover: the first frame, the
// title of a returning player or a fresh start's first room, uploads none.
TEST_F(WindowFixture, TheFirstFrameUploadsNoTexture) {
  for (const std::string& start : {ReturningPlayer("first"), std::string("--fresh")}) {
    GameRun run;
    Shot(start, 1, "first", &run);
    SKIP_WITHOUT_WINDOW();
    int uploads = -1;
    for (auto& l : run.trace) {
      if (l["kind"] == "render") uploads = l["textureUploads"].get<int>();
    }
    EXPECT_EQ(uploads, 0) << start;
  }
}

TEST_F(WindowFixture, TitleThenTapToPlayShowsTheHud) {
  const std::string data = ReturningPlayer("title");
  const engine::Image title = Shot(data, 60, "title");
  SKIP_WITHOUT_WINDOW();
  EXPECT_GT(Share(title, 100, 240, 440, 320, Yellow), 0.08) << "the logo";
  EXPECT_GT(Share(title, 100, 760, 440, 830, Dark), 0.3) << "the tap-to-play card";

  const fs::path script = dir / "tap.json";
  std::ofstream(script) << R"([{"wait": 0.5}, {"tap": [0.5, 0.45]}, {"wait": 1.0}])";
  GameRun run;
  const engine::Image hud = Shot(ReturningPlayer("hud") + " --script " + script.string(), 100, "hud", &run);
  bool playing = false;
  for (auto& l : run.trace) playing = playing || (l["kind"] == "state" && l["state"] == "InGame");
  EXPECT_TRUE(playing);
  EXPECT_LT(Share(hud, 100, 240, 440, 320, Yellow), 0.02) << "the title is gone";
  EXPECT_GT(CellShare(hud, 0, Yellow), 0.5);
  EXPECT_GT(Share(hud, 380, 14, 520, 60, Dark), 0.3) << "the coin counter";
}

TEST_F(WindowFixture, EndOfLevelScreenThenNoThanksLeadsToTheNextTitle) {
  // No ad fills: the end screen as it stands without a banner (which moves the safe area up).
  const fs::path noFill = dir / "noFill.json";
  std::ofstream(noFill) << R"({"viewer": "noFill", "networks": [{"name": "N"}]})";
  // A tap starts the level and the level's end comes at once (the call its last prop makes), so the
  // window draws the end screen without playing the level through; the screen is left through the
  // no-thanks control, and the title of the next level is up once the black cover has cleared.
  const fs::path script = dir / "nothanks.json";
  std::ofstream(script) << R"([{"wait": 0.5}, {"tap": [0.5, 0.45]}, {"wait": 1.0},
    {"call": "GameManager.LevelComplete"}, {"wait": 2.5},
    {"press": "UI/Main/LevelComplete/Safe/NoThanks"}, {"wait": 1.0}])";
  const std::string play = " --script " + script.string() + " --ads " + noFill.string();
  auto stateFrame = [](const GameRun& pRun, const char* pState) {
    for (auto& l : pRun.trace) {
      if (l["kind"] == "state" && l["state"] == pState) return l["frame"].get<int>();
    }
    return -1;
  };
  // The frame of the level's end, found headless (the run is the same frame for frame in the window).
  const GameRun probe = Game("--headless " + ReturningPlayer("probe") + play, "probe");
  ASSERT_EQ(probe.exitCode, 0) << probe.stderrText;
  const int complete = stateFrame(probe, "LevelComplete");
  ASSERT_GT(complete, 0);

  // The end screen once its meter and buttons are in, before the no-thanks press.
  GameRun ended;
  const engine::Image end = Shot(ReturningPlayer("end") + play, complete + 148, "end", &ended);
  SKIP_WITHOUT_WINDOW();
  EXPECT_EQ(stateFrame(ended, "LevelComplete"), complete);
  EXPECT_GT(Share(end, 0, 0, 540, 960, [](int r, int g, int b) { return r + g + b < 260; }), 0.4)
      << "the room is dimmed behind the end-of-level screen";
  EXPECT_GT(Share(end, 258, 420, 282, 460, Green), 0.4) << "the x4 band in the middle of the meter";
  EXPECT_GT(Share(end, 205, 420, 235, 460, Yellow), 0.4) << "an x3 band";
  // The claim button, greyed by its overlay while no video is ready.
  EXPECT_GT(Share(end, 200, 665, 340, 715, [](int r, int g, int b) { return g > r + 20 && g > b + 10; }), 0.3)
      << "the claim button";
  EXPECT_GT(Share(end, 40, 140, 500, 190, Yellow), 0.05) << "the heading";

  GameRun run;
  const engine::Image next = Shot(ReturningPlayer("next") + play, 310, "next", &run);
  int resetFrame = -1;
  for (auto& l : run.trace) {
    if (l["kind"] == "event" && l["name"] == "onReset") resetFrame = l["frame"].get<int>();
  }
  const int completeFrame = stateFrame(run, "LevelComplete");
  ASSERT_GT(completeFrame, 0);
  // Pressed 2.5 s after the end, the control fades the cover in for 0.25 s before the reset.
  EXPECT_NEAR(resetFrame, completeFrame + 150 + 15, 2);
  EXPECT_GT(Share(next, 100, 240, 440, 320, Yellow), 0.08) << "the title is back";
  EXPECT_GT(CellShare(next, 0, Green), 0.5) << "level 1 completed";
  EXPECT_GT(CellShare(next, 1, Yellow), 0.5) << "level 2 is current";
}

TEST_F(WindowFixture, BothShopsShowTheirCellsInThreeDimensionsTheSelectedOneAndThePreview) {
  const fs::path objects = dir / "objects.json";
  std::ofstream(objects) << R"([{"wait": 0.5}, {"press": "UI/Main/Title/Safe/ObjectsShop"}, {"wait": 1.0}])";
  GameRun run;
  const engine::Image shop =
      Shot(ReturningPlayer("objects") + " --script " + objects.string(), 100, "objects", &run);
  SKIP_WITHOUT_WINDOW();
  auto selected = [](int r, int g, int b) { return r > 230 && g > 200 && b > 80 && b < 170; };
  auto locked = [](int r, int g, int b) {
    return r > 85 && r < 130 && g > 95 && g < 135 && b > 125 && b < 170;
  };
  auto blue = [](int r, int, int b) { return b > 130 && b > r + 40; };
  // The first cell (the phone, owned) is the selected one; the second (the anvil) is locked and
  // shows its object as a black silhouette; the ball next to them is drawn in its colours.
  EXPECT_GT(Share(shop, 78, 375, 95, 455, selected), 0.8) << "the selected cell";
  EXPECT_GT(
      Share(shop, 117, 389, 140, 413, [](int r, int g, int b) { return g > 150 && r < 190 && b < 190; }), 0.3)
      << "the phone's screen in its cell";
  EXPECT_GT(Share(shop, 216, 375, 232, 445, locked), 0.8) << "a locked cell";
  EXPECT_GT(Share(shop, 245, 397, 295, 420, Dark), 0.3) << "the anvil's silhouette";
  EXPECT_GT(
      Share(shop, 392, 411, 428, 433, [](int r, int g, int b) { return r > 150 && g < 110 && b < 110; }), 0.5)
      << "the ball, red";
  // The preview shows the selected phone large, with one full star of three.
  EXPECT_GT(
      Share(shop, 250, 146, 284, 176, [](int r, int g, int b) { return g > 150 && r < 190 && b < 190; }), 0.3)
      << "the phone's screen in the preview";
  EXPECT_GT(Share(shop, 217, 254, 233, 270, Yellow), 0.6) << "the first star";
  EXPECT_LT(Share(shop, 307, 254, 323, 270, Yellow), 0.4) << "the third star is empty";
  // The shop, its 3D cells and the room behind it stay within a draw-call budget.
  int drawCalls = -1;
  for (auto& l : run.trace) {
    if (l["kind"] == "render") drawCalls = l["drawCalls"].get<int>();
  }
  EXPECT_GT(drawCalls, 0);
  EXPECT_LE(drawCalls, 40);

  const fs::path looks = dir / "looks.json";
  std::ofstream(looks) << R"([{"wait": 0.5}, {"press": "UI/Main/Title/Safe/LooksShop"}, {"wait": 1.0}])";
  const engine::Image chars =
      Shot(ReturningPlayer("looks") + " --script " + looks.string(), 100, "looks", &run);
  EXPECT_GT(Share(chars, 35, 380, 55, 540, selected), 0.8) << "the owned look, selected";
  EXPECT_GT(Share(chars, 88, 410, 118, 440, blue), 0.2) << "its blue shirt";
  EXPECT_GT(Share(chars, 205, 380, 222, 540, locked), 0.8) << "a locked look";
  EXPECT_GT(Share(chars, 258, 420, 288, 480, Dark), 0.3) << "its silhouette";
  EXPECT_GT(Share(chars, 256, 150, 288, 178, blue), 0.2) << "the preview";
  for (auto& l : run.trace) {
    if (l["kind"] == "render") {
      EXPECT_LE(l["drawCalls"].get<int>(), 40);
    }
  }
}
