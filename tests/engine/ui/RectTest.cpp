/*
 * Tests how anchors, pivot, anchored position and size delta place a node in its parent and on the
 * canvas, and how the canvas scale and the safe area follow the screen. One parameterised test
 * runs over a table of placements; the others each build a small tree and compare rectangles given
 * as x, y, width and height. Coordinates start at the lower left and y grows upwards.
 */
#include "UiFixture.h"

using namespace engine;
using namespace uitest;

namespace {

// The offsets are the lower-left corner measured from the anchorMin point and the upper-right
// corner from the anchorMax point. In the first row both anchors fall on (100, 50) of the 200 x
// 100 parent and the pivot lands on (110, 55). A 50 x 20 node centred there starts at (85, 45), so
// its offsets are (-15, -5) and (35, 15). With stretched anchors the size delta is added to the
// anchored span: 200 - 20 = 180.
struct RectCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  UiRect inParent;
  Vec2 offsetMin, offsetMax;
};

// Parent: 200 x 100 parent units.
const RectCase kRectCases[] = {
    {"point anchors, centred pivot",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {10, 5},
     {50, 20},
     {85, 45, 50, 20},
     {-15, -5},
     {35, 15}},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -10},
     {10, 5, 180, 90},
     {10, 5},
     {-10, -5}},
    {"left edge, full height", {0, 0}, {0, 1}, {0, 0.5f}, {5, 0}, {30, 0}, {5, 0, 30, 100}, {5, 0}, {35, 0}},
    {"top-right corner, pivot at the corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {40, 40},
     {150, 50, 40, 40},
     {-50, -50},
     {-10, -10}},
    {"bottom strip anchored by its top",
     {0, 0},
     {1, 0},
     {0.5f, 1},
     {0, 30},
     {0, 30},
     {0, 0, 200, 30},
     {0, 0},
     {0, 30}},
};

