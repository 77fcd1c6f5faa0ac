#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/Signal.h"

namespace engine {
namespace {

// Every sound the game names, with how long it may ring (seconds, to 1% of its peak).
struct Expected {
  const char* name;
  float minLength;
  float maxLength;
};
const Expected kSounds[] = {
    {"Impact", 0.08f, 0.3f},
    {"Throw_Light", 0.12f, 0.3f},
    {"Throw_Medium", 0.2f, 0.4f},
    {"Throw_Heavy", 0.3f, 0.55f},
    {"Furniture_Break", 0.35f, 0.9f},
    {"Small_Object_Break", 0.3f, 0.8f},
    {"Explosion", 0.9f, 2.0f},
    {"Ui_Click", 0.01f, 0.05f},
    {"Coin", 0.25f, 0.5f},
    {"Coins_Collect", 0.35f, 0.7f},
    {"Level_Complete", 0.7f, 1.3f},
    // What each throwable lands with: the sound of its material.
    {"Impact_Metal", 0.2f, 0.45f},
    {"Impact_Wood", 0.06f, 0.2f},
    {"Impact_Stone", 0.1f, 0.3f},
    {"Impact_Plastic", 0.03f, 0.12f},
    {"Impact_Rubber", 0.08f, 0.22f},
    {"Impact_Soft", 0.06f, 0.2f},
    {"Impact_Squelch", 0.08f, 0.25f},
    {"Impact_Ceramic", 0.08f, 0.25f},
};

class SoundAssetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { system = new AudioSystem({.output = AudioOutput::Null}); }
  static void TearDownTestSuite() { delete system; }
  static std::vector<float> Samples(const char* name) {
    auto clip = system->GetClip(name);
    return clip ? clip->samples() : std::vector<float>{};
  }
  static float Brightness(const char* name) { return test::ZeroCrossingRate(Samples(name), 44100, 0.01f); }
  static inline AudioSystem* system = nullptr;
};

TEST_F(SoundAssetsTest, EverySoundLoadsAndIsAudibleForItsLength) {
  LogCapture log;
  for (const Expected& e : kSounds) {
    const std::vector<float> s = Samples(e.name);
    ASSERT_FALSE(s.empty()) << e.name;
    EXPECT_GT(test::Peak(s), 0.3f) << e.name;
    EXPECT_LE(test::Peak(s), 1.0f) << e.name;
    const float length = test::AudibleLength(s, 44100);
    EXPECT_GE(length, e.minLength) << e.name;
    EXPECT_LE(length, e.maxLength) << e.name;
  }
  EXPECT_FALSE(log.Contains("Sound '"));
}

TEST_F(SoundAssetsTest, SoundsHaveTheirCharacter) {
  // Lighter throws are higher swishes; glass is brighter than wood, wood brighter than a boom.
  EXPECT_GT(Brightness("Throw_Light"), Brightness("Throw_Medium"));
  EXPECT_GT(Brightness("Throw_Medium"), Brightness("Throw_Heavy"));
  EXPECT_GT(Brightness("Small_Object_Break"), Brightness("Furniture_Break"));
  EXPECT_GT(Brightness("Furniture_Break"), Brightness("Explosion"));
  EXPECT_GT(Brightness("Impact"), 0.0f);
  EXPECT_LT(Brightness("Impact"), Brightness("Small_Object_Break"));
  // Ceramic rings brighter than metal, metal than wood; a soft landing is the dullest of all.
  EXPECT_GT(Brightness("Impact_Ceramic"), Brightness("Impact_Metal"));
  EXPECT_GT(Brightness("Impact_Metal"), Brightness("Impact_Wood"));
  EXPECT_GT(Brightness("Impact_Plastic"), Brightness("Impact_Rubber"));
  for (const char* other :
       {"Impact_Wood", "Impact_Stone", "Impact_Plastic", "Impact_Rubber", "Impact_Squelch"}) {
    EXPECT_LT(Brightness("Impact_Soft"), Brightness(other)) << other;
  }
  // A boom carries more energy for longer than any break.
  const auto boom = Samples("Explosion"), wood = Samples("Furniture_Break");
  EXPECT_GT(test::Rms(boom, 22050, 44100), test::Rms(wood, 22050, 44100) * 3);
}

}  // namespace
}  // namespace engine
