// The end-of-level screen over the real layout: the multiplier bands, the fade in and the pointer's
// swing, the claim without a video, pausing the pointer, and a claim watched to the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "services/Advertisement.h"
#include "tests/ui/ScreensFixture.h"

using namespace engine;

TEST(Multiplier, BandsByDistanceFromTheCentre) {
  struct Case {
    float z;
    int32_t expected;
  };
  const Case cases[] = {{0, 4},   {8.5f, 4},   {10, 3},     {23.5f, 3}, {24, 2}, {40, 2},
                        {350, 3}, {351.5f, 4}, {336.5f, 3}, {336, 2},   {320, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(EndOfLevelScreen::MultiplierAt(c.z, 40), c.expected) << c.z << " degrees";
}

TEST_F(ScreensFixture, EndOfLevelScreenFadesInThenSwingsThePointerAndTheClaimStaysInertWithoutVideo) {
  store.SetInt(UIManager::TUTO_DONE, 1);
  Load(true);
  Frames(2);
  gm().Play();
  gm().LevelComplete();
  auto* screen = At("LevelComplete")->GetComponent<FadeGroup>();
  EXPECT_TRUE(Shown("LevelComplete"));
  EXPECT_FALSE(screen->interactable);
  EXPECT_FLOAT_EQ(screen->alpha, 0);
  EXPECT_TRUE(Shown("LevelComplete/Safe/Claim"));
  EXPECT_TRUE(Shown("LevelComplete/Safe/NoThanks"));
  EXPECT_FALSE(Shown("LevelComplete/Safe/Continue"));
  EXPECT_TRUE(Shown("LevelComplete/Safe/Claim/Unavailable"));  // no video is ready
  EXPECT_FALSE(world.FindPath("UI/PlayArea")->GetComponent<Canvas>()->isOn());
  EXPECT_EQ(At("HUD/Safe/Top/Gauge/FillArea/Fill")->GetComponent<UiImage>()->GetColor(),
            ui().hud().progressionJaugeCompleteColor);

  Node& pointer = At("LevelComplete/Safe/Multiplier/Pointer")->node();
  const float start = pointer.eulerAngles().z;
  EXPECT_NEAR(start, 360 - ui().endOfLevel().pointerMaxRotation.z, 1e-3f);
  Seconds(1.0f);
  EXPECT_LT(At("HUD")->GetComponent<FadeGroup>()->alpha, 1);  // the HUD fades from 0.75 s
  Seconds(1.15f);                                             // 2.15 s: still fading in
  EXPECT_FALSE(screen->interactable);
  EXPECT_NEAR(pointer.eulerAngles().z, start, 1e-3f);
  EXPECT_EQ(ui().endOfLevel().multiplier(), 0);
  Seconds(0.25f);  // 2.4 s: interactive, the HUD hidden, the pointer moving
  EXPECT_TRUE(screen->interactable);
  EXPECT_FALSE(Shown("HUD"));
  EXPECT_GT(std::abs(pointer.eulerAngles().z - start), 1.0f);

  // The labels and the claim follow the pointer at every step.
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    const int32_t m =
        EndOfLevelScreen::MultiplierAt(pointer.eulerAngles().z, ui().endOfLevel().pointerMaxRotation.z);
    ASSERT_EQ(ui().endOfLevel().multiplier(), m);
    ASSERT_EQ(TextAt("LevelComplete/Safe/Claim/Multiplier"), "x" + std::to_string(m));
    ASSERT_EQ(TextAt("LevelComplete/Safe/Continue/Multiplier"), "BONUS x" + std::to_string(m));
  }

  // Without a ready video a press on the claim does nothing: the pointer swings on.
  At("LevelComplete/Safe/Claim")->GetComponent<Button>()->Click();
  const float before = pointer.eulerAngles().z;
  Frames(3);
  EXPECT_NE(pointer.eulerAngles().z, before);
  EXPECT_TRUE(Shown("LevelComplete/Safe/Claim"));

  // A video becoming ready lifts the overlay.
  BrellowTools::NiloManager::Advertisement* ads = BrellowTools::NiloManager::Advertisement::Instance();
  ASSERT_NE(ads, nullptr);
  ads->OnRewardedVideoAvailable.Raise();
  EXPECT_FALSE(Shown("LevelComplete/Safe/Claim/Unavailable"));

  // The pointer pauses and resumes where it stood.
  ui().PauseTapTimingPointer();
  const float paused = pointer.eulerAngles().z;
  const int32_t frozen = ui().endOfLevel().multiplier();
  Frames(10);
  EXPECT_FLOAT_EQ(pointer.eulerAngles().z, paused);
  EXPECT_EQ(ui().endOfLevel().multiplier(), frozen);
  ui().ResumeTapTimingPointer();
  Frames(2);
  EXPECT_NE(pointer.eulerAngles().z, paused);

  // No thanks leads on: behind the cover the title of the next level comes back, the pointer stops.
  At("LevelComplete/Safe/NoThanks")->GetComponent<Button>()->Click();
  Seconds(0.3f);
  EXPECT_EQ(gm().state, GameState::Title);
  EXPECT_TRUE(Shown("Title"));
  EXPECT_FALSE(Shown("LevelComplete"));
  EXPECT_TRUE(world.FindPath("UI/PlayArea")->GetComponent<Canvas>()->isOn());
  EXPECT_FALSE(Tweens::Current().IsTweening(&pointer));
  EXPECT_FLOAT_EQ(At("HUD/Safe/Top/Gauge")->GetComponent<Slider>()->GetValue(), 0);
  EXPECT_EQ(At("HUD/Safe/Top/Gauge/FillArea/Fill")->GetComponent<UiImage>()->GetColor(),
            ui().hud().progressionJaugeBaseColor);
}

TEST_F(ScreensFixture, AClaimShowsTheAfterClaimControlAndStopsThePointer) {
  store.SetInt(UIManager::TUTO_DONE, 1);
  Load(true);
  Frames(2);
  gm().Play();
  gm().LevelComplete();
  Seconds(2.5f);
  ui().PauseTapTimingPointer();
  const int32_t m = ui().endOfLevel().multiplier();
  ASSERT_GE(m, 2);
  ui().OnBtnClaim();
  EXPECT_FALSE(Shown("LevelComplete/Safe/Claim"));
  EXPECT_FALSE(Shown("LevelComplete/Safe/NoThanks"));
  EXPECT_TRUE(Shown("LevelComplete/Safe/Continue"));
  EXPECT_EQ(TextAt("LevelComplete/Safe/Continue/Multiplier"), "BONUS x" + std::to_string(m));
  EXPECT_FALSE(Tweens::Current().IsTweening(&At("LevelComplete/Safe/Multiplier/Pointer")->node()));
}

// ---- covers
