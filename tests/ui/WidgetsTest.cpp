// The screens' widgets: the springy button and toggle, the drop-down menu, the safe area and the
// page dots.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiImage.h"
#include "tests/ui/ScreensFixture.h"
#include "ui/DropDownMenu.h"
#include "ui/JuicyButton.h"
#include "ui/PageDots.h"
#include "ui/SafeArea.h"

using namespace engine;

namespace {
struct WidgetsFixture : ScreensFixture {
  // Wraps a comma-separated list of JSON objects into a whole layout, loads it into the fixture's
  // world and runs one frame, so the tests find the components already started. A layout that
  // fails to load reports its error and gives null, which the callers' ASSERT_TRUE turns into the
  // end of the test.
  SceneObject* LoadWidgets(const std::string& pObjects) {
    std::string error;
    if (!Layouts::LoadFromText(world, "Widgets", "{\"objects\": [" + pObjects + "]}", false, &error)) {
      ADD_FAILURE() << error;
      return nullptr;
    }
    Frames(1);
    return world.FindPath("Canvas");
  }
};
}  // namespace

TEST_F(WidgetsFixture, JuicyButtonKicksHidesAfterItsPressAndResetShowsIt) {
  ASSERT_TRUE(LoadWidgets(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Go", "components": [{"type": "RectNode"}, {"type": "Image"}, {"type": "Button"},
                                  {"type": "JuicyButton", "desactivateAfterPress": true}]}]})"));
  SceneObject* go = world.FindPath("Canvas/Go");
  go->GetComponent<Button>()->Click();
  // The kick is applied within the click itself: no frame has run since.
  EXPECT_FLOAT_EQ(go->node().localScale().x, JuicyButton::kKickScale);
  Seconds(0.1f);
  go->GetComponent<Button>()->Click();  // a second press restarts the kick; the first never hides it
  EXPECT_FLOAT_EQ(go->node().localScale().x, JuicyButton::kKickScale);
  // Now 0.3 s after the first press but only 0.2 s after the second, and the button must still
  // show. The next 0.1 s brings the second press to 0.3 s, by which time it has hidden.
  Seconds(0.2f);
  EXPECT_TRUE(go->activeSelf());
  Seconds(0.1f);
  EXPECT_FALSE(go->activeSelf());
  // The scale is back to 1 when the button hides, so Reset brings it back at its normal size.
  EXPECT_FLOAT_EQ(go->node().localScale().x, 1);
  go->GetComponent<JuicyButton>()->Reset();
  EXPECT_TRUE(go->activeSelf());
}

TEST_F(WidgetsFixture, JuicyToggleFlipsItsPictureOnEveryPress) {
  ASSERT_TRUE(LoadWidgets(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "T", "components": [{"type": "RectNode"}, {"type": "Image", "picture": "haptics_off"}, {"type": "Button"},
                                 {"type": "JuicyToggle", "onSprite": "haptics_on", "offSprite": "haptics_off"}]}]})"));
  SceneObject* t = world.FindPath("Canvas/T");
  auto* img = t->GetComponent<UiImage>();
  // The toggle starts with the off picture, so the first press must turn it on and the second must
  // turn it off again.
  t->GetComponent<Button>()->Click();
  EXPECT_EQ(img->GetPicture(), "haptics_on");
  t->GetComponent<Button>()->Click();
  EXPECT_EQ(img->GetPicture(), "haptics_off");
  // The two presses left it off, so the true read next can only come from this direct call.
  t->GetComponent<JuicyToggle>()->Toggle(true);
  EXPECT_TRUE(t->GetComponent<JuicyToggle>()->isOn());
}

