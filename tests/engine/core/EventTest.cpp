/*
 * Checks what happens when an event's listener list changes while the event is being raised, first
 * on the plain event and then on the locked one under several threads. Both follow the same rule:
 * a raise calls the listeners present at its start, in order, skips those removed before their
 * turn, and leaves new ones to the next raise. The locked kind must also call listeners without
 * holding its lock. A short log test checks that captured lines arrive in order with their level.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(Event, ListenersRunInOrderAndMayChangeTheListWhileRaised) {
  GameEvent e;
  std::string order;
  // The ids are declared ahead of the listeners because the lambdas capture them by reference; b
  // gets its value only once Subscribe has returned, before the raise reads it.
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
  // After the first raise b and c are gone and L has joined at the end, leaving a, d, L.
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
  // The first listener adds 2 and removes the second before its turn; had that one still run, the
  // sum would be 202.
  EXPECT_EQ(sum, 2);
  GameEvent empty;
  empty.Raise();
  EXPECT_TRUE(empty.Empty());
  int owned = 0;
  // The address serves as an owner tag, so the listener can be removed without keeping its id.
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
  // The console switch is shared by the whole process, so it is put back for later tests.
  Log::SetConsoleEnabled(true);
}

TEST(LockedEvent, OtherThreadsSubscribeAndUnsubscribeWhileTheMainThreadRaises) {
  LockedEvent<> event;
  std::atomic<int> calls{0};
  std::atomic<bool> done{false};
  constexpr int kThreads = 4;
  constexpr int kPerThread = 500;
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  // Sized before the threads start, with one list per thread, so each thread appends to its own
  // without a lock.
  std::vector<std::vector<ListenerId>> kept(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        const ListenerId id = event.Subscribe([&] { ++calls; });
        // Every other listener is removed again at once: removal races the raise too.
        if (i % 2 == 0) {
          event.Unsubscribe(id);
        } else {
          kept[size_t(t)].push_back(id);
        }
      }
    });
  }
  std::thread raiser([&] {
    while (!done) event.Raise();
  });
  // The subscribing threads are joined before the raiser is told to stop, so raises go on for as
  // long as the list is changing.
  for (auto& th : threads) th.join();
  done = true;
  raiser.join();
  ASSERT_EQ(event.Count(), size_t(kThreads * kPerThread / 2)) << "no subscription lost, none left over";
  // How many calls happened during the race depends on timing. With the threads gone, one raise
  // must reach exactly the 4 * 500 / 2 = 1000 listeners that were kept.
  calls = 0;
  event.Raise();
  EXPECT_EQ(calls, kThreads * kPerThread / 2);
  // A listener may still change the list while it is raised, as on a plain event.
  int inner = 0;
  const ListenerId self = event.Subscribe([&] { event.Subscribe([&] { ++inner; }); });
  event.Raise();
  EXPECT_EQ(inner, 0);
  // Without this removal the next raise would add yet another listener, and the final count of 1
  // would not hold.
  event.Unsubscribe(self);
  event.Raise();
  EXPECT_EQ(inner, 1);
  for (const auto& ids : kept) {
    for (ListenerId id : ids) event.Unsubscribe(id);
  }
  EXPECT_EQ(event.Count(), 1u);
}

TEST(LockedEvent, AListenerMayWaitOnAThreadThatSubscribes) {
  // Raised under its lock, this would never end: the thread's subscription waits for the raise, and
  // the raise for the thread.
  LockedEvent<> event;
  int late = 0;
  ListenerId removed = 0;
  event.Subscribe([&] {
    std::thread other([&] {
      event.Subscribe([&] { ++late; });
      // Removes the second listener while the first is still running, so the raise already under
      // way has to check again before calling it.
      event.Unsubscribe(removed);
    });
    other.join();
  });
  removed = event.Subscribe([] { ADD_FAILURE() << "removed before its turn, yet called"; });
  event.Raise();
  EXPECT_EQ(late, 0) << "a listener added during a raise first runs on the next";
  // What remains is the listener that starts the thread and the one the thread added.
  EXPECT_EQ(event.Count(), 2u);
}
