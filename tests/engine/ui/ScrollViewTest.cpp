/*
 * Drives a PagedScrollView through direct page calls and simulated pointer swipes, and checks
 * which page it picks and where its content comes to rest. The fixture lays four 600-wide pages in
 * a row and fixes the frame time, so the motion doesn't depend on the real clock. Pointer events
 * enter through the UiSystem, and the view is then updated by hand until it stops, because no
 * frame loop runs here.
 */
#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace uitest;

namespace {

// A 600-wide view over pages as wide as the view, 60 apart: page step 1.1 views.
struct ScrollFixture : UiFixture {
  UiSystem ui;
  PagedScrollView* view = nullptr;
  RectNode* viewRect = nullptr;
  RectNode* content = nullptr;
  std::vector<SceneObject*> pages;

  void SetUp() override {
    UiFixture::SetUp();
    Canvas* c = MakeCanvas();
    viewRect = MakeRect("Shop", &c->object(), {600, 400});
    viewRect->object().AddComponent<UiImage>();
    content = MakeRect("Content", &viewRect->object(), {0, 400});
    // Anchor and pivot on the left edge make x = 0 the rest position of page 0; with a step of
    // 660, page 2 rests at x = -1320.
    content->anchorMin = content->anchorMax = {0, 0.5f};
    content->pivot = {0, 0.5f};
    auto* layout = content->object().AddComponent<HorizontalLayout>();
    layout->spacing = 60;
    layout->fitWidth = true;
    view = viewRect->object().AddComponent<PagedScrollView>();
    view->content = content;
    for (int i = 0; i < 4; ++i) {
      RectNode* p = MakeRect(("Page" + std::to_string(i)).c_str(), &content->object(), {600, 400});
      p->object().AddComponent<UiImage>();
      pages.push_back(&p->object());
    }
    Time::Current().unscaledDeltaTime = 1.0f / 60.0f;
  }
  // Gives up after 240 updates, four seconds at 1/60, so a view that never stops can't hang the
  // test.
  void Settle() {
    for (int i = 0; i < 240 && view->moving(); ++i) view->Update();
  }
  // A negative dx moves the pointer left, towards later pages. The press is at the centre of the
  // view: Swipe(-200) visits x = 540, 440 and 340.
  void Swipe(float dx) {
    ui.HandlePointer({PointerEventType::Down, 1, {540, 960}, true});
    ui.HandlePointer({PointerEventType::Move, 1, {540 + dx * 0.5f, 960}, true});
    ui.HandlePointer({PointerEventType::Move, 1, {540 + dx, 960}, true});
    ui.HandlePointer({PointerEventType::Up, 1, {540 + dx, 960}, true});
    Settle();
  }
};

TEST_F(ScrollFixture, RemoveAddStepAndGoToPage) {
  SceneObject* removed = view->RemovePage(0);
  ASSERT_EQ(removed, pages[0]);
  // Removal takes the page out of the content but leaves the object alive under the view, so it
  // can still be copied below.
  EXPECT_EQ(&removed->node().parent()->object(), &viewRect->object());
  EXPECT_EQ(view->pageCount(), 3);
  SceneObject* copy = world.Instantiate(*removed, &viewRect->object().node());
  view->AddPage(copy);
  EXPECT_EQ(view->pageCount(), 4);
  EXPECT_EQ(view->Page(3), copy);
  view->SetPageStep(60.0f / 600.0f + 1);
  view->GoToPage(2, false);
  // Places the pages, the added one included, before their rects are read. The expected offset is
  // 2 * 1.1 * 600 = 1320.
  ui.Layout();
  EXPECT_NEAR(content->anchoredPosition.x, -1320, 1e-3f);
  EXPECT_NEAR(view->Page(2)->GetComponent<RectNode>()->CanvasRect().x, viewRect->CanvasRect().x, 1e-3f);
  view->GoToPage(1);
  EXPECT_TRUE(view->moving());
  Settle();
  EXPECT_NEAR(content->anchoredPosition.x, -660, 1e-3f);
  EXPECT_EQ(view->currentPage(), 1);
  LogCapture logs;
  Log::SetConsoleEnabled(false);
  // With four pages the last valid index is 3; a request outside the range is logged and leaves
  // the current page as it was.
  view->GoToPage(4);
  EXPECT_EQ(view->RemovePage(7), nullptr);
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(logs.Contains("no page 4"));
  EXPECT_TRUE(logs.Contains("no page 7 to remove"));
  EXPECT_EQ(view->currentPage(), 1);
}

TEST_F(ScrollFixture, SwipesSnapToPages) {
  view->SetPageStep(1.1f);
  std::vector<int> changes;
  view->onPageChanged.Subscribe([&](int p) { changes.push_back(p); });
  Swipe(-200);  // past the threshold: next page
  EXPECT_EQ(view->currentPage(), 1);
  EXPECT_NEAR(content->anchoredPosition.x, -660, 1e-3f);
  Swipe(-60);  // too short: back to where it was
  EXPECT_EQ(view->currentPage(), 1);
  EXPECT_NEAR(content->anchoredPosition.x, -660, 1e-3f);
  Swipe(200);
  EXPECT_EQ(view->currentPage(), 0);
  Swipe(400);  // nothing before the first page
  EXPECT_EQ(view->currentPage(), 0);
  // The swipe that fell back to page 1 and the one before page 0 report no change.
  EXPECT_EQ(changes, (std::vector<int>{1, 0}));
}

TEST_F(ScrollFixture, SwipeStartingOnACellScrollsInsteadOfClicking) {
  view->SetPageStep(1.1f);
  RectNode* cell = MakeRect("Cell", pages[0], {300, 300});
  cell->object().AddComponent<UiImage>();
  auto* b = cell->object().AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  // The cell is centred on page 0, so the press lands on the button before the movement turns it
  // into a scroll.
  Swipe(-250);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(view->currentPage(), 1);
  Swipe(250);
  ui.HandlePointer({PointerEventType::Down, 1, {545, 960}, true});
  ui.HandlePointer({PointerEventType::Move, 1, {548, 962}, true});  // a jitter, not a swipe
  ui.HandlePointer({PointerEventType::Up, 1, {548, 962}, true});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