TEST_F(WidgetsFixture, DropDownMenuUnfoldsItemsStepByStepAndFoldsThemBack) {
  // A is laid out at -40 on purpose: the check for 0 below shows that the menu folds its items at
  // the start instead of keeping their layout positions. The button reaches the menu through its
  // onClick entry.
  ASSERT_TRUE(LoadWidgets(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Menu", "components": [{"type": "RectNode"},
       {"type": "DropDownMenu", "dropDownBtn": "Canvas/Menu/Button", "itemsContainer": "Canvas/Menu/Items",
        "spaceBetweenItems": 100}],
     "children": [
       {"name": "Button", "components": [{"type": "RectNode"}, {"type": "Image"}, {"type": "Button",
          "onClick": ["DropDownMenu.OnClick"]}]},
       {"name": "Items", "components": [{"type": "RectNode"}], "children": [
         {"name": "A", "components": [{"type": "RectNode", "anchoredPosition": [0, -40]}]},
         {"name": "B", "components": [{"type": "RectNode"}]},
         {"name": "C", "components": [{"type": "RectNode"}]}]}]}]})"));
  SceneObject* items = world.FindPath("Canvas/Menu/Items");
  SceneObject* button = world.FindPath("Canvas/Menu/Button");
  // Looks the item up by path on each call, so every check reads the current position, also while
  // the container is inactive.
  auto y = [&](const char* pName) {
    return world.FindPath(std::string("Canvas/Menu/Items/") + pName)
        ->GetComponent<RectNode>()
        ->anchoredPosition.y;
  };
  EXPECT_FALSE(items->activeSelf());
  EXPECT_FLOAT_EQ(y("A"), 0);

  button->GetComponent<Button>()->Click();
  EXPECT_TRUE(items->activeSelf());
  Seconds(0.1f);
  button->GetComponent<Button>()->Click();  // during the animation: dropped
  Seconds(0.2f);
  EXPECT_TRUE(items->activeSelf());
  // Unfolded, the items stand one spacing apart, counting from the first: with a spacing of 100, A
  // is at -100, B at -200 and C at -300. Had the second click been taken, the menu would not be
  // resting here.
  EXPECT_NEAR(y("A"), -100, 1e-3f);
  EXPECT_NEAR(y("B"), -200, 1e-3f);
  EXPECT_NEAR(y("C"), -300, 1e-3f);
  // A turn of -30 degrees, read back as 360 - 30 = 330.
  EXPECT_NEAR(button->node().localEulerAngles().z, 330, 1e-2f);

  button->GetComponent<Button>()->Click();
  Seconds(0.1f);
  EXPECT_TRUE(items->activeSelf());  // hidden only once the button is upright
  Seconds(0.2f);
  EXPECT_FALSE(items->activeSelf());
  EXPECT_NEAR(y("C"), 0, 1e-3f);
}

