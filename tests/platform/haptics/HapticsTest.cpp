#include "platform/haptics/Haptics.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Trace.h"

namespace platform {
namespace {

TEST(HapticPatternTest, EveryPatternHasItsNameAndPulses) {
  struct Case {
    HapticType type;
    const char* name;
    size_t pulses;
    float firstStrength;
    float duration;
  };
  // The duration runs to the end of the last pulse: HeavyImpact's 0.045 s is the 45 ms rumble seen
  // in the pulse test below.
  const Case cases[] = {
      {HapticType::Selection, "Selection", 1, 0.25f, 0.010f},
      {HapticType::Success, "Success", 2, 0.5f, 0.14f},
      {HapticType::Warning, "Warning", 2, 0.8f, 0.18f},
      {HapticType::Failure, "Failure", 3, 0.7f, 0.25f},
      {HapticType::LightImpact, "LightImpact", 1, 0.35f, 0.020f},
      {HapticType::MediumImpact, "MediumImpact", 1, 0.6f, 0.030f},
      {HapticType::HeavyImpact, "HeavyImpact", 1, 1.0f, 0.045f},
      {HapticType::RigidImpact, "RigidImpact", 1, 0.8f, 0.012f},
      {HapticType::SoftImpact, "SoftImpact", 1, 0.45f, 0.060f},
  };
  // A pattern type added without a row here stops the build.
  static_assert(std::size(cases) == kHapticTypeCount);
  for (const Case& c : cases) {
    EXPECT_EQ(HapticTypeName(c.type), c.name);
    EXPECT_EQ(HapticTypeFromName(c.name), c.type);
    const auto pulses = HapticPulses(c.type);
    // Must stop the test on a mismatch, because pulses[0] is read next.
    ASSERT_EQ(pulses.size(), c.pulses) << c.name;
    EXPECT_FLOAT_EQ(pulses[0].delay, 0) << c.name;
    EXPECT_FLOAT_EQ(pulses[0].strength, c.firstStrength) << c.name;
    EXPECT_NEAR(HapticDuration(c.type), c.duration, 1e-6f) << c.name;
    // Delays count from the request and must strictly rise, so two pulses never start together.
    for (size_t i = 1; i < pulses.size(); ++i) EXPECT_GT(pulses[i].delay, pulses[i - 1].delay) << c.name;
    for (const HapticPulse& p : pulses) EXPECT_TRUE(p.strength > 0 && p.strength <= 1) << c.name;
  }
  EXPECT_EQ(HapticTypeFromName("Buzz"), std::nullopt);
  EXPECT_EQ(HapticTypeFromName("lightimpact"), std::nullopt) << "names are exact";
}

TEST(HapticsTest, RequestsAreRecordedWithoutADevice) {
  Haptics haptics(true);  // a machine without a rumble device still records
  std::vector<std::string> seen;
  haptics.onPlay.Subscribe([&](HapticType t) { seen.emplace_back(HapticTypeName(t)); });
  haptics.Play(HapticType::LightImpact);
  haptics.Play(HapticType::HeavyImpact);
  haptics.Play(HapticType::LightImpact);
  EXPECT_EQ(seen, (std::vector<std::string>{"LightImpact", "HeavyImpact", "LightImpact"}));
  // The machine running the test may have a device, so the empty name is checked only when there
  // is none.
  if (!haptics.hasDevice()) {
    EXPECT_TRUE(haptics.deviceName().empty());
  }
}

TEST(HapticsTest, EveryRequestIsATraceLine) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("rumpus-haptics-" + std::to_string(::getpid()) + ".jsonl"))
          .string();
  ASSERT_TRUE(engine::Trace::Open(path));
  Haptics haptics(false);
  haptics.Play(HapticType::HeavyImpact);
  haptics.Play(HapticType::Selection);
  // Closed before reading, so both lines are in the file.
  engine::Trace::Close();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(path);
  const std::string t = text.str();
  const size_t heavy = t.find(R"("kind":"haptic","pattern":"HeavyImpact"})");
  const size_t selection = t.find(R"("kind":"haptic","pattern":"Selection"})");
  // A missing line must stop here: npos is the largest size_t, so a lost Selection line would pass
  // the order check below.
  ASSERT_NE(heavy, std::string::npos) << t;
  ASSERT_NE(selection, std::string::npos) << t;
  EXPECT_LT(heavy, selection);
}

TEST(HapticsTest, PulsesPlayOnTheOutputWhenDueAndANewPatternCutsTheOld) {
  Haptics haptics(false);
  std::vector<std::pair<float, uint32_t>> rumbles;
  haptics.SetRumble([&](float s, uint32_t ms) { rumbles.emplace_back(s, ms); });

  haptics.Play(HapticType::Failure);
  ASSERT_EQ(rumbles.size(), 1u) << "the first pulse starts with the request";
  EXPECT_TRUE(haptics.busy());
  // Failure's later pulses fall due between these steps: at 0.05 s none, by 0.11 s the second, by
  // 0.21 s the third.
  haptics.Update(0.05f);
  EXPECT_EQ(rumbles.size(), 1u);
  haptics.Update(0.06f);
  EXPECT_EQ(rumbles.size(), 2u);
  haptics.Update(0.1f);
  ASSERT_EQ(rumbles.size(), 3u);
  EXPECT_EQ(rumbles[2], (std::pair<float, uint32_t>{1.0f, 50}));
  // Busy means pulses are still waiting to be sent; the last one, 50 ms long, has only just
  // started.
  EXPECT_FALSE(haptics.busy());

  rumbles.clear();
  haptics.Play(HapticType::Success);
  haptics.Play(HapticType::HeavyImpact);
  // One second is well past Success's 0.14 s, so its second pulse would have shown up if it were
  // still waiting.
  haptics.Update(1);
  EXPECT_EQ(rumbles, (std::vector<std::pair<float, uint32_t>>{{0.5f, 30}, {1.0f, 45}}))
      << "the success pattern's second pulse was cut";

  haptics.SetRumble(nullptr);
  haptics.Play(HapticType::Selection);  // nowhere to go: no crash, still recorded
  EXPECT_FALSE(haptics.busy());
}

}  // namespace
}  // namespace platform
