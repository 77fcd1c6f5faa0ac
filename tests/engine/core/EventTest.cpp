#include <gtest/gtest.h>

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(Event, ListenersRunInOrderAndMayChangeTheListWhileRaised) {
  GameEvent e;
  std::string order;
  ListenerId b = 0, late = 0;
  e.Subscribe([&] { order += 'a'; });
  b = e.Subscribe([&] {
    order += 'b';
    e.Unsubscribe(b);  // removes itself: runs this time only
    late = e.Subscribe([&] { order += 'L'; });
  });
  ListenerId c = e.Subscribe([&] { order += 'c'; });
  e.Subscribe([&] {
    order += 'd';
    e.Unsubscribe(c);  // already ran: no effect on this raise
  });
  e.Raise();
  EXPECT_EQ(order, "abcd");
  order.clear();
  e.Raise();
  EXPECT_EQ(order, "adL");
  (void)late;
}

TEST(Event, RemovingALaterListenerSkipsItAndRaisingEmptyDoesNothing) {
  Event<int> e;
  int sum = 0;
  ListenerId second = 0;
  e.Subscribe([&](int v) {
    sum += v;
    e.Unsubscribe(second);
  });
  second = e.Subscribe([&](int v) { sum += 100 * v; });
  e.Raise(2);
  EXPECT_EQ(sum, 2);
  GameEvent empty;
  empty.Raise();
  EXPECT_TRUE(empty.Empty());
  int owned = 0;
  e.Subscribe([&](int) { ++owned; }, &owned);
  e.RemoveOwner(&owned);
  e.Raise(1);
  EXPECT_EQ(owned, 0);
}

TEST(Log, CaptureSeesLines) {
  Log::SetConsoleEnabled(false);
  LogCapture cap;
  Log::Warning("first thing");
  Log::Error("second");
  EXPECT_TRUE(cap.Contains("first"));
  EXPECT_EQ(cap.lines().size(), 2u);
  EXPECT_EQ(cap.lines()[1].level, LogLevel::Error);
  Log::SetConsoleEnabled(true);
}
