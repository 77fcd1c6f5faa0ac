/*
 * Exercises the toolkit's sound manager, its on-demand singletons, the version check and the level
 * names of the analytics. The sound tests build a small scene from JSON text, play sounds through
 * the manager and read the result off the players in its pools. The base fixture has no sound
 * system, so its tests look only at the settings copied to a player; the derived one installs a
 * silent system so that playing, pausing and stopping can be observed. Component types must be
 * registered before a scene is loaded, and the world is cleared before the saved store or the
 * sound system is taken away.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Register.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryStore.h"
#include "engine/ui/UiContext.h"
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
    BrellowTools::RegisterToolkit();
    engine::RegisterComponent<Advertisement>("Advertisement");
    engine::RegisterAudio();
    BrellowTools::SetSavedStore(&store);
    // A fixed seed makes the shuffled clips the same on every run, so the counts checked in the
    // random tests cannot fail by chance.
    engine::Random::Shared().Seed(3);
  }
  // The world goes first, so components are destroyed while the store is still installed.
  void TearDown() override {
    world.Clear();
    BrellowTools::SetSavedStore(nullptr);
  }
  // Loads a scene whose only object carries the manager, with the given JSON array as its
  // channels. The global volume is 0.5, which is why expected volumes in these tests carry a
  // factor of 0.5. The returned reference is good until the world is cleared. The load is checked
  // with EXPECT because ASSERT cannot be used in a function that returns a value.
  AudioManager& Audio(const std::string& channels) {
    std::string error;
    const std::string text =
        R"({"objects": [{"name": "Audio", "components": [{"type": "AudioManager", "globalVolume": 0.5,
        "channelsData": )" +
        channels + "}]}]}";
    EXPECT_NE(world.LoadSceneFromText("T", text, false, &error), nullptr) << error;
    return *AudioManager::Instance();
  }
  engine::MemoryStore store;
  engine::UiContext ui;  // the toolkit's operations
  engine::SceneContext scene;
  // Refers into the scene member, so it has to be declared after it.
  engine::World& world = scene.world();
};

// The requested pool size is held between 1 and 999: 0 gives one player and 5000 gives 999. The
// front of the list is the player used next, and each play moves the list on, so a pool of two
// comes back to its first player on the third play.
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
  // Requested volume times the sound's ratio times the global volume: 0.5 * 0.8 * 0.5 = 0.2.
  // Without a requested volume, as in the next play, the sound's own volume of 1 takes its place
  // and gives 0.4.
  EXPECT_FLOAT_EQ(player->volume, 0.5f * 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(player->pitch, 1.2f);
  audio.Play(SFX_FurnitureBreak::Furniture_Break);
  EXPECT_FLOAT_EQ(player->volume, 1.0f * 0.8f * 0.5f);
  engine::LogCapture log;
  // The scene has no SFX_Impact channel, so the lookup fails; this must end in a log message and
  // not in a crash.
  audio.Play(SFX_Impact::Impact);
  EXPECT_TRUE(log.Contains("(Play) Impact AudioData was not found or is not an audio enum value."));
}

// With only two clips the mode has to alternate strictly, so eight plays would expose a repeat at
// any step.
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

// The mute flag belongs to the players, and starting a sound must not clear it. All players of the
// pool are checked, not just the one that played.
TEST_F(ToolkitTest, MutingHoldsForSoundsStartedLater) {
  AudioManager& audio = Audio(R"([{"name": "SFX_Impact", "maxAudioSources": 2, "audioDataList": [
        {"name": "Impact", "audioClip": "Impact", "channel": "SFX_Impact"}]}])");
  audio.MuteAllChannels(true);
  audio.Play(SFX_Impact::Impact);
  for (auto& ref : audio.allAudioObjects()) EXPECT_TRUE(ref->audioSource()->mute);
  audio.MuteAllChannels(false);
  for (auto& ref : audio.allAudioObjects()) EXPECT_FALSE(ref->audioSource()->mute);
}

// The same manager with a (silent) sound system, so players really play, pause and stop.
class AudioPlaybackTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    engine::AudioSystem::Install(sound);
  }
  // The reverse of SetUp: the players are destroyed with the world while the sound system they
  // play through is still installed.
  void TearDown() override {
    ToolkitTest::TearDown();
    engine::AudioSystem::Uninstall(sound);
  }
  // The index is a position in the pool's current order, which changes with each play. In a pool
  // of more than one, take the references before the first play, or the same index may give
  // another player.
  static engine::SoundPlayer& Player(AudioManager& audio, size_t channel, size_t i) {
    return *audio.channels()[channel].audioObjects[i]->audioSource();
  }
  // The null output needs no sound device, so these tests also run on a machine without one.
  engine::AudioSystem sound{{.output = engine::AudioOutput::Null}};
};

// Seven plays over three clips make two full rounds and one more, which shows that Order wraps to
// the first clip. Random gets 60 draws, about 20 per clip on average, so more than 8 each is a
// loose bound that still catches a clip that is hardly ever chosen.
TEST_F(AudioPlaybackTest, OrderCyclesTheClipsAndRandomDrawsEachOfThem) {
  AudioManager& audio = Audio(R"([{"name": "SFX_Impact", "maxAudioSources": 1, "audioDataList": [
        {"name": "Impact", "multi": true, "shuffleMode": "Order", "audioClips": ["Impact_Wood", "Impact_Metal",
         "Impact_Stone"], "channel": "SFX_Impact"}]},
      {"name": "SFX_Throw", "maxAudioSources": 1, "audioDataList": [
        {"name": "Throw Light", "multi": true, "shuffleMode": "Random", "audioClips": ["Throw_Light",
         "Throw_Medium", "Throw_Heavy"], "channel": "SFX_Throw"}]}])");
  std::vector<std::string> ordered;
  for (int i = 0; i < 7; ++i) {
    audio.Play(SFX_Impact::Impact);
    ordered.push_back(Player(audio, 0, 0).clip);
  }
  EXPECT_EQ(ordered, (std::vector<std::string>{"Impact_Wood", "Impact_Metal", "Impact_Stone", "Impact_Wood",
                                               "Impact_Metal", "Impact_Stone", "Impact_Wood"}));
  std::map<std::string, int> drawn;
  bool repeated = false;
  std::string last;
  for (int i = 0; i < 60; ++i) {
    audio.Play(SFX_Throw::Throw_Light);
    const std::string& clip = Player(audio, 1, 0).clip;
    repeated = repeated || clip == last;
    last = clip;
    ++drawn[clip];
  }
  ASSERT_EQ(drawn.size(), 3u) << "only the listed clips, each of them";
  for (const auto& [clip, count] : drawn) EXPECT_GT(count, 8) << clip;
  EXPECT_TRUE(repeated) << "plain random may repeat a clip (only the other mode forbids it)";
}

// The pool has a single player, so the second play must meet the first one's sound. The volume
// tells which play won: 0.9 * 0.5 = 0.45 if the second took effect, 0.2 * 0.5 = 0.1 if the first
// was kept.
TEST_F(AudioPlaybackTest, APlayerThatMayNotOverrideKeepsItsRunningSound) {
  struct Case {
    bool canOverride;
    bool stoppedBetween;
    float volumeAfter;  // the second play asks for 0.9
  };
  const Case cases[] = {
      {true, false, 0.9f * 0.5f},   // restarted at the new volume
      {false, false, 0.2f * 0.5f},  // the running sound goes on untouched
      {false, true, 0.9f * 0.5f},   // a finished sound does not hold the player
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("canOverride ") + (c.canOverride ? "true" : "false") +
                 (c.stoppedBetween ? ", stopped between" : ""));
    AudioManager& audio =
        Audio(std::string(R"([{"name": "SFX_Impact", "maxAudioSources": 1, "canOverride": )") +
              (c.canOverride ? "true" : "false") + R"(, "audioDataList": [
          {"name": "Impact", "audioClip": "Impact", "channel": "SFX_Impact"}]}])");
    audio.Play(SFX_Impact::Impact, 0.2f);
    engine::SoundPlayer& player = Player(audio, 0, 0);
    ASSERT_TRUE(player.IsPlaying());
    if (c.stoppedBetween) audio.Stops(SFX_Impact::Impact);
    audio.Play(SFX_Impact::Impact, 0.9f);
    EXPECT_FLOAT_EQ(player.volume, c.volumeAfter);
    EXPECT_TRUE(player.IsPlaying());
    // Removes this round's manager so that the next call of Audio builds one with its own
    // canOverride setting. The player reference is dead from here on.
    world.Clear();
  }
}

TEST_F(AudioPlaybackTest, VolumeMuteAndPauseActOnTheRightPlayers) {
  AudioManager& audio = Audio(R"([{"name": "SFX_Impact", "maxAudioSources": 2, "audioDataList": [
        {"name": "Impact", "audioClip": "Impact", "channel": "SFX_Impact", "volumeRatio": 0.5},
        {"name": "Impact Wood", "audioClip": "Impact_Wood", "channel": "SFX_Impact"}]},
      {"name": "SFX_Throw", "maxAudioSources": 1, "audioDataList": [
        {"name": "Throw Heavy", "audioClip": "Throw_Heavy", "channel": "SFX_Throw", "volume": 0.6}]}])");
  // Taken before any play, while the pool is in its initial order. The first play uses player 0
  // and the second player 1, so the names match the sounds they hold from then on.
  engine::SoundPlayer& impact = Player(audio, 0, 0);
  engine::SoundPlayer& wood = Player(audio, 0, 1);
  engine::SoundPlayer& heavy = Player(audio, 1, 0);
  audio.Play(SFX_Impact::Impact, 0.8f);
  audio.Play("Impact_Wood", 1.0f);
  audio.Play(SFX_Throw::Throw_Heavy);

  // Pause, resume and stop touch only the players holding that sound.
  audio.Pause(SFX_Impact::Impact);
  EXPECT_FALSE(impact.IsPlaying());
  EXPECT_TRUE(wood.IsPlaying());
  EXPECT_TRUE(heavy.IsPlaying());
  audio.Resume(SFX_Impact::Impact);
  EXPECT_TRUE(impact.IsPlaying());
  audio.Stop("Impact_Wood");
  EXPECT_FALSE(wood.IsPlaying());
  EXPECT_TRUE(impact.IsPlaying());

  // The global volume rescales what plays from each sound's own base; a stopped player keeps its volume.
  const float woodBefore = wood.volume;
  // The global volume is held between 0 and 1, so 1.5 becomes 1 and the -1 below becomes 0. Impact
  // then plays at 0.8 * 0.5 * 1 = 0.4: the rescaling starts from the requested volume and the
  // ratio, not from the player's current volume, which could not be recovered after a change to 0.
  audio.ChangeVolume(1.5f);
  EXPECT_FLOAT_EQ(audio.globalVolume, 1.0f);
  EXPECT_FLOAT_EQ(impact.volume, 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(heavy.volume, 0.6f);
  EXPECT_FLOAT_EQ(wood.volume, woodBefore);
  audio.ChangeVolume(-1);
  EXPECT_FLOAT_EQ(audio.globalVolume, 0.0f);
  EXPECT_FLOAT_EQ(impact.volume, 0.0f);
  audio.ChangeVolume(0.25f);
  audio.Play(SFX_Throw::Throw_Heavy);
  EXPECT_FLOAT_EQ(heavy.volume, 0.6f * 0.25f) << "later plays use the new global volume";

  // Muting one channel leaves the others; it holds for sounds started later.
  audio.Mute(Channels::SFX_Impact, true);
  EXPECT_TRUE(impact.mute);
  EXPECT_TRUE(wood.mute);
  EXPECT_FALSE(heavy.mute);
  audio.Play("Impact_Wood");
  EXPECT_TRUE(wood.mute);
  audio.Mute(Channels::SFX_Impact, false);
  EXPECT_FALSE(impact.mute);

  audio.StopAll();
  for (auto& ref : audio.allAudioObjects()) EXPECT_FALSE(ref->audioSource()->IsPlaying());
}

TEST_F(AudioPlaybackTest, PlaySpatializedUsesTheGivenPlayerAndRegistersIt) {
  AudioManager& audio = Audio(R"([{"name": "SFX_Explosion", "maxAudioSources": 1, "audioDataList": [
        {"name": "Explosion", "audioClip": "Explosion", "channel": "SFX_Explosion", "spatialBlend": 1,
         "pitch": 0.9}]}])");
  engine::SceneObject* host = world.CreateObject("Barrel");
  auto* source = host->AddComponent<engine::SoundPlayer>();
  // Keeps the player silent until PlaySpatialized starts it, so the IsPlaying check below can only
  // be met by that call.
  source->playOnAwake = false;
  auto* positioned = host->AddComponent<AudioObject>();
  // Deliberately not the sound's own channel, so that the change to SFX_Explosion can be seen.
  positioned->channel = Channels::SFX_Impact;
  // A play through the pool would move its front player to the back. This pool has just one
  // player, so the name alone cannot show that; the IsPlaying check on the pool's player below
  // settles it.
  const std::string poolNext = audio.channels()[0].audioObjects.front()->name();
  engine::LogCapture log;
  audio.PlaySpatialized(SFX_Explosion::Explosion, *positioned, 0.4f);
  EXPECT_FALSE(log.Contains("without using the method")) << "no warning on the positioned path";
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->clip, "Explosion");
  EXPECT_FLOAT_EQ(source->spatialBlend, 1.0f);
  EXPECT_FLOAT_EQ(source->pitch, 0.9f);
  EXPECT_FLOAT_EQ(source->volume, 0.4f * 0.5f);
  EXPECT_EQ(positioned->channel, Channels::SFX_Explosion) << "takes the sound's channel";
  EXPECT_EQ(audio.channels()[0].audioObjects.front()->name(), poolNext) << "the pool is not used";
  EXPECT_FALSE(Player(audio, 0, 0).IsPlaying());
  // Registered: channel muting and volume changes reach it.
  audio.Mute(Channels::SFX_Explosion, true);
  // Muting the sound's channel reaches a player that was never part of the pool, so the call must
  // have both registered it and changed its channel.
  EXPECT_TRUE(source->mute);
  audio.ChangeVolume(1);
  EXPECT_FLOAT_EQ(source->volume, 0.4f);
  // The same sound through the pool warns that it is positioned.
  audio.Play(SFX_Explosion::Explosion);
  EXPECT_TRUE(log.Contains("without using the method \"PlaySpatialized\""));
}

// Growing the design lists moves their elements in memory. The pointer taken beforehand must still
// be the one Find returns, so the sounds in use cannot be elements of those lists. The volume
// change at the end goes through the player's current sound and would read freed memory otherwise.
TEST_F(AudioPlaybackTest, SoundsStayFoundWhenTheChannelListGrowsAfterWake) {
  AudioManager& audio = Audio(R"([{"name": "SFX_Impact", "maxAudioSources": 1, "audioDataList": [
        {"name": "Impact", "audioClip": "Impact", "channel": "SFX_Impact", "volume": 0.7}]}])");
  AudioData* impact = audio.Find("Impact");
  ASSERT_NE(impact, nullptr);
  audio.Play(SFX_Impact::Impact);
  // Data edited after wake (a debug tool adding a channel) moves the design lists in memory.
  for (int i = 0; i < 64; ++i) audio.channelsData.push_back(audio.channelsData.front());
  audio.channelsData.front().audioDataList.resize(100);
  EXPECT_EQ(audio.Find("Impact"), impact);
  EXPECT_FLOAT_EQ(impact->volume, 0.7f);
  EXPECT_EQ(audio.channels()[0].audioObjects.front()->currentAudioData, impact);
  audio.ChangeVolume(1);
  EXPECT_FLOAT_EQ(audio.channels()[0].audioObjects.front()->audioSource()->volume, 0.7f);
}

TEST_F(ToolkitTest, SingletonIsCreatedOnDemandAndASecondCopyLosesOnlyItsComponent) {
  Advertisement* ads = Advertisement::Instance();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->object().name(), "BrellowTools.NiloManager.Advertisement");
  EXPECT_NE(world.FindScene(ads->object().scene()->name), world.activeScene()) << "kept across scene loads";
  engine::SceneObject* host = world.CreateObject("Second");
  // The first instance wins. The later component is destroyed, but its object stays, since it may
  // carry other components.
  auto* second = host->AddComponent<Advertisement>();
  EXPECT_TRUE(second->isDestroying());
  EXPECT_FALSE(host->isDestroying());
  EXPECT_EQ(Advertisement::Instance(), ads);
}

TEST_F(ToolkitTest, IdleAdsKeepTheScreenAwakeAndLetItSleepWhenTheyStop) {
  // Records each request in order, so the test can check the number of calls as well as their
  // values.
  struct Sleep final : BrellowTools::NiloManager::ScreenSleep {
    std::vector<bool> allowed;
    void AllowScreenSleep(bool pAllow) override { allowed.push_back(pAllow); }
  };
  Advertisement* ads = Advertisement::Instance();
  ads->SetAutoAds(true, "menu");  // no screen (headless): nothing to switch
  Sleep sleep;
  {
    // Installs the screen for this block only. Idle ads were already switched on before it, yet
    // switching them on again still reports to the screen. The call after the block adds nothing
    // to the list, which ends as false, then true.
    BrellowTools::NiloManager::ScreenSleep::Scope screen(sleep);
    ads->SetAutoAds(true, "menu");
    ads->SetAutoAds(false, "menu");
  }
  ads->SetAutoAds(false, "menu");
  EXPECT_EQ(sleep.allowed, (std::vector<bool>{false, true}));
}

TEST_F(ToolkitTest, AppVersionReportsAFirstRunThenNothingForTheSameVersion) {
  using BrellowTools::Core::Helpers::AppVersion;
  std::vector<std::string> updates;
  std::vector<bool> updated;  // what each run's check found
  // Both runs share the fixture's store, as two starts of the app would. The first finds no saved
  // version and reports an update from 0.0.0; the second finds 1.2.0 and reports nothing.
  for (int run = 0; run < 2; ++run) {
    AppVersion::State state;  // a new run's
    state.platformVersion = "1.2.0";
    AppVersion::State::Scope installed{state};
    // The listener has to be in place before CreateAll, because the version check runs when the
    // singleton is created.
    AppVersion::WhenUpdated(
        [&](const std::string& a, const std::string& b) { updates.push_back(a + ">" + b); });
    // Drops the singleton of the previous run; otherwise CreateAll would find it alive and the
    // second check would not take place.
    world.Clear();
    BrellowTools::SingletonAutoInitializeBase::CreateAll();
    EXPECT_NE(AppVersion::Instance(), nullptr);
    EXPECT_TRUE(state.isInitialized);
    updated.push_back(state.hasBeenUpdated);
  }
  EXPECT_EQ(updates, std::vector<std::string>{"0.0.0>1.2.0"});
  EXPECT_EQ(store.GetString("AppVersion"), "1.2.0");
  EXPECT_EQ(updated, (std::vector<bool>{true, false}));
}

TEST(LevelAnalytics, LevelNamesArePaddedToFourDigits) {
  Brellow::NiloSDK::Analytics::AnalyticsManager analytics;
  auto& seven = analytics.GetLevel(7);
  // The same number gives the same object: a level is created on first request and reused, so the
  // count stays at 1.
  EXPECT_EQ(&seven, &analytics.GetLevel(7));
  EXPECT_EQ(analytics.levelCount(), 1u);
  using Brellow::NiloSDK::Analytics::Level;
  // Only numbers are padded, and four digits is a minimum: 12345 is not cut, and a name such as
  // Boss passes through unchanged.
  EXPECT_EQ(Level::FormatLevelName("7"), "Level_0007");
  EXPECT_EQ(Level::FormatLevelName("12345"), "Level_12345");
  EXPECT_EQ(Level::FormatLevelName("Boss"), "Level_Boss");
}

}  // namespace
