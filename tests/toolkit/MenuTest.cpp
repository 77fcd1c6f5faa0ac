// The menu system on the sample layout of menus (assets/layouts/SampleMenus.json): transitions with
// editable curves, the four events, touch blocking, and the edge cases of showing and hiding.
#include <gtest/gtest.h>

#include "engine/app/EngineContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Register.h"
#include "engine/ui/UiSystem.h"
#include "toolkit/Menu.h"
#include "toolkit/Register.h"

namespace {

using namespace BrellowTools::Menus;

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<engine::EngineContext>();
    engine::RegisterUi();
    BrellowTools::RegisterToolkit();
    engine->SetScreenSize({1080, 1920});
    std::string error;
    ASSERT_NE(engine::Layouts::Load(engine->world(), "SampleMenus", true, &error), nullptr) << error;
    manager = MenuManager::Instance();
    ASSERT_NE(manager, nullptr);
    main = manager->GetMenu("Main");
    settings = manager->GetMenu("Settings");
    ASSERT_TRUE(main && settings);
  }
  void TearDown() override { engine.reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60.0);
  }
  engine::SceneObject* At(const std::string& path) { return engine->world().FindPath(path); }
  /// Records the menu's four events with whether touches were blocked at that moment.
  void Record(Menu& m, std::vector<std::string>& log) {
    auto add = [&](engine::LayoutEvent<>& e, const std::string& name) {
      e.AddListener(
          [&log, name, this] { log.push_back(name + (manager->IsBlocked() ? " blocked" : " free")); });
    };
    add(m.OnShowStartEvent, m.ID() + ".ShowStart");
    add(m.OnShowEndEvent, m.ID() + ".ShowEnd");
    add(m.OnHideStartEvent, m.ID() + ".HideStart");
    add(m.OnHideEndEvent, m.ID() + ".HideEnd");
  }
  float BodyX(Menu& m) { return m.GetBody()->rectTransform->anchoredPosition.x; }
  float BodyAlpha(Menu& m) { return m.GetBody()->canvasGroup->alpha; }

  std::unique_ptr<engine::EngineContext> engine;
  MenuManager* manager = nullptr;
  Menu* main = nullptr;
  Menu* settings = nullptr;
};

// Shown by its control and hidden by its own: the four events in order, touches blocked from the
// start of each transition to its end (a press on the menu below reaches nothing meanwhile), the
// slide-in overshooting past its rest position on the way.
TEST_F(MenuTest, ShownAndHiddenByItsControlsRaisesFourEventsInOrderAndBlocksTouchesMeanwhile) {
  std::vector<std::string> log;
  Record(*settings, log);
  EXPECT_EQ(main->State(), States::Shown);
  EXPECT_EQ(settings->State(), States::Hidden);
  engine::UiSystem& ui = engine->ui();
  ASSERT_TRUE(ui.Click(*At("Menus/Main/Body/Settings")));
  EXPECT_EQ(settings->State(), States::Show);
  EXPECT_TRUE(manager->IsBlocked());
  EXPECT_FALSE(ui.TapPoint(*At("Menus/Main/Body/Settings"))) << "the blocker is over everything";
  float least = 1e9f;
  for (int i = 0; i < 30 && settings->State() == States::Show; ++i) {
    Frames(1);
    least = std::min(least, BodyX(*settings));
  }
  EXPECT_EQ(settings->State(), States::Shown);
  EXPECT_LT(least, -1.0f) << "the curve goes past 1, so the body passes its rest position";
  EXPECT_FLOAT_EQ(BodyX(*settings), 0);
  EXPECT_FALSE(manager->IsBlocked());
  ASSERT_TRUE(ui.Click(*At("Menus/Settings/Body/Close")));
  EXPECT_EQ(settings->State(), States::Hide);
  Frames(20);
  EXPECT_EQ(settings->State(), States::Hidden);
  EXPECT_FALSE(At("Menus/Settings")->activeInHierarchy());
  EXPECT_FLOAT_EQ(BodyAlpha(*settings), 1) << "put back in the hide transition's start pose";
  // The start events come just before the block is taken, the end events just after it is given back.
  EXPECT_EQ(log, (std::vector<std::string>{"Settings.ShowStart free", "Settings.ShowEnd free",
                                           "Settings.HideStart free", "Settings.HideEnd free"}));
}

TEST_F(MenuTest, EdgeCasesOfShowingAndHiding) {
  std::vector<std::string> log;
  Record(*settings, log);
  int calls = 0;
  // Show on a shown menu: its show hooks and callback again, no transition.
  ASSERT_EQ(main->State(), States::Shown);
  main->Show([&] { ++calls; });
  EXPECT_EQ(main->State(), States::Shown);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(manager->IsBlocked());
  // Hide while still showing: the hide hooks and callback at once; it stays visible and reaches Shown.
  settings->Show();
  settings->Hide([&] { ++calls; });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(settings->State(), States::Show);
  Frames(30);
  EXPECT_EQ(settings->State(), States::Shown);
  EXPECT_TRUE(At("Menus/Settings")->activeInHierarchy());
  EXPECT_EQ(log, (std::vector<std::string>{"Settings.ShowStart free", "Settings.HideStart blocked",
                                           "Settings.HideEnd blocked", "Settings.ShowEnd free"}));
  // Two transitions with blocking at once: the blocker stays until the last has ended.
  settings->Hide();  // 0.2 s fade
  main->Hide();      // 0.25 s move, one body width to the left
  EXPECT_EQ(manager->blockCount(), 2);
  Frames(14);
  EXPECT_EQ(settings->State(), States::Hidden);
  EXPECT_TRUE(manager->IsBlocked());
  Frames(4);
  EXPECT_EQ(main->State(), States::Hidden);
  EXPECT_FALSE(manager->IsBlocked());
  EXPECT_FALSE(manager->blocker()->activeInHierarchy());
  EXPECT_FLOAT_EQ(BodyX(*main), 0) << "back in its start pose once hidden";
  // The default show transition (a pop with an overshooting scale) grows the body from 0.
  main->Show();
  Frames(1);
  const float early = main->GetBody()->object().node().localScale().x;
  EXPECT_GT(early, 0);
  EXPECT_LT(early, 1);
  Frames(30);
  EXPECT_FLOAT_EQ(main->GetBody()->object().node().localScale().x, 1);
  EXPECT_FLOAT_EQ(BodyAlpha(*main), 1);
  // Invisible mode: menus in the invisible list become fully transparent.
  manager->SetInvisibleMode(true);
  EXPECT_FLOAT_EQ(BodyAlpha(*main), 0);
  EXPECT_TRUE(main->InvisibleMode());
  manager->SetInvisibleMode(false);
  EXPECT_FLOAT_EQ(BodyAlpha(*main), 1);
  // Hide all with a callback: once, when both have ended.
  settings->ShowImmediately();
  int all = 0;
  manager->HideAllMenus([&] { ++all; });
  Frames(30);
  EXPECT_EQ(all, 1);
  EXPECT_TRUE(manager->DisplayedMenus().empty());
  EXPECT_EQ(manager->GetMenu("NoSuchMenu"), nullptr);
}

}  // namespace