class RectTable : public UiFixture, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectTable, PlacesTheRectInItsParent) {
  const RectCase& c = GetParam();
  Canvas* canvas = MakeCanvas();
  RectNode* parent = MakeRect("Parent", &canvas->object(), {200, 100}, {40, -60});
  RectNode* r = MakeRect("Child", &parent->object());
  r->anchorMin = c.anchorMin;
  r->anchorMax = c.anchorMax;
  r->pivot = c.pivot;
  r->anchoredPosition = c.anchoredPosition;
  r->sizeDelta = c.sizeDelta;
  // The generated test names carry only an index, so the trace tells which row failed.
  SCOPED_TRACE(c.what);
  ExpectRect(r->RectInParent(), c.inParent.x, c.inParent.y, c.inParent.width, c.inParent.height);
  // rect() is in the node's own space with the pivot as origin: a centred 50 x 20 node starts at
  // (-25, -10).
  ExpectRect(r->rect(), -c.pivot.x * c.inParent.width, -c.pivot.y * c.inParent.height, c.inParent.width,
             c.inParent.height);
  EXPECT_NEAR(r->offsetMin().x, c.offsetMin.x, 1e-4f);
  EXPECT_NEAR(r->offsetMin().y, c.offsetMin.y, 1e-4f);
  EXPECT_NEAR(r->offsetMax().x, c.offsetMax.x, 1e-4f);
  EXPECT_NEAR(r->offsetMax().y, c.offsetMax.y, 1e-4f);
  // The parent's own rect sits centred on the 1080 x 1920 canvas, moved by its anchored position.
  const UiRect onCanvas = r->CanvasRect();
  // The parent's lower-left corner is at (480, 850), so the first row's child starts at (565,
  // 895).
  EXPECT_NEAR(onCanvas.x, 540 + 40 - 100 + c.inParent.x, 1e-3f);
  EXPECT_NEAR(onCanvas.y, 960 - 60 - 50 + c.inParent.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectTable, ::testing::ValuesIn(kRectCases));

TEST_F(UiFixture, OffsetSettersMoveOneCornerAndKeepTheOther) {
  Canvas* canvas = MakeCanvas();
  RectNode* parent = MakeRect("Parent", &canvas->object(), {200, 100});
  RectNode* r = MakeRect("Child", &parent->object());
  r->Stretch();
  r->SetOffsetMin({10, 20});
  ExpectRect(r->RectInParent(), 10, 20, 190, 80);
  // The upper offset counts from the parent's upper-right corner, so negative values move inwards:
  // the corner goes to (170, 60), and with the lower one still at (10, 20) the size is 160 x 40.
  r->SetOffsetMax({-30, -40});
  ExpectRect(r->RectInParent(), 10, 20, 160, 40);
  EXPECT_NEAR(r->offsetMin().x, 10, 1e-4f);
  EXPECT_NEAR(r->offsetMax().y, -40, 1e-4f);
}

// The safe-area widget's recomputation on a 1080 x 2340 phone with a 90 px notch and a 150 px banner:
// R = (0, 150, 1080, 2100); lower-left offset (0, 150), size delta (0, -240).
TEST_F(UiFixture, SafeAreaExampleLandsExactlyOnTheFreeRegion) {
  screen.SetSize({1080, 2340});
  screen.SetSafeArea({0, 0, 1080, 2250});
  Canvas* canvas = MakeCanvas();
  // Matching the reference to the screen makes one canvas unit one pixel, so the expected numbers
  // can be read as pixels.
  canvas->referenceResolution = {1080, 2340};
  RectNode* parent = MakeRect("Panel", &canvas->object());
  parent->Stretch();
  const float adsHeight = 150;
  for (Vec2 pivot : {Vec2(0, 0), Vec2(0.5f, 0.5f)}) {
    RectNode* r = MakeRect("SafeArea", &parent->object());
    r->Stretch();
    r->pivot = pivot;
    const Vec2 p = r->parentSize();
    ASSERT_NEAR(p.x, 1080, 1e-3f);
    ASSERT_NEAR(p.y, 2340, 1e-3f);
    UiRect s = screen.safeArea();
    // The banner lies at the bottom, so the height shrinks and the start rises by the same 150;
    // the upper edge stays at 2250, under the notch.
    s.height -= adsHeight;
    s.y += adsHeight;
    const UiRect R{p.x * s.x / screen.width(), p.y * s.y / screen.height(), p.x * s.width / screen.width(),
                   p.y * s.height / screen.height()};
    ExpectRect(R, 0, 150, 1080, 2100);
    r->SetOffsetMin({R.x, R.y});
    // The offset has left the node 2190 high, from 150 to 2340. With a centred pivot at 1245,
    // reducing the height to 2100 puts the bottom at 1245 - 1050 = 195; with the pivot at the
    // lower left it stays at 150.
    r->sizeDelta = {R.width - p.x, R.height - p.y};
    EXPECT_NEAR(r->sizeDelta.y, -240, 1e-3f);
    if (pivot == Vec2(0, 0)) {
      EXPECT_NEAR(r->offsetMin().y, 150, 1e-3f);
      ExpectRect(r->RectInParent(), 0, 150, 1080, 2100);
    } else {
      // A size delta keeps the pivot where it is, so a centred pivot shrinks the node about its
      // centre after the offset moved it: the node must pivot at its lower-left to sit on R.
      ExpectRect(r->RectInParent(), 0, 195, 1080, 2100);
    }
  }
}

struct ScaleCase {
  Vec2 screen;
  CanvasScaleMode mode;
  float match;
  float scale;
};

// The scale is pixels per canvas unit against a 1080 x 1920 reference. For 1920 x 1080 the ratios
// are 1.7778 and 0.5625: Expand takes the smaller, Shrink the larger. Match 0 follows the width,
// 1170 / 1080 = 1.0833. Match 0.5 on ratios 1 and 2 gives their geometric mean, 1.4142, not 1.5.
TEST_F(UiFixture, CanvasFitsTheReferenceResolutionToTheScreen) {
  const ScaleCase cases[] = {
      {{1080, 1920}, CanvasScaleMode::Expand, 0, 1.0f},
      {{540, 960}, CanvasScaleMode::Expand, 0, 0.5f},
      {{1080, 2340}, CanvasScaleMode::Expand, 0, 1.0f},     // a taller phone gains height
      {{1920, 1080}, CanvasScaleMode::Expand, 0, 0.5625f},  // a desktop window fits the height
      {{1920, 1080}, CanvasScaleMode::Shrink, 0, 1.7777778f},
      {{1170, 2532}, CanvasScaleMode::MatchWidthOrHeight, 0, 1.0833333f},
      {{1080, 3840}, CanvasScaleMode::MatchWidthOrHeight, 0.5f, 1.4142135f},
  };
  Canvas* canvas = MakeCanvas();
  // One canvas serves all cases, so its scale must follow changes of screen and mode without a
  // separate refresh call.
  for (const ScaleCase& c : cases) {
    screen.SetSize(c.screen);
    canvas->scaleMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(canvas->size().x * c.scale, c.screen.x, 1e-2f);
  }
}

TEST_F(UiFixture, SimulatedNotchAndBottomBarShrinkTheSafeArea) {
  screen.SetSize({1080, 2436});
  ExpectRect(screen.safeArea(), 0, 0, 1080, 2436);
  // The notch takes 132 from the top, 2436 to 2304. The bottom bar then raises the start by 102
  // and leaves 2202; the two add up.
  screen.SetSimulatedNotch(true);
  ExpectRect(screen.safeArea(), 0, 0, 1080, 2304);
  screen.SetSimulatedBottomBar(true);
  ExpectRect(screen.safeArea(), 0, 102, 1080, 2202);
  screen.SetSafeArea({0, 10, 1080, 2000});  // a device report wins over the simulation
  ExpectRect(screen.safeArea(), 0, 10, 1080, 2000);
}

TEST_F(UiFixture, NodeScaleAndRotationApplyAboutThePivot) {
  Canvas* canvas = MakeCanvas();
  RectNode* r = MakeRect("Box", &canvas->object(), {100, 50});
  // With no anchored offset the pivot stays on the canvas centre (540, 960), so the doubled box
  // grows only right and up from there.
  r->pivot = {0, 0};
  r->node().SetLocalScale({2, 2, 1});
  ExpectRect(r->CanvasRect(), 540, 960, 200, 100);
  // Scale goes back to 1 so that the next check sees the rotation alone. A quarter turn
  // counterclockwise sends the width of 100 upwards and the height of 50 to the left, from 540 to
  // 490.
  r->node().SetLocalScale({1, 1, 1});
  r->node().SetLocalEulerAngles({0, 0, 90});
  ExpectRect(r->CanvasRect(), 490, 960, 50, 100);
}

}  // namespace
