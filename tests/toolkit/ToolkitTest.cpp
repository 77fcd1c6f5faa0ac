#include <gtest/gtest.h>

#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryStore.h"
#include "services/Advertisement.h"
#include "services/Analytics.h"
#include "toolkit/AppVersion.h"
#include "toolkit/AudioManager.h"
#include "toolkit/Register.h"
#include "toolkit/SavedStore.h"

namespace {
using namespace BrellowTools::AudioManager;
using BrellowTools::NiloManager::Advertisement;

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      BrellowTools::RegisterToolkit();
      engine::RegisterComponent<Advertisement>("Advertisement");
      engine::RegisterAudioComponents();
      registered = true;
    }
    engine::World::SetCurrent(&world);
    BrellowTools::SetSavedStore(&store);
    engine::Random::Shared().Seed(3);
  }
  void TearDown() override {
    world.Clear();
    engine::World::SetCurrent(nullptr);
    BrellowTools::SetSavedStore(nullptr);
  }
  AudioManager& Audio(const std::string& channels) {
    std::string error;
    const std::string text = R"({"objects": [{"name": "Audio", "components": [{"type": "AudioManager", "globalVolume": 0.5,
        "channelsData": )" + channels + "}]}]}";
    EXPECT_NE(world.LoadSceneFromText("T", text, false, &error), nullptr) << error;
    return *AudioManager::Instance();
  }
  engine::MemoryStore store;
  engine::World world;
};

TEST_F(ToolkitTest, ChannelPoolsAreClampedAndUsedInTurn) {
  AudioManager& audio = Audio(R"([
      {"name": "SFX_Impact", "maxAudioSources": 0, "audioDataList": []},
      {"name": "SFX_Explosion", "maxAudioSources": 5000, "audioDataList": []},
      {"name": "SFX_Throw", "maxAudioSources": 2, "audioDataList": [
        {"name": "Throw Light", "audioClip": "Throw_Light", "channel": "SFX_Throw", "volume": 0.8}]}])");
  ASSERT_EQ(audio.channels().size(), 3u);
  EXPECT_EQ(audio.channels()[0].audioObjects.size(), 1u);
  EXPECT_EQ(audio.channels()[1].audioObjects.size(), 999u);
  std::vector<std::string> used;
  for (int i = 0; i < 3; ++i) {
    used.push_back(audio.channels()[2].audioObjects.front()->name());
    audio.Play(SFX_Throw::Throw_Light);
  }
  EXPECT_EQ(used, (std::vector<std::string>{"SFX_Throw_1", "SFX_Throw_2", "SFX_Throw_1"}));
}

TEST_F(ToolkitTest, PlayFindsTheSoundByIdentifierAndScalesItsVolume) {
  AudioManager& audio = Audio(R"([{"name": "SFX_FurnitureBreak", "maxAudioSources": 1, "audioDataList": [
        {"name": "Furniture Break", "audioClip": "Furniture_Break", "channel": "SFX_FurnitureBreak",
         "volumeRatio": 0.8, "volume": 1, "pitch": 1.2}]}])");
  audio.Play(SFX_FurnitureBreak::Furniture_Break, 0.5f, 999);
  engine::SoundPlayer* player = audio.channels()[0].audioObjects.front()->audioSource();
  EXPECT_EQ(player->clip, "Furniture_Break");
  EXPECT_FLOAT_EQ(player->volume, 0.5f * 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(player->pitch, 1.2f);
  audio.Play(SFX_FurnitureBreak::Furniture_Break);
  EXPECT_FLOAT_EQ(player->volume, 1.0f * 0.8f * 0.5f);
  engine::LogCapture log;
  audio.Play(SFX_Impact::Impact);
  EXPECT_TRUE(log.Contains("(Play) Impact AudioData was not found or is not an audio enum value."));
}

TEST_F(ToolkitTest, RandomWithoutRepetitionsNeverRepeatsAClip) {
  AudioManager& audio = Audio(R"([{"name": "SFX_Impact", "maxAudioSources": 1, "audioDataList": [
        {"name": "Impact", "multi": true, "shuffleMode": "RandomWithoutRepetitions", "audioClips": ["A", "B"],
         "channel": "SFX_Impact"}]}])");
  engine::SoundPlayer* player = audio.channels()[0].audioObjects.front()->audioSource();
  std::string last;
  for (int i = 0; i < 8; ++i) {
    audio.Play(SFX_Impact::Impact);
    EXPECT_NE(player->clip, last);
    last = player->clip;
  }
}

TEST_F(ToolkitTest, MutingHoldsForSoundsStartedLater) {
  AudioManager& audio = Audio(R"([{"name": "SFX_Impact", "maxAudioSources": 2, "audioDataList": [
        {"name": "Impact", "audioClip": "Impact", "channel": "SFX_Impact"}]}])");
  audio.MuteAllChannels(true);
  audio.Play(SFX_Impact::Impact);
  for (auto& ref : audio.allAudioObjects()) EXPECT_TRUE(ref->audioSource()->mute);
  audio.MuteAllChannels(false);
  for (auto& ref : audio.allAudioObjects()) EXPECT_FALSE(ref->audioSource()->mute);
}

TEST_F(ToolkitTest, SingletonIsCreatedOnDemandAndASecondCopyLosesOnlyItsComponent) {
  Advertisement* ads = Advertisement::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->object().name(), "BrellowTools.NiloManager.Advertisement");
  EXPECT_NE(world.FindScene(ads->object().scene()->name), world.activeScene()) << "kept across scene loads";
  engine::SceneObject* host = world.CreateObject("Second");
  auto* second = host->AddComponent<Advertisement>();
  EXPECT_TRUE(second->isDestroying());
  EXPECT_FALSE(host->isDestroying());
  EXPECT_EQ(Advertisement::Instance(), ads);
}

TEST_F(ToolkitTest, AppVersionReportsAFirstRunThenNothingForTheSameVersion) {
  using BrellowTools::Core::Helpers::AppVersion;
  AppVersion::SetPlatformVersion("1.2.0");
  std::vector<std::string> updates;
  for (int run = 0; run < 2; ++run) {
    AppVersion::ResetState();
    AppVersion::WhenUpdated([&](const std::string& a, const std::string& b) { updates.push_back(a + ">" + b); });
    world.Clear();
    BrellowTools::SingletonAutoInitializeBase::CreateAll();
    EXPECT_NE(AppVersion::Instance(), nullptr);
  }
  AppVersion::SetPlatformVersion("");
  EXPECT_EQ(updates, std::vector<std::string>{"0.0.0>1.2.0"});
  EXPECT_EQ(store.GetString("AppVersion"), "1.2.0");
  EXPECT_FALSE(AppVersion::hasBeenUpdated);
}

TEST(LevelAnalytics, LevelNamesArePaddedToFourDigits) {
  Brellow::NiloSDK::Analytics::AnalyticsManager analytics;
  auto& seven = analytics.GetLevel(7);
  EXPECT_EQ(&seven, &analytics.GetLevel(7));
  EXPECT_EQ(analytics.levelCount(), 1u);
  using Brellow::NiloSDK::Analytics::Level;
  EXPECT_EQ(Level::FormatLevelName("7"), "Level_0007");
  EXPECT_EQ(Level::FormatLevelName("12345"), "Level_12345");
  EXPECT_EQ(Level::FormatLevelName("Boss"), "Level_Boss");
}

}  // namespace
