/*
 * Tests the joystick by sending pointer events through UiSystem to a 200 by 200 background in the
 * middle of the canvas. The pointer's offset from the centre, divided by the radius of 100, gives
 * the value, and the value in turn places the handle. The fixture's subscribers write each event
 * into a list, so tests can check the order as well as the result. The value outlasts the release.
 */
#include "UiFixture.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace uitest;

namespace {

struct JoystickFixture : UiFixture {
  UiSystem ui;
  Joystick* stick = nullptr;
  RectNode* handle = nullptr;
  std::vector<std::string> events;
  const Vec2 centre{540, 960};

  void SetUp() override {
    UiFixture::SetUp();
    Canvas* c = MakeCanvas();
    RectNode* bg = MakeRect("Joystick", &c->object(), {200, 200});
    bg->object().AddComponent<UiImage>();
    handle = MakeRect("Handle", &bg->object(), {80, 80});
    stick = bg->object().AddComponent<Joystick>();
    stick->handle = handle;
    stick->deadZone = 0.1f;
    // The value is read inside the callback, so the recorded text also shows that the stick was
    // updated before the event was raised.
    stick->onDrag.Subscribe([this] { events.push_back("drag " + Value()); });
    stick->onTap.Subscribe([this] { events.push_back("tap " + Value()); });
    stick->onRelease.Subscribe([this] { events.push_back("release"); });
  }
  std::string Value() const {
    // Two decimals keep float rounding out of the compared strings.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", stick->Horizontal());
    return buf;
  }
};

TEST_F(JoystickFixture, ValueFromTheBackgroundRadiusWithDeadZoneAndRim) {
  // The dead zone applies to the length of the offset: (5, 5) is 7.07 long, or 0.07 of the radius,
  // below 0.1. Longer offsets than the radius are scaled back to length 1, so (100, 100) gives
  // 0.70711 on both axes.
  struct Row {
    Vec2 offset;
    Vec2 value;
    float handleRange;
  } rows[] = {
      {{50, 0}, {0.5f, 0}, 1},
      {{-100, 0}, {-1, 0}, 1},
      {{5, 5}, {0, 0}, 1},    // inside the dead zone
      {{300, 0}, {1, 0}, 1},  // beyond the rim: length 1
      {{100, 100}, {0.70711f, 0.70711f}, 1},
      {{0, -60}, {0, -0.6f}, 0.5f},
  };
  for (const Row& r : rows) {
    stick->handleRange = r.handleRange;
    // The press lands inside the dead zone, so the value checked comes from the move. The closing
    // Up lets the next row start a new press.
    ui.HandlePointer({PointerEventType::Down, 1, centre + Vec2(1, 0), true});
    ui.HandlePointer({PointerEventType::Move, 1, centre + r.offset, true});
    EXPECT_NEAR(stick->Horizontal(), r.value.x, 1e-4f) << r.offset.x << "," << r.offset.y;
    EXPECT_NEAR(stick->Vertical(), r.value.y, 1e-4f);
    EXPECT_NEAR(handle->anchoredPosition.x, r.value.x * 100 * r.handleRange, 1e-3f);
    EXPECT_NEAR(handle->anchoredPosition.y, r.value.y * 100 * r.handleRange, 1e-3f);
    ui.HandlePointer({PointerEventType::Up, 1, centre + r.offset, true});
  }
  // The offset (60, 80) has length 1 in radius units. Dropping the vertical part leaves 0.6; the
  // rest is not stretched back to full length.
  stick->axisOptions = AxisOptions::Horizontal;
  ui.HandlePointer({PointerEventType::Down, 1, centre + Vec2(60, 80), true});
  EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-4f);
  EXPECT_EQ(stick->Vertical(), 0);
}

TEST_F(JoystickFixture, PressRaisesDragThenTapAndReleaseLeavesTheHandle) {
  ui.HandlePointer({PointerEventType::Down, 1, centre + Vec2(30, 0), true});
  ui.HandlePointer({PointerEventType::Move, 1, centre + Vec2(-70, 0), true});
  ui.HandlePointer({PointerEventType::Up, 1, centre + Vec2(-70, 0), true});
  EXPECT_EQ(events, (std::vector<std::string>{"drag 0.30", "tap 0.30", "drag -0.70", "release"}));
  // No spring-back.
  EXPECT_NEAR(stick->Horizontal(), -0.7f, 1e-4f);
  EXPECT_NEAR(handle->anchoredPosition.x, -70, 1e-3f);
}

TEST_F(JoystickFixture, SetInputMovesTheHandleAndResetCentresIt) {
  ui.HandlePointer({PointerEventType::Down, 1, centre + Vec2(0, 50), true});
  // Forgetting the events of the press makes the later empty check prove that SetInput raises none
  // itself.
  events.clear();
  stick->handleRange = 0.5f;
  stick->SetInput(0.8f);
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.8f);
  EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f);  // left alone
  // 0.8 of the radius at half range puts the handle at 40.
  EXPECT_NEAR(handle->anchoredPosition.x, 0.8f * 100 * 0.5f, 1e-4f);
  EXPECT_TRUE(events.empty());
  stick->Reset();
  EXPECT_EQ(stick->Direction(), Vec2(0, 0));
  EXPECT_EQ(handle->anchoredPosition, Vec2(0, 0));
}

}  // namespace
