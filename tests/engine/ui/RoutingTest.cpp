#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CloseOnBack.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/InputArea.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace uitest;

namespace {

// A play layer with a full-screen touch area under a menu layer holding a panel with a button.
struct RoutingFixture : UiFixture {
  UiSystem ui;
  Canvas* play = nullptr;
  Canvas* menu = nullptr;
  FadeGroup* group = nullptr;
  Button* button = nullptr;
  SceneObject* popup = nullptr;  // a hidden popup over the panel
  std::vector<std::string> log;

  void SetUp() override {
    UiFixture::SetUp();
    play = MakeCanvas("Play", 0);
    RectNode* area = MakeRect("Area", &play->object());
    area->Stretch();
    area->object().AddComponent<UiImage>()->color = Color::Clear();
    auto* input = area->object().AddComponent<InputArea>();
    input->onPress.AddListener([this] { log.push_back("press"); });
    input->onDrag.AddListener([this] { log.push_back("drag"); });
    input->onRelease.AddListener([this] { log.push_back("release"); });
    menu = MakeCanvas("Menu", 10);
    RectNode* panel = MakeRect("Panel", &menu->object(), {800, 800});
    group = panel->object().AddComponent<FadeGroup>();
    RectNode* b = MakeRect("Button", &panel->object(), {200, 100});
    b->object().AddComponent<UiImage>();
    button = b->object().AddComponent<Button>();
    button->onClick.AddListener([this] { log.push_back("click"); });
    RectNode* cover = MakeRect("Popup", &menu->object(), {1080, 1920});
    cover->object().AddComponent<UiImage>()->color = Color::Clear();
    popup = &cover->object();
    popup->SetActive(false);
  }
  void Tap(Vec2 p) {
    ui.HandlePointer({PointerEventType::Down, 1, p, true});
    ui.HandlePointer({PointerEventType::Up, 1, p, true});
  }
};

// Each case also checks where a player would tap the button: only where a press reaches it.
TEST_F(RoutingFixture, PressGoesToTheTopmostCatcherThroughGroupsAndLayers) {
  struct Case {
    const char* what;
    std::function<void(RoutingFixture&)> setup;
    Vec2 at;
    std::vector<std::string> expected;
  };
  const Vec2 centre{540, 960};
  const Case cases[] = {
      {"the button over the play area", [](RoutingFixture&) {}, centre, {"click"}},
      {"the empty part of the panel catches nothing",
       [](RoutingFixture&) {},
       {540 + 300, 960},
       {"press", "release"}},
      {"group not catching touches lets them through",
       [](RoutingFixture& f) { f.group->blocksTouches = false; },
       centre,
       {"press", "release"}},
      {"non-interactable group swallows the press",
       [](RoutingFixture& f) { f.group->interactable = false; },
       centre,
       {}},
      {"fully transparent group still swallows while inert",
       [](RoutingFixture& f) {
         f.group->alpha = 0;
         f.group->interactable = false;
       },
       centre,
       {}},
      {"a popup over the panel catches the press",
       [](RoutingFixture& f) { f.popup->SetActive(true); },
       centre,
       {}},
      {"disabled button swallows too",
       [](RoutingFixture& f) { f.button->SetInteractable(false); },
       centre,
       {}},
      {"menu layer off", [](RoutingFixture& f) { f.menu->SetOn(false); }, centre, {"press", "release"}},
      {"panel hidden",
       [](RoutingFixture& f) { f.group->object().SetActive(false); },
       centre,
       {"press", "release"}},
      {"menu layer below the play layer",
       [](RoutingFixture& f) { f.menu->sortOrder = -1; },
       centre,
       {"press", "release"}},
      {"play layer off too: nothing takes it",
       [](RoutingFixture& f) {
         f.menu->SetOn(false);
         f.play->SetOn(false);
       },
       centre,
       {}},
  };
  for (const Case& c : cases) {
    c.setup(*this);
    const std::optional<Vec2> tapAt = ui.TapPoint(button->object());
    const bool reachable = c.expected == std::vector<std::string>{"click"} || c.at != centre;
    EXPECT_EQ(tapAt.has_value(), reachable) << c.what;
    if (tapAt) {
      EXPECT_EQ(*tapAt, centre) << c.what;
    }
    log.clear();
    Tap(c.at);
    EXPECT_EQ(log, c.expected) << c.what;
    // Back to the base layout.
    group->blocksTouches = group->interactable = true;
    group->alpha = 1;
    group->object().SetActive(true);
    popup->SetActive(false);
    button->SetInteractable(true);
    menu->SetOn(true);
    play->SetOn(true);
    menu->sortOrder = 10;
  }
}

TEST_F(RoutingFixture, DragAndReleaseStayWithThePressedElement) {
  // Pressed on the play area, dragged across the button: the play area keeps the pointer.
  ui.HandlePointer({PointerEventType::Down, 1, {100, 100}, true});
  ui.HandlePointer({PointerEventType::Move, 1, {540, 960}, true});
  ui.HandlePointer({PointerEventType::Move, 1, {540, 960}, true});  // no movement: no drag step
  ui.HandlePointer({PointerEventType::Move, 1, {560, 960}, true});
  ui.HandlePointer({PointerEventType::Up, 1, {560, 960}, true});
  EXPECT_EQ(log, (std::vector<std::string>{"press", "drag", "drag", "release"}));
  log.clear();
  // Pressed on the button and released off it: no click, and the play area never hears of it.
  ui.HandlePointer({PointerEventType::Down, 2, {540, 960}, true});
  EXPECT_TRUE(button->pressed());
  ui.HandlePointer({PointerEventType::Move, 2, {540, 400}, true});
  ui.HandlePointer({PointerEventType::Up, 2, {540, 400}, true});
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(button->pressed());
}

TEST_F(RoutingFixture, UiRunsBeforeOtherInputHandlersAndKeepsWhatItTook) {
  Input input;
  input.SetScreenSize({1080, 1920});
  ui.Attach(input);
  int later = 0;
  input.AddHandler([&](const PointerEvent&) { return ++later, true; }, 0);
  play->SetOn(false);
  input.InjectDown({540, 960});
  input.InjectUp({540, 960});
  input.InjectDown({100, 100});  // nothing of the UI there now
  input.InjectUp({100, 100});
  input.Dispatch();
  EXPECT_EQ(log, (std::vector<std::string>{"click"}));
  EXPECT_EQ(later, 2);
  EXPECT_TRUE(ui.Click(button->object()));
  EXPECT_EQ(log.size(), 2u);
  ui.Detach();  // the input goes first
}

TEST_F(RoutingFixture, PressedAndDisabledTintsReachTheTargetGraphic) {
  auto* img = button->object().GetComponent<UiImage>();
  ui.HandlePointer({PointerEventType::Down, 1, {540, 960}, true});
  EXPECT_EQ(img->tint, button->pressedColor);
  ui.HandlePointer({PointerEventType::Up, 1, {540, 960}, true});
  EXPECT_EQ(img->tint, button->normalColor);
  button->SetInteractable(false);
  EXPECT_EQ(img->tint, button->disabledColor);
}

}  // namespace

