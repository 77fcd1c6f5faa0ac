/*
 * Plays clips through pooled voices on an output that moves only when Update is called, so every
 * expectation is arithmetic on game time. A Voice borrows a source from its AudioSystem on Play
 * and gives it back when it ends, is stopped, or is cut for a newer sound. The fixture's tests
 * share a 0.2 s tone and a pool of four, small enough to fill; the lifetime tests build their own
 * systems to cover teardown and an oversized pool.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include "engine/audio/Voice.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/Signal.h"

namespace engine {
namespace {

// The null output advances with Update, so these tests play sound by game time, deterministically.
class AudioSystemTest : public ::testing::Test {
 protected:
  AudioSystemTest() : system({.output = AudioOutput::Null, .maxVoices = 4}) {
    clip = system.CreateClip("beep", test::Sine(440, 0.2f, 44100), 44100);
  }
  void Run(float seconds) {
    // Steps in whole frames, so a run may go past the requested time by up to a frame.
    // Expectations need at least that much margin around a clip's end.
    for (float t = 0; t < seconds; t += 1.0f / 60) system.Update(1.0f / 60);
  }
  AudioSystem system;
  std::shared_ptr<const SoundClip> clip;
};

TEST_F(AudioSystemTest, ClipsAreCachedByNameAndMissingOnesLogOnce) {
  EXPECT_EQ(system.output(), AudioOutput::Null);
  auto impact = system.GetClip("Impact");
  ASSERT_NE(impact, nullptr);
  EXPECT_EQ(system.GetClip("Impact"), impact);
  EXPECT_NE(impact->buffer(), 0u);
  EXPECT_NEAR(impact->length(), 0.22f, 0.01f);

  // Capturing starts after the successful lookups. Two failed lookups but one line mean that the
  // miss is remembered by name.
  LogCapture log;
  EXPECT_EQ(system.GetClip("No_Such_Sound"), nullptr);
  EXPECT_EQ(system.GetClip("No_Such_Sound"), nullptr);
  EXPECT_EQ(log.Count("Sound 'No_Such_Sound' not found"), 1);

  Voice voice(&system);
  voice.SetClip(system.GetClip("No_Such_Sound"));
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(system.activeVoices(), 0);
}

TEST_F(AudioSystemTest, VoicePlaysForItsClipsLengthAtItsPitch) {
  Voice voice(&system);
  voice.SetClip(clip);
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  EXPECT_EQ(system.activeVoices(), 1);
  // The clip lasts 0.2 s: still sounding at 0.15, over by 0.25.
  Run(0.15f);
  EXPECT_TRUE(voice.IsPlaying());
  Run(0.1f);
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(system.activeVoices(), 0) << "a finished voice gives its source back";

  voice.SetPitch(2);
  voice.Play();
  // At pitch 2 the clip takes 0.1 s, so 0.12 is just enough, while at pitch 1 it would still be
  // playing.
  Run(0.12f);
  EXPECT_FALSE(voice.IsPlaying()) << "twice the pitch, half the length";

  voice.SetLoop(true);
  voice.Play();
  Run(1);
  EXPECT_TRUE(voice.IsPlaying()) << "a loop never ends by itself";
  voice.Stop();
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(system.activeVoices(), 0);
}

TEST_F(AudioSystemTest, PauseHoldsAndTheGlobalPauseSparesVoicesPausedByTheGame) {
  Voice a(&system), b(&system), late(&system);
  for (Voice* v : {&a, &b, &late}) v->SetClip(clip);
  a.Play();
  b.Play();
  Run(0.1f);
  b.Pause();
  EXPECT_FALSE(b.IsPlaying());
  EXPECT_TRUE(b.IsPaused());

  system.SetPaused(true);
  // Started during the global pause, so its 0.2 s begin to count at the resume.
  late.Play();
  Run(1);
  EXPECT_TRUE(a.IsPlaying()) << "held by the global pause, not finished";
  EXPECT_TRUE(late.IsPlaying()) << "waits for the resume";
  system.SetPaused(false);
  EXPECT_TRUE(b.IsPaused()) << "the resume does not unpause what the game paused";
  // Voice a had played 0.1 s before the pause and passes 0.2 here. Voice late reaches only 0.15
  // and needs the next run to finish.
  Run(0.15f);
  EXPECT_FALSE(a.IsPlaying());
  EXPECT_TRUE(late.IsPlaying());
  Run(0.1f);
  EXPECT_FALSE(late.IsPlaying());

  b.UnPause();
  EXPECT_TRUE(b.IsPlaying());
  // Voice b resumes at 0.1 s: this brings it to 0.15, still playing, and the next 0.1 takes it
  // past its end. Had it restarted from zero, it would still be playing then.
  Run(0.05f);
  EXPECT_TRUE(b.IsPlaying());
  Run(0.1f);
  EXPECT_FALSE(b.IsPlaying()) << "went on from where it was paused";
}

TEST_F(AudioSystemTest, AFullPoolCutsTheOldestOneShot) {
  std::vector<std::unique_ptr<Voice>> voices;
  for (int i = 0; i < 5; ++i) {
    voices.push_back(std::make_unique<Voice>(&system));
    voices.back()->SetClip(clip);
    // Only the first voice loops. It is the oldest of all, so a rule that went by age alone would
    // cut it; the fifth Play must pass over it and take the source of voices[1].
    voices.back()->SetLoop(i == 0);
    voices.back()->Play();
  }
  EXPECT_EQ(system.activeVoices(), 4);
  EXPECT_TRUE(voices[0]->IsPlaying()) << "the loop is kept";
  EXPECT_FALSE(voices[1]->IsPlaying()) << "the oldest one-shot was cut";
  for (int i = 2; i < 5; ++i) EXPECT_TRUE(voices[size_t(i)]->IsPlaying()) << i;
  voices[1]->Stop();  // stopping a cut voice leaves its old source to its new owner
  EXPECT_TRUE(voices[4]->IsPlaying());
}

TEST(AudioSystemLifetimeTest, VoicesOutlivingTheirSystemGoSilent) {
  auto system = std::make_unique<AudioSystem>(AudioSettings{.output = AudioOutput::Null});
  AudioSystem::Install(*system);
  Voice voice;  // the current system
  voice.SetClip(system->CreateClip("beep", test::Sine(440, 0.2f, 44100), 44100));
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
  // Destroys the system while a voice and its clip are still held. The voice has to notice, the
  // clip's buffer must read 0, and a later Play must do nothing.
  system.reset();
  EXPECT_EQ(AudioSystem::CurrentOrNull(), nullptr);
  EXPECT_FALSE(voice.IsPlaying());
  EXPECT_EQ(voice.clip()->buffer(), 0u);
  voice.Play();
  EXPECT_FALSE(voice.IsPlaying());
}

TEST(AudioSystemLifetimeTest, APoolBeyondTheMixersLimitIsCutToIt) {
  LogCapture log;
  AudioSystem system({.output = AudioOutput::Null, .maxVoices = 100000});
  // The real limit belongs to the mixer, so the test brackets it loosely and does not name a
  // number.
  EXPECT_GT(system.maxVoices(), 16);
  EXPECT_LT(system.maxVoices(), 100000);
  EXPECT_TRUE(log.Contains("voices could be created"));
  Voice voice(&system);
  voice.SetClip(system.CreateClip("beep", test::Sine(440, 0.2f, 44100), 44100));
  voice.Play();
  EXPECT_TRUE(voice.IsPlaying());
}

}  // namespace
}  // namespace engine
