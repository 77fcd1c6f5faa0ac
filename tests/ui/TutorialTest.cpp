// The first-run tutorial over the real layout: its two steps (a drag, then a tap), stored once done,
// and layouts with one or three steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/ui/ScreensFixture.h"

using namespace engine;

TEST_F(ScreensFixture, FreshStartRunsTheTwoStepTutorialOnceAndStoresIt) {
  Load();
  Frames(2);  // start-up at the end of the first frame enters Title
  ASSERT_EQ(gm().state, GameState::Title);
  EXPECT_TRUE(ui().tuto());
  EXPECT_FALSE(Shown("Title"));
  EXPECT_TRUE(Shown("Tutorial/Step0"));
  EXPECT_FALSE(Shown("Tutorial/Step1"));

  // A tap at step 0 starts the level but leaves the tutorial where it is.
  gm().Play();
  ui().TutoTapDone();
  EXPECT_EQ(ui().tutorial().step(), 0);
  EXPECT_TRUE(Shown("Tutorial/Step0"));

  ui().TutoSwipeDone();
  EXPECT_FALSE(Shown("Tutorial/Step0"));
  EXPECT_TRUE(Shown("Tutorial/Step1"));
  ui().TutoSwipeDone();  // a second drag does not skip the tap step
  EXPECT_EQ(ui().tutorial().step(), 1);
  EXPECT_FALSE(store.Has(UIManager::TUTO_DONE));

  ui().TutoTapDone();
  EXPECT_FALSE(ui().tuto());
  EXPECT_FALSE(Shown("Tutorial"));
  EXPECT_TRUE(Shown("HUD"));
  EXPECT_EQ(store.GetInt(UIManager::TUTO_DONE, 0), 1);

  // The next start of the app shows the title screen and no tutorial.
  world.Clear();
  Load();
  Frames(2);
  EXPECT_FALSE(ui().tuto());
  EXPECT_TRUE(Shown("Title"));
  EXPECT_FALSE(Shown("Tutorial"));
}

TEST_F(ScreensFixture, TutorialsOfOneOrThreeStepsEndOnTheFirstDragOrNever) {
  struct Case {
    int steps;
    bool endsAfterDrag;
    bool endsAfterTap;
  } cases[] = {{1, true, true}, {2, false, true}, {3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.steps) + " steps");
    world.Clear();
    store.Delete(UIManager::TUTO_DONE);
    Load();
    SceneObject* extra = world.CreateObject("Step2", &At("Tutorial")->node());
    extra->SetActive(false);
    std::vector<Ref<SceneObject>> steps = {At("Tutorial/Step0"), At("Tutorial/Step1"), extra};
    steps.resize(static_cast<size_t>(c.steps));
    ui().tutorial().tutoSteps = steps;
    Frames(2);  // Title starts the tutorial
    ASSERT_TRUE(ui().tuto());
    gm().Play();
    ui().TutoSwipeDone();
    EXPECT_EQ(!ui().tuto(), c.endsAfterDrag);
    ui().TutoTapDone();
    EXPECT_EQ(!ui().tuto(), c.endsAfterTap);
    EXPECT_EQ(store.Has(UIManager::TUTO_DONE), c.endsAfterTap);
    EXPECT_EQ(Shown("Tutorial"), !c.endsAfterTap);
    if (c.steps == 3) {
      // Stuck at the third step for the rest of the run: only steps 0 and 1 advance.
      EXPECT_EQ(ui().tutorial().step(), 2);
      EXPECT_TRUE(extra->activeSelf());
      EXPECT_FALSE(Shown("Tutorial/Step1"));
      for (int i = 0; i < 3; ++i) {
        ui().TutoSwipeDone();
        ui().TutoTapDone();
      }
      EXPECT_EQ(ui().tutorial().step(), 2);
      EXPECT_TRUE(ui().tuto());
    }
  }
}