// Keys go through the same queue as taps: a tap focuses the field, typed text and backspace edit
// it, return ends the edit; with no field focused the keys fall through to later handlers.
TEST_F(RoutingFixture, KeysEditTheFieldATapFocusedAndFallThroughOtherwise) {
  Input input;
  input.SetScreenSize({1080, 1920});
  ui.Attach(input);
  RectNode* r = MakeRect("Field", &menu->object(), {300, 80}, {0, 600});
  r->object().AddComponent<UiImage>();
  auto* field = r->object().AddComponent<TextInput>();
  field->characterLimit = 4;
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  std::vector<std::string> later;
  input.AddKeyHandler([&](const KeyEvent& k) { return later.push_back(KeyName(k.key)), true; }, 0);

  input.InjectText("7");  // nothing focused yet
  input.Dispatch();
  const Vec2 at = *ui.TapPoint(r->object());
  input.InjectDown(at);
  input.InjectUp(at);
  input.InjectText("12");
  input.InjectText("é45");  // cut at four characters, counted as characters, not bytes
  input.InjectKey(Key::Backspace);
  input.Dispatch();
  EXPECT_TRUE(field->focused());
  EXPECT_EQ(field->text, "12é");
  input.InjectKey(Key::Return);
  input.InjectText("9");  // the edit has ended
  input.InjectKey(Key::Backspace);
  input.Dispatch();
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(field->text, "12é");
  EXPECT_EQ(ended, (std::vector<std::string>{"12é"}));
  EXPECT_EQ(later, (std::vector<std::string>{"text", "text", "backspace"}));
  ui.Detach();
}

// The back button closes the topmost panel, one per press: the one on the highest layer, and on one
// layer the one shown last; a focused field first loses the focus; with no panel shown it does
// nothing and is left to later handlers.
TEST_F(RoutingFixture, BackClosesTheTopmostPanelOnePerPress) {
  Input input;
  input.SetScreenSize({1080, 1920});
  ui.Attach(input);
  int unhandled = 0;
  input.AddKeyHandler([&](const KeyEvent&) { return ++unhandled, true; }, 0);
  std::vector<std::string> closed;
  Canvas* top = MakeCanvas("Top", 50);
  auto panel = [&](const char* name, Canvas* layer = nullptr) {
    RectNode* p = MakeRect(name, &(layer ? layer : menu)->object(), {500, 500});
    auto* back = p->object().AddComponent<CloseOnBack>();
    back->onBack.AddListener([&closed, p] {
      closed.push_back(p->object().name());
      p->object().SetActive(false);
    });
    p->object().SetActive(false);
    return &p->object();
  };
  SceneObject* shop = panel("Shop");
  SceneObject* sheet = panel("Sheet");
  SceneObject* console = panel("Console", top);
  RectNode* fr = MakeRect("Field", shop, {300, 80});
  fr->object().AddComponent<UiImage>();
  auto* field = fr->object().AddComponent<TextInput>();

  input.InjectKey(Key::Back);  // the title: nothing to close
  input.Dispatch();
  EXPECT_EQ(unhandled, 1);
  console->SetActive(true);  // on the layer above: closed first, though shown first
  shop->SetActive(true);
  sheet->SetActive(true);
  shop->SetActive(false);  // shown again over the sheet: now the topmost of its layer
  shop->SetActive(true);
  field->Focus();
  for (int i = 0; i < 5; ++i) input.InjectKey(Key::Back);
  input.Dispatch();
  EXPECT_FALSE(field->focused());
  EXPECT_EQ(closed, (std::vector<std::string>{"Console", "Shop", "Sheet"}));
  EXPECT_EQ(unhandled, 2);
  ui.Detach();
}
