// The reusable rewarded offers: the switching, spinning button and the yes/no offer, through the ad
// policy (which declines every video here).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/UiImage.h"
#include "services/Advertisement.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/RewardedButton.h"

using namespace engine;
using BrellowTools::NiloManager::Advertisement;

namespace {
struct RewardedFixture : ScreensFixture {
  Advertisement* ads = nullptr;
  void LoadOffer() {
    Load();
    std::string error;
    ASSERT_TRUE(Layouts::LoadFromText(
        world, "Offer",
        R"({"objects": [{"name": "Ads", "components": [{"type": "Advertisement"}]}, {"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [
        {"name": "Offer", "active": false, "components": [{"type": "RectNode"},
           {"type": "ButtonYesNoRewarded", "noButtonCanvasGroup": "Canvas/Offer/No:FadeGroup", "noButtonDelay": 1}],
         "children": [
           {"name": "Yes", "components": [{"type": "RectNode"}, {"type": "Image", "picture": "video"},
              {"type": "Button", "onClick": ["RewardedButton.OnClick"]},
              {"type": "RewardedButtonSwitchSprite", "rewardedPlacement": "UnlockSkin",
               "button": "Canvas/Offer/Yes:Button", "image": "Canvas/Offer/Yes:Image",
               "spriteVideoAvailable": "video", "spriteVideoNotAvailable": "ring",
               "rotateVideoNotAvailable": true, "rotateSpeed": 1, "rotateStep": 8,
               "OnClickBeforeRewarded": ["ButtonYesNoRewarded.OnClickYesBeforeRewarded"],
               "OnClickAfterRewarded": ["ButtonYesNoRewarded.OnClickYesAfterRewarded"]}]},
           {"name": "No", "components": [{"type": "RectNode"}, {"type": "Image"}, {"type": "FadeGroup"},
              {"type": "Button", "onClick": ["ButtonYesNoRewarded.OnClickNo"]}]}]}]}]})",
        true, &error))
        << error;
    ads = Advertisement::Instance();
    ASSERT_NE(ads, nullptr);
    Frames(1);
  }
  SceneObject* offer() { return world.FindPath("Canvas/Offer"); }
  RewardedButtonSwitchSprite* yes() {
    return world.FindPath("Canvas/Offer/Yes")->GetComponent<RewardedButtonSwitchSprite>();
  }
  float Angle() { return world.FindPath("Canvas/Offer/Yes")->node().localEulerAngles().z; }
};
}  // namespace

TEST_F(RewardedFixture, WithoutAVideoThePictureJumpsAnEighthOfATurnAtATimeAndOneSpinRuns) {
  LoadOffer();
  offer()->SetActive(true);
  EXPECT_EQ(yes()->image->GetPicture(), "ring");
  EXPECT_FALSE(yes()->button->IsInteractable());
  EXPECT_TRUE(yes()->spinning());
  // Eight stops a second: 45 degrees each, held between the jumps.
  const struct {
    float seconds;
    float angle;
  } steps[] = {{0.1f, 0}, {0.1f, 45}, {0.1f, 90}, {0.15f, 135}};
  for (const auto& s : steps) {
    Seconds(s.seconds);
    EXPECT_NEAR(std::fmod(Angle() + 360, 360), s.angle, 0.5) << s.seconds;
  }
  // Enabled again while no video is ready: still one spin, not two.
  offer()->SetActive(false);
  offer()->SetActive(true);
  const int tweens = Tweens::Current().Count();
  offer()->SetActive(false);
  offer()->SetActive(true);
  EXPECT_EQ(Tweens::Current().Count(), tweens);
  // A video becomes ready: the available picture, upright and pressable.
  ads->isRewardedVideoAvailable = true;
  ads->OnRewardedVideoAvailable.Raise();
  EXPECT_EQ(yes()->image->GetPicture(), "video");
  EXPECT_TRUE(yes()->button->IsInteractable());
  EXPECT_FALSE(yes()->spinning());
  EXPECT_NEAR(Angle(), 0, 1e-3);
}

TEST_F(RewardedFixture, TheNoControlWaitsItsDelayAndADeclinedVideoReportsFalse) {
  LoadOffer();
  auto* yesNo = offer()->GetComponent<ButtonYesNoRewarded>();
  int before = 0, no = 0;
  std::vector<bool> outcomes;
  yesNo->OnYesBeforeRewarded.AddListener([&] { ++before; });
  yesNo->OnYesAfterRewarded.AddListener([&](bool v) { outcomes.push_back(v); });
  yesNo->OnNo.AddListener([&] { ++no; });
  offer()->SetActive(true);
  auto* group = world.FindPath("Canvas/Offer/No")->GetComponent<FadeGroup>();
  Seconds(0.9f);
  EXPECT_FALSE(group->interactable);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  Seconds(0.15f);
  EXPECT_TRUE(group->interactable) << "pressable from the start of its fade";
  EXPECT_TRUE(group->blocksTouches);
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  world.FindPath("Canvas/Offer/No")->GetComponent<Button>()->Click();
  EXPECT_EQ(no, 1);

  // No video ready: the button cannot be pressed; the offer's own press is still announced to the
  // layout and nothing else happens.
  EXPECT_FALSE(yes()->button->IsInteractable());
  yes()->OnClick();
  EXPECT_EQ(before, 1);
  EXPECT_TRUE(outcomes.empty());
  // A video said to be ready, which the policy then declines: the outcome is false.
  ads->isRewardedVideoAvailable = true;
  ads->OnRewardedVideoAvailable.Raise();
  world.FindPath("Canvas/Offer/Yes")->GetComponent<Button>()->Click();
  Frames(1);
  EXPECT_EQ(before, 2);
  EXPECT_EQ(outcomes, (std::vector<bool>{false}));
}
