/*
 * Loads small scenes from JSON and checks how SoundPlayer and AudioListener components drive the
 * audio system. The fixture installs a null-output system before any scene exists, and its frame
 * loop advances the world first and the audio after it. Time therefore passes only through Frames,
 * which lets the tests compare clip lengths with playing state across pausing, stopping and
 * deactivation.
 */
#include "engine/audio/SoundPlayer.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Register.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

class SoundPlayerTest : public ::testing::Test {
 protected:
  SoundPlayerTest() : system({.output = AudioOutput::Null}) {
    AudioSystem::Install(system);
    RegisterAudio();
  }
  ~SoundPlayerTest() override {
    // Empties the world while the audio system is still installed, so components being destroyed
    // can still reach it. Uninstalling first would take it away from under them.
    world.Clear();
    AudioSystem::Uninstall(system);
  }
  void Frames(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      world.Update();
      world.LateUpdate();
      world.RemoveDestroyed();
      // The players and then the system get the same step, after the world has finished its
      // updates and removals. The world itself is passed no step here.
      SoundPlayer::UpdateAll(1.0f / 60);
      system.Update(1.0f / 60);
    }
  }
  // The argument is pasted into the JSON array as it stands, so it may hold several components
  // separated by commas. Gives null when the object or its SoundPlayer is missing, which callers
  // must assert on.
  SoundPlayer* Load(const char* components) {
    const std::string text =
        std::string(R"({"objects": [{"name": "Vase", "position": [2, 0, 0], "components": [)") + components +
        "]}]}";
    // An ASSERT would not compile here, because it returns without a value and this function
    // returns a pointer.
    EXPECT_NE(world.LoadSceneFromText("Room", text, false), nullptr);
    SceneObject* o = world.FindObject("Vase");
    return o != nullptr ? o->GetComponent<SoundPlayer>() : nullptr;
  }
  AudioSystem system;
  SceneContext scene;
  World& world = scene.world();
};

TEST_F(SoundPlayerTest, LoadsItsFieldsAndPlaysOnAwake) {
  SoundPlayer* p =
      Load(R"({"type": "SoundPlayer", "clip": "Impact", "volume": 0.5, "pitch": 1.25, "loop": false,
                            "mute": true, "spatialBlend": 1})");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->clip, "Impact");
  EXPECT_FLOAT_EQ(p->volume, 0.5f);
  EXPECT_FLOAT_EQ(p->pitch, 1.25f);
  EXPECT_TRUE(p->mute);
  EXPECT_FLOAT_EQ(p->spatialBlend, 1);
  // The JSON leaves this field out, so the check covers its default; the sound is already playing
  // before the first frame.
  EXPECT_TRUE(p->playOnAwake);
  EXPECT_TRUE(p->IsPlaying()) << "muted sounds play on, silently";
  EXPECT_EQ(SoundPlayer::liveCount(), 1);
  Frames(0.1f);
  EXPECT_TRUE(p->IsPlaying());
  Frames(0.2f);
  EXPECT_FALSE(p->IsPlaying()) << "Impact lasts 0.22 s; at pitch 1.25 about 0.18 s";
}

TEST_F(SoundPlayerTest, PlayStopPauseAndDisabling) {
  SoundPlayer* p = Load(R"({"type": "SoundPlayer", "clip": "Explosion", "playOnAwake": false})");
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->IsPlaying());
  p->Play();
  EXPECT_TRUE(p->IsPlaying());
  p->Pause();
  EXPECT_FALSE(p->IsPlaying());
  // Longer than the 2 s that the sound asset test allows Explosion to ring, so a sound that kept
  // running during the pause would be over.
  Frames(3);
  p->UnPause();
  EXPECT_TRUE(p->IsPlaying()) << "a paused sound does not run out";
  p->Stop();
  EXPECT_FALSE(p->IsPlaying());

  p->loop = true;
  p->Play();
  Frames(2);
  EXPECT_TRUE(p->IsPlaying());
  // The player loops at this point, so only the deactivation can have ended the sound.
  // Reactivating it later does not bring the loop back.
  p->object().SetActive(false);
  EXPECT_FALSE(p->IsPlaying()) << "deactivating stops the sound";
  EXPECT_EQ(SoundPlayer::liveCount(), 0);
  LogCapture log;
  p->Play();
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_TRUE(log.Contains("cannot play while it is disabled or inactive"));
  p->object().SetActive(true);
  EXPECT_FALSE(p->IsPlaying()) << "not play-on-awake";
}

TEST_F(SoundPlayerTest, MissingClipsAreSilentAndTheListenerFollowsItsNode) {
  LogCapture log;
  SoundPlayer* p = Load(R"({"type": "SoundPlayer", "clip": "Not_A_Sound"}, {"type": "AudioListener"})");
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_TRUE(log.Contains("Sound 'Not_A_Sound' not found"));
  // Makes two frames of 1/60 s. The listener takes its position from the node during a frame, so a
  // moved node shows up only after the next one.
  Frames(0.02f);
  EXPECT_EQ(system.listenerPosition(), Vec3(2, 0, 0));
  p->node().SetPosition({0, 1, 5});
  Frames(0.02f);
  EXPECT_EQ(system.listenerPosition(), Vec3(0, 1, 5));
}

}  // namespace
}  // namespace engine