TEST_F(WidgetsFixture, SafeAreaKeepsClearOfNotchesAndTheBanner) {
  // The screen is set up before the layout loads, so the areas' first computation already sees the
  // notch. The safe area is 2250 high on a screen of 2340, which leaves 90 at the top.
  engine->SetScreenSize({1080, 2340});
  Screen::Current().SetSafeArea({0, 0, 1080, 2250});
  // The reference resolution equals the screen size, so one canvas unit is one pixel and the
  // numbers below can be compared directly.
  ASSERT_TRUE(LoadWidgets(R"({"name": "Canvas", "components": [{"type": "Canvas",
      "referenceResolution": [1080, 2340]}], "children": [
    {"name": "Parent", "components": [{"type": "RectNode", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [
       {"name": "Banner", "components": [{"type": "RectNode", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                          {"type": "SafeArea"}]},
       {"name": "NoBanner", "components": [{"type": "RectNode", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                            {"type": "SafeArea", "usingAdsHeight": false}]}]}]})"));
  auto* banner = world.FindPath("Canvas/Parent/Banner")->GetComponent<RectNode>();
  auto* plain = world.FindPath("Canvas/Parent/NoBanner")->GetComponent<RectNode>();
  EXPECT_NEAR(banner->offsetMin().y, 0, 1e-3f);
  // The rect is stretched over its parent, so sizeDelta is the difference from the parent's size:
  // 2250 - 2340 = -90.
  EXPECT_NEAR(banner->sizeDelta.y, -90, 1e-3f);

  int raised = 0;
  // Subscribed after the layout's first frame, so the areas' initial computation is not counted.
  SafeArea::OnSafeAreaChanged().Subscribe([&] { ++raised; });
  SafeArea::AdsHeightChanged(150);
  SafeArea::AdsHeightChanged(150);
  Frames(1);
  EXPECT_EQ(raised, 2);  // both calls: one recomputation of each of the two areas
  EXPECT_NEAR(banner->offsetMin().x, 0, 1e-3f);
  EXPECT_NEAR(banner->offsetMin().y, 150, 1e-3f);
  EXPECT_NEAR(banner->sizeDelta.x, 0, 1e-3f);
  // The banner's 150 comes off at the bottom and the notch's 90 at the top: -(90 + 150) = -240,
  // and the height is 2340 - 240 = 2100.
  EXPECT_NEAR(banner->sizeDelta.y, -240, 1e-3f);
  EXPECT_NEAR(banner->RectInParent().y, 150, 1e-3f);
  EXPECT_NEAR(banner->RectInParent().height, 2100, 1e-3f);
  // With usingAdsHeight false the area ignores the banner and keeps only the 90 taken by the
  // notch.
  EXPECT_NEAR(plain->offsetMin().y, 0, 1e-3f);
  EXPECT_NEAR(plain->sizeDelta.y, -90, 1e-3f);
}

// A plain TEST, since it makes its own two contexts one after the other. The banner height and the
// listeners are reached through static functions but must belong to the current context, or one
// run would leak into the next.
TEST(SafeAreaRun, TheBannerAndTheListenersEndWithTheirRun) {
  int raised = 0;
  {
    SceneContext first;
    SafeArea::AdsHeightChanged(150);
    // Subscribed after the height change, so that change cannot raise the count. The counter is
    // declared outside the block because it has to outlive the first context.
    SafeArea::OnSafeAreaChanged().Subscribe([&] { ++raised; });
    EXPECT_EQ(SafeArea::adsHeight(), 150);
    EXPECT_EQ(SafeArea::OnSafeAreaChanged().Count(), 1u);
  }
  SceneContext second;
  EXPECT_EQ(SafeArea::adsHeight(), 0);  // no banner shown yet in this run
  EXPECT_EQ(SafeArea::OnSafeAreaChanged().Count(), 0u);
  SafeArea::AdsHeightChanged(50);
  EXPECT_EQ(SafeArea::adsHeight(), 50);
  // A height change in the second run must not reach the listener of the first.
  EXPECT_EQ(raised, 0);
}

TEST_F(WidgetsFixture, PageDotsShowOneDotPerPageAndLightThePageInView) {
  // The layout holds three dots, all inactive, so each dot seen later was switched on by PageDots.
  // The view starts without pages; the test adds them one at a time.
  ASSERT_TRUE(LoadWidgets(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Scroll", "components": [{"type": "RectNode", "sizeDelta": [600, 400]},
                                      {"type": "PagedScrollView", "content": "Canvas/Scroll/Content:RectNode"}],
     "children": [{"name": "Content", "components": [{"type": "RectNode"}]}]},
    {"name": "Dots", "components": [{"type": "RectNode"}, {"type": "PageDots", "scrollView": "Canvas/Scroll:PagedScrollView"}],
     "children": [{"name": "D0", "active": false, "components": [{"type": "RectNode"}, {"type": "Image"}]},
                  {"name": "D1", "active": false, "components": [{"type": "RectNode"}, {"type": "Image"}]},
                  {"name": "D2", "active": false, "components": [{"type": "RectNode"}, {"type": "Image"}]}]}]})"));
  auto* view = world.FindPath("Canvas/Scroll")->GetComponent<PagedScrollView>();
  auto* dots = world.FindPath("Canvas/Dots")->GetComponent<PageDots>();
  auto dot = [&](int i) { return world.FindPath("Canvas/Dots/D" + std::to_string(i)); };
  auto addPage = [&] { view->AddPage(world.CreateObject("Page")); };
  addPage();
  // The dots follow the pages on a frame update, so each change is given one frame before it is
  // checked.
  Frames(1);
  EXPECT_EQ(dots->shownDots(), 0) << "one page needs no indicator";
  addPage();
  Frames(1);
  EXPECT_EQ(dots->shownDots(), 2);
  EXPECT_TRUE(dot(1)->activeSelf());
  // Dots beyond the number of pages stay hidden: two pages light up D0 and D1 only as shown dots,
  // and D2 stays off.
  EXPECT_FALSE(dot(2)->activeSelf());
  EXPECT_EQ(dots->litDot(), 0);
  EXPECT_EQ(dot(0)->GetComponent<UiImage>()->GetColor(), dots->onColor);
  view->GoToPage(1);
  Frames(1);
  EXPECT_EQ(dots->litDot(), 1);
  // Moving to another page must also recolour the dot that was lit before.
  EXPECT_EQ(dot(0)->GetComponent<UiImage>()->GetColor(), dots->offColor);
  EXPECT_EQ(dot(1)->GetComponent<UiImage>()->GetColor(), dots->onColor);
  // More pages than dots: every dot shows, and the layout is told once.
  addPage();
  addPage();
  // Opened after the pages are added and before the next frame, since the mismatch is reported by
  // the update. Two frames run so that a message repeated on each frame would be counted twice.
  LogCapture log;
  Frames(2);
  EXPECT_EQ(dots->shownDots(), 3);
  EXPECT_EQ(log.Count("4 pages but 3 dots"), 1);
}
