/*
 * Runs the game manager in a loaded scene and checks its start-up, reset, toggles and event order.
 * Each test loads the scene and steps at least a frame so that start-up happens, then compares the
 * manager's state with the screens, the store, the ads or what listeners heard. Settings are
 * planted in the store before loading, because start-up reads them. TitleListener enters a scene
 * by its registered name and keeps its findings in static lists, which SetUp empties.
 */
#include "tests/game/flow/GameFixture.h"

#include "engine/audio/SoundPlayer.h"
#include "engine/scene/Reflect.h"
#include "engine/ui/Bindings.h"
#include "game/flow/LevelAbTest.h"
#include "platform/haptics/Haptics.h"
#include "services/Advertisement.h"
#include "toolkit/AudioManager.h"

namespace {

/// Subscribes when it starts, as the screens do, and records what it saw.
class TitleListener : public engine::Component {
 public:
  // Both callbacks read the state at the moment the event is raised, so the lists show whether it
  // changed before or after. This object is named as owner so that OnDestroy can take both off
  // again.
  void Start() override {
    GameManager::instance()->onTitle.Subscribe([] { states.push_back(GameManager::instance()->state); },
                                               this);
    GameManager::instance()->onReset.Subscribe([] { resetStates.push_back(GameManager::instance()->state); },
                                               this);
  }
  void OnDestroy() override {
    // The manager can already be gone when this object is destroyed.
    if (GameManager* gm = GameManager::instance()) {
      gm->onTitle.RemoveOwner(this);
      gm->onReset.RemoveOwner(this);
    }
  }
  static inline std::vector<GameState> states, resetStates;
};

class GameManagerTest : public GameFixture {
 protected:
  // The type must be registered before a scene that names it is loaded.
  void SetUp() override {
    GameFixture::SetUp();
    engine::RegisterComponent<TitleListener>("TitleListener");
    TitleListener::states.clear();
    TitleListener::resetStates.clear();
    WriteDefaultLevels();
  }
};

TEST_F(GameManagerTest, FirstRunWithEmptyStoreStartsOnTitleWithSoundAndHapticsOn) {
  LoadGame();
  Frames(1);
  ASSERT_TRUE(gm().startedUp());
  EXPECT_EQ(gm().state, GameState::Title);
  EXPECT_FALSE(gm().mute());
  EXPECT_TRUE(gm().haptics());
  // The toggle shows sound on, so it is the opposite of mute().
  EXPECT_TRUE(ui().muteToggleOn());
  EXPECT_TRUE(ui().hapticsToggleOn());
  ASSERT_NE(lm().loadedLevel(), nullptr);
  EXPECT_EQ(lm().loadedTemplate(), "A");
  EXPECT_EQ(lm().eventLevel(), 1);
  EXPECT_EQ(lm().coins, 0);
  // The long list is the one played, whatever the A/B flag says.
  EXPECT_EQ(lm().levelDesign().levels()->size(), 3u);
  EXPECT_EQ(store.Size(), 0u) << "a first start writes nothing";
  EXPECT_EQ(Brellow::BrellowSDK::CrossPromo().interstitialRequests(), 1);
  EXPECT_EQ(world.FindScene("Debug"), nullptr) << "no debug scene without the debug flag";

  // Keeps only state and event lines, in order: the state is Title before onTitle is raised, so
  // its subscribers already find the new state.
  const auto lines = ReadTrace();
  std::vector<std::string> flow;
  for (auto& l : lines) {
    if (l["kind"] == "state") flow.push_back("state:" + l["state"].get<std::string>());
    if (l["kind"] == "event") flow.push_back("event:" + l["name"].get<std::string>());
  }
  EXPECT_EQ(flow, (std::vector<std::string>{"state:Title", "event:onTitle"}));
}

TEST_F(GameManagerTest, StoredSettingsCountOnlyWhenExactlyOne) {
  struct Case {
    int mute;  // -1: absent
    int haptics;
    int abTest;
    bool muted;
    bool hapticsOn;
    bool abTestOn;
  };
  // A stored 2 is not 1: in the third row it leaves the sound on, in the last it turns haptics
  // off, although an absent Haptics key means on.
  const Case cases[] = {{-1, -1, -1, false, true, false},
                        {1, 1, 1, true, true, true},
                        {2, 0, 2, false, false, false},
                        {0, 2, 0, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Mute=" << c.mute << " Haptics=" << c.haptics
                                    << " lvlABTEST=" << c.abTest);
    world.Clear();
    engine::MemoryStore fresh;
    SetSaved(&fresh);
    if (c.mute >= 0) fresh.SetInt("Mute", c.mute);
    if (c.haptics >= 0) fresh.SetInt("Haptics", c.haptics);
    if (c.abTest >= 0) fresh.SetInt("lvlABTEST", c.abTest);
    LevelAbTest abTest;
    // Starting from the opposite value makes the check below fail if start-up leaves the flag
    // alone.
    abTest.value = !c.abTestOn;  // the start-up replaces it
    const LevelAbTest::Scope inForce(abTest);
    LoadGame();
    Frames(1);
    EXPECT_EQ(gm().mute(), c.muted);
    EXPECT_EQ(gm().haptics(), c.hapticsOn);
    EXPECT_EQ(abTest.value, c.abTestOn);
    EXPECT_EQ(ui().muteToggleOn(), !c.muted);
    EXPECT_EQ(ui().hapticsToggleOn(), c.hapticsOn);
    // The components go first and the fixture's store is put back, because `fresh` is destroyed at
    // the end of this pass.
    world.Clear();
    SetSaved(&store);
  }
}

TEST_F(GameManagerTest, StartUpRunsAfterComponentsThatStartLater) {
  // The listener comes after the game manager in the scene, so it starts after it.
  LoadGame(5, R"({"name": "Listener", "components": [{"type": "TitleListener"}]})");
  Frames(2);
  // One entry after two frames: the event waited for the listener's Start and was not raised
  // again.
  EXPECT_EQ(TitleListener::states, std::vector<GameState>{GameState::Title});
}

TEST_F(GameManagerTest, ResetRunsBehindTheCoverAndListenersSeeTheOldStateThenTitle) {
  LoadGame(5, R"({"name": "Listener", "components": [{"type": "TitleListener"}]})");
  Frames(1);
  gm().Play();
  gm().LevelComplete();
  gm().Reset();
  EXPECT_EQ(gm().state, GameState::LevelComplete) << "Reset returns at once";
  // The reset has not run after 0.1 s but has by 0.3 s in total. onReset is heard while the state
  // is still LevelComplete, and onTitle once it is Title. The first Title in the list comes from
  // start-up, the second from this reset.
  Seconds(0.1f);
  EXPECT_TRUE(TitleListener::resetStates.empty()) << "the cover is not black yet";
  Seconds(0.2f);
  EXPECT_EQ(TitleListener::resetStates, std::vector<GameState>{GameState::LevelComplete});
  EXPECT_EQ(TitleListener::states, (std::vector<GameState>{GameState::Title, GameState::Title}));
  EXPECT_EQ(gm().state, GameState::Title);
}

TEST_F(GameManagerTest, EndLevelInterstitialIsAskedOnEveryResetOnceArmed) {
  LoadGame();
  Frames(1);
  auto* ads = BrellowTools::NiloManager::Advertisement::Instance();
  ASSERT_NE(ads, nullptr);
  auto resetOnce = [&] {
    gm().Reset();
    // Long enough for the reset behind the cover to run before the next one is asked for.
    Seconds(0.6f);
  };
  resetOnce();
  EXPECT_EQ(ads->interstitialRequests(), 0);
  gm().ShootInterNextReset();
  resetOnce();
  resetOnce();
  // Three resets, but the first came before arming; the other two each ask, since asking does not
  // clear the flag.
  EXPECT_EQ(ads->interstitialRequests(), 2);
  EXPECT_EQ(ads->lastInterstitialPlacement(), "EndLevel");
  EXPECT_TRUE(gm().shouldShootInter());
}

TEST_F(GameManagerTest, TogglesStoreTheirSettingAndMuteTheChannels) {
  LoadGame(5, R"({"name": "Audio", "components": [{"type": "AudioManager", "channelsData": [
      {"name": "SFX_Impact", "maxAudioSources": 2, "audioDataList": [{"name": "Impact", "audioClip": "Impact",
       "channel": "SFX_Impact"}]}]}]})");
  Frames(1);
  auto* audio = BrellowTools::AudioManager::AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  auto allMuted = [&](bool muted) {
    for (auto& ref : audio->allAudioObjects()) {
      if (ref->audioSource()->mute != muted) return false;
    }
    // An empty list counts as a failure, so neither check can pass for want of audio objects.
    return !audio->allAudioObjects().empty();
  };
  gm().ToggleMute();
  EXPECT_EQ(store.GetInt("Mute", -1), 1);
  EXPECT_TRUE(allMuted(true));
  gm().ToggleMute();
  EXPECT_EQ(store.GetInt("Mute", -1), 0);
  EXPECT_TRUE(allMuted(false));
  gm().ToggleHaptics();
  EXPECT_EQ(store.GetInt("Haptics", -1), 0);
  EXPECT_FALSE(gm().haptics());
}

