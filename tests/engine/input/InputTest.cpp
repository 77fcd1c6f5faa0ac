/*
 * Feeds made-up pointer events to Input and checks what a frame sees of them. Injecting only
 * queues an event; Dispatch() hands the queue to the handlers and sets the down, held and up
 * flags, the touches and the position for that frame. The steps are therefore inject, dispatch,
 * then read, and a further Dispatch() stands for the next frame.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
 protected:
  // The sides differ, so pixels and viewport fractions scale differently on each axis: {100, 200}
  // is {0.2, 0.2}.
  InputTest() { input.SetScreenSize({500, 1000}); }
  Input input;
};

TEST_F(InputTest, PrimaryPointerPressMoveRelease) {
  input.InjectDown({100, 200});
  EXPECT_FALSE(input.GetPointerDown()) << "nothing happens before dispatch";
  input.Dispatch();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_TRUE(input.GetPointerHeld());
  EXPECT_FALSE(input.GetPointerUp());
  EXPECT_EQ(input.position(), Vec2(100, 200));
  EXPECT_EQ(input.viewportPosition(), Vec2(0.2f, 0.2f));

  input.InjectMove({250, 500});
  input.Dispatch();
  EXPECT_FALSE(input.GetPointerDown());
  EXPECT_TRUE(input.GetPointerHeld());
  EXPECT_EQ(input.viewportPosition(), Vec2(0.5f, 0.5f));
  ASSERT_EQ(input.touches().size(), 1u);
  EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Moved);
  EXPECT_EQ(input.touches()[0].startPosition, Vec2(100, 200));

  input.InjectUp({300, 500});
  input.Dispatch();
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_FALSE(input.GetPointerHeld());
  EXPECT_EQ(input.position(), Vec2(300, 500));
  ASSERT_EQ(input.touches().size(), 1u) << "an ended touch is listed for the frame it ended";
  EXPECT_EQ(input.touches()[0].phase, Touch::Phase::Ended);

  // A frame without events still has work to do: it clears the up flag and drops the ended touch.
  input.Dispatch();
  EXPECT_FALSE(input.GetPointerUp());
  EXPECT_TRUE(input.touches().empty());
  EXPECT_EQ(input.position(), Vec2(300, 500)) << "the last position is kept";
}

TEST_F(InputTest, TapWithinOneFrameReportsDownAndUp) {
  input.InjectViewport(PointerEventType::Down, {0.5f, 0.25f});
  input.InjectViewport(PointerEventType::Up, {0.5f, 0.25f});
  // Down and up both land in this frame. The flags record what happened during it, not just the
  // final state, or a quick tap would be lost.
  input.Dispatch();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_FALSE(input.GetPointerHeld());
  EXPECT_EQ(input.position(), Vec2(250, 250));
}

TEST_F(InputTest, PrimaryIsFirstTouchUntilItLifts) {
  std::vector<std::string> seen;
  input.AddHandler([&](const PointerEvent& e) {
    // The star marks an event of the primary pointer, so "1down*" is finger 1 pressing as primary.
    seen.push_back(std::to_string(e.id) + PointerEventTypeName(e.type) + (e.primary ? "*" : ""));
    return false;
  });
  input.InjectDown({10, 10}, 1);
  input.InjectDown({20, 20}, 2);
  input.Dispatch();
  EXPECT_EQ(input.primaryId(), 1);
  EXPECT_EQ(input.touches().size(), 2u);

  input.InjectMove({30, 30}, 2);
  input.Dispatch();
  EXPECT_EQ(input.position(), Vec2(10, 10)) << "a second finger does not move the pointer";

  // Finger 2 is still down when the primary lifts, but it stays secondary until it is pressed
  // anew; only the next press, finger 3, becomes primary.
  input.InjectUp({11, 11}, 1);
  input.InjectMove({40, 40}, 2);
  input.Dispatch();
  EXPECT_TRUE(input.GetPointerUp());
  EXPECT_FALSE(input.hasPrimary()) << "the finger still down does not take over";
  EXPECT_EQ(input.position(), Vec2(11, 11));

  input.InjectDown({50, 50}, 3);
  input.Dispatch();
  EXPECT_TRUE(input.GetPointerDown());
  EXPECT_EQ(input.primaryId(), 3);
  EXPECT_EQ(input.position(), Vec2(50, 50));

  const std::vector<std::string> expected{"1down*", "2down", "2move", "1up*", "2move", "3down*"};
  EXPECT_EQ(seen, expected);
}

TEST_F(InputTest, HandlersRunInOrderAndAConsumedPressCapturesItsPointer) {
  std::vector<std::string> calls;
  // Added first but with the higher order, so it runs after the UI handler below.
  input.AddHandler(
      [&](const PointerEvent& e) {
        calls.push_back(std::string("play:") + PointerEventTypeName(e.type));
        return true;
      },
      10);
  input.AddHandler(
      [&](const PointerEvent& e) {
        calls.push_back(std::string("ui:") + PointerEventTypeName(e.type));
        return e.screen.y > 900;  // the UI owns the top strip of the screen
      },
      0);

  // The UI consumes this press at y 950, so the move and the up at y 100 reach it alone, even
  // though it returns false for them. The second press starts outside the strip, is declined by
  // the UI and goes on to play.
  input.InjectDown({100, 950});
  input.InjectMove({100, 100});
  input.InjectUp({100, 100});
  input.InjectDown({100, 100});
  input.Dispatch();
  const std::vector<std::string> expected{"ui:down", "ui:move", "ui:up", "ui:down", "play:down"};
  EXPECT_EQ(calls, expected);
}

TEST_F(InputTest, StrayEventsAreIgnoredAndReDownRestartsThePress) {
  int calls = 0;
  input.AddHandler([&](const PointerEvent&) { return ++calls, false; });
  // Pointer 0 has no press to move or end, so both events are dropped before the handlers.
  input.InjectMove({1, 1});
  input.InjectUp({1, 1});
  input.Dispatch();
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(input.GetPointerUp());

  input.InjectDown({1, 1});
  // A second down without an up ends the old press first, so handlers see downs and ups in pairs,
  // and the start position moves to {5, 5}.
  input.InjectDown({5, 5});
  input.Dispatch();
  EXPECT_EQ(calls, 3) << "down, the implied up, down";
  EXPECT_TRUE(input.GetPointerHeld());
  EXPECT_EQ(input.touches().back().startPosition, Vec2(5, 5));
}

TEST_F(InputTest, EventsQueuedByAHandlerWaitForTheNextFrame) {
  int downs = 0;
  input.AddHandler([&](const PointerEvent& e) {
    if (e.type == PointerEventType::Down) {
      ++downs;
      // Queued while the queue is being worked through. Holding it for the next frame keeps a
      // handler that injects events from extending the current dispatch.
      input.InjectUp(e.screen, e.id);
    }
    return false;
  });
  input.InjectDown({1, 1});
  input.Dispatch();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(input.pending().size(), 1u);
  EXPECT_FALSE(input.GetPointerUp());
  input.Dispatch();
  EXPECT_TRUE(input.GetPointerUp());
}

}  // namespace
}  // namespace engine
