// Plays through OpenAL Soft's wave writer and listens to what came out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Voice.h"
#include "engine/audio/WaveFile.h"
#include "tests/engine/audio/Signal.h"

namespace engine {
namespace {

// One file per process: OpenAL Soft reads the wave writer's configuration once.
const std::string& RecordingPath() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("rumpus-wave-test-" + std::to_string(::getpid()) + ".wav"))
          .string();
  return path;
}

struct Take {
  bool mute = false;
  float pitch = 1;
  float spatialBlend = 0;
  Vec3 position{0, 0, 0};
  Quat listener{1, 0, 0, 0};
};

// Opens a recording system, plays a 440 Hz tone once with the take's settings, waits for it to end
// and gives back the recording (stereo).
WaveData Record(const Take& take) {
  {
    AudioSystem system({.output = AudioOutput::Wave, .waveFile = RecordingPath()});
    EXPECT_EQ(system.output(), AudioOutput::Wave);
    system.SetListener({0, 0, 0}, take.listener);
    Voice voice(&system);
    voice.SetClip(system.CreateClip("tone", test::Sine(440, 0.3f, 44100, 0.5f), 44100));
    voice.SetMute(take.mute);
    voice.SetPitch(take.pitch);
    voice.SetSpatialBlend(take.spatialBlend);
    voice.SetPosition(take.position);
    voice.Play();
    // The wave writer mixes in real time; the bound only keeps a broken driver from hanging the test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (voice.IsPlaying() && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      system.Update(0.01f);
    }
    EXPECT_FALSE(voice.IsPlaying());
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  auto wave = ReadWaveFile(RecordingPath());
  EXPECT_TRUE(wave.has_value());
  return wave.value_or(WaveData{});
}

class WaveRecordingTest : public ::testing::Test {
 protected:
  static void TearDownTestSuite() {
    std::error_code ignored;
    std::filesystem::remove(RecordingPath(), ignored);
  }
};

TEST_F(WaveRecordingTest, PlayedIsAudibleMutedIsSilentPitchedIsShifted) {
  const WaveData plain = Record({});
  ASSERT_EQ(plain.channels, 2);
  ASSERT_EQ(plain.sampleRate, 44100);
  const std::vector<float> left = plain.Channel(0);
  EXPECT_GT(test::Rms(left), 0.02f) << "a played sound is heard";
  const float rate = test::ZeroCrossingRate(left, plain.sampleRate);
  EXPECT_NEAR(rate / 2, 440, 15);

  const WaveData muted = Record({.mute = true});
  EXPECT_GT(muted.frames(), 0u);
  EXPECT_LT(test::Peak(muted.samples), 1e-4f) << "a muted sound is silent";

  for (float pitch : {0.75f, 1.5f, 2.0f}) {
    const WaveData shifted = Record({.pitch = pitch});
    const std::vector<float> l = shifted.Channel(0);
    EXPECT_GT(test::Rms(l), 0.02f) << pitch;
    EXPECT_NEAR(test::ZeroCrossingRate(l, shifted.sampleRate) / rate, pitch, 0.05f * pitch);
  }
}

TEST_F(WaveRecordingTest, SpatialSoundComesFromItsSide) {
  struct Case {
    const char* name;
    Take take;
    bool louderRight;
  };
  const Case cases[] = {
      {"right of the listener", {.spatialBlend = 1, .position = {3, 0, 0}}, true},
      {"left of the listener", {.spatialBlend = 1, .position = {-3, 0, 0}}, false},
      {"right, listener turned round",
       {.spatialBlend = 1, .position = {3, 0, 0}, .listener = Euler(0, 180, 0)},
       false},
  };
  for (const Case& c : cases) {
    const WaveData w = Record(c.take);
    const float l = test::Rms(w.Channel(0)), r = test::Rms(w.Channel(1));
    EXPECT_GT(l + r, 0.005f) << c.name;
    if (c.louderRight) {
      EXPECT_GT(r, l * 1.5f) << c.name;
    } else {
      EXPECT_GT(l, r * 1.5f) << c.name;
    }
  }
  // Flat (blend 0) is centred, wherever the node is.
  const WaveData flat = Record({.spatialBlend = 0, .position = {3, 0, 0}});
  EXPECT_NEAR(test::Rms(flat.Channel(0)), test::Rms(flat.Channel(1)), 1e-3f);
}

}  // namespace
}  // namespace engine