TEST_F(GameManagerTest, VibratePlaysThePatternOnlyWithHapticsOn) {
  platform::Haptics haptics(false);
  platform::Haptics::Install(haptics);
  std::vector<platform::HapticType> played;
  haptics.onPlay.Subscribe([&](platform::HapticType t) { played.push_back(t); });
  LoadGame();
  Frames(1);
  gm().Vibrate(platform::HapticType::LightImpact);
  gm().ToggleHaptics();
  gm().Vibrate(platform::HapticType::HeavyImpact);
  // `haptics` is a local object, so it is uninstalled before it is destroyed.
  platform::Haptics::Uninstall(haptics);
  EXPECT_EQ(played, std::vector<platform::HapticType>{platform::HapticType::LightImpact});
}

TEST_F(GameManagerTest, BindingsReachTheSceneManager) {
  LoadGame();
  Frames(1);
  std::string error;
  ASSERT_TRUE(engine::Bindings::Current().CallText("GameManager.Play", "", nullptr, &error)) << error;
  EXPECT_EQ(gm().state, GameState::InGame);
  ASSERT_TRUE(engine::Bindings::Current().CallText("GameManager.ToggleMute", "", nullptr, &error)) << error;
  EXPECT_TRUE(gm().mute());
}

TEST_F(GameManagerTest, SecondGameManagerDestroysItsOwnObject) {
  LoadGame(5, R"({"name": "Copy", "components": [{"type": "GameManager"}]})");
  Frames(1);
  // The whole object goes, not just the extra component, and the first manager stays.
  EXPECT_EQ(world.FindObject("Copy"), nullptr);
  EXPECT_EQ(world.FindAll<GameManager>().size(), 1u);
}

}  // namespace
