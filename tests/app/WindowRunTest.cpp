// The game in a window (under the test runner's virtual display) when its run ends early.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "GameRun.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;

TEST(WindowRun, AScreenshotPastTheEndOfTheRunShowsTheLastFrameAndSaysWhich) {
  TempDir dir;
  const fs::path png = dir.path / "shot.png", trace = dir.path / "trace.jsonl", err = dir.path / "stderr.txt";
  BackgroundRun game;
  // No sound driver chosen for it: the game's own line at most, none of the sound libraries' noise.
  ASSERT_TRUE(game.Start({"--fresh", "--size", "64x128", "--frames", "1000000", "--screenshot", png.string(), "--trace",
                          trace.string()},
                         err.string(), {"ALSOFT_DRIVERS"}));
  // Whenever the signal comes, the frame under way is the last one: its picture is taken.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const int code = game.Stop(SIGTERM);
  const std::string errors = ReadText(err);
  if (errors.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no window can be opened here";
  EXPECT_EQ(code, 128 + SIGTERM) << errors;

  // The frame the run ended at is the one in the picture.
  std::string last;
  std::istringstream lines(ReadText(trace));
  for (std::string line; std::getline(lines, line);) last = line;
  const int frame = nlohmann::json::parse(last)["frame"];
  EXPECT_NE(errors.find("the screenshot '" + png.string() + "' shows frame " + std::to_string(frame) + ", the last one drawn"),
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
