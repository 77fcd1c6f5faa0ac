// The native library answers on its own thread; the bridge moves every answer to the main thread,
// where each runs once, in arrival order, in the frame after it came. Run under ThreadSanitizer in CI
// (the `tsan` preset builds only this test).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/app/EngineContext.h"
#include "engine/core/Time.h"
#include "platform/crosspromo_native/NativeCrossPromo.h"
#include "services/crosspromo_bridge/BrellowPromo.h"
#include "services/crosspromo_bridge/MainThreadExecuter.h"

namespace {
using namespace BrellowCrossPromotion::NativeSDK;

class NativeThread : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::NativeCrossPromoSettings settings;
    settings.answerDelay = 0.05;
    settings.overlays = false;
    library = std::make_unique<platform::NativeCrossPromo>(settings);
    platform::NativeCrossPromo::Install(*library);
    promo.OpenMainThreadQueue();  // on this (the main) thread
  }
  void TearDown() override { library.reset(); }
  engine::EngineContext engine;
  BrellowPromo promo;
  std::unique_ptr<platform::NativeCrossPromo> library;
  const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(NativeThread, TenThousandAnswersRunOnceEachInArrivalOrderOnTheMainThread) {
  constexpr int kCalls = 10000;
  std::vector<int> ran;                 // main thread only
  std::atomic<int> offMain{0};          // answers given on a thread other than the main one
  std::atomic<int> wrongThreadRuns{0};  // actions that ran off the main thread
  MainThreadExecuter& executer = MainThreadExecuter::Instance();
  // A second source posts straight from a thread of its own while the frames run.
  std::vector<int> direct;
  std::thread poster([&] {
    for (int i = 0; i < kCalls; ++i) {
      executer.RunInUpdate([&, i] {
        if (std::this_thread::get_id() != mainThread) ++wrongThreadRuns;
        direct.push_back(i);
      });
    }
  });
  int issued = 0;
  int frames = 0;
  while ((static_cast<int>(ran.size()) < kCalls || static_cast<int>(direct.size()) < kCalls) &&
         frames < 100000) {
    // Calls go out in bursts while earlier ones are still being answered.
    for (int k = 0; k < 97 && issued < kCalls; ++k, ++issued) {
      const int i = issued;
      library->FetchSquare([&, i] {
        if (std::this_thread::get_id() != mainThread) ++offMain;
        executer.RunInUpdate([&, i] {
          if (std::this_thread::get_id() != mainThread) ++wrongThreadRuns;
          ran.push_back(i);
        });
      });
    }
    engine.Frame();
    ++frames;
  }
  poster.join();
  engine.Frame();
  ASSERT_EQ(ran.size(), static_cast<size_t>(kCalls));
  ASSERT_EQ(direct.size(), static_cast<size_t>(kCalls));
  for (int i = 0; i < kCalls; ++i) {
    ASSERT_EQ(ran[i], i) << "answers out of order at " << i;
    ASSERT_EQ(direct[i], i) << "posted actions out of order at " << i;
  }
  EXPECT_EQ(offMain.load(), kCalls);
  EXPECT_EQ(wrongThreadRuns.load(), 0);
  EXPECT_EQ(executer.pending(), 0u);
}

TEST_F(NativeThread, TwoAnswersOfOneFrameRunTogetherInTheNextFrameAfterTheDelay) {
  std::vector<std::pair<int, uint64_t>> ran;  // (call, frame it ran in)
  library->FetchSquare([&] {
    MainThreadExecuter::Instance().RunInUpdate([&] {
      ran.push_back({1, engine::Time::Current().frameCount});
    });
  });
  library->FetchSquare([&] {
    MainThreadExecuter::Instance().RunInUpdate([&] {
      ran.push_back({2, engine::Time::Current().frameCount});
    });
  });
  const uint64_t asked = engine::Time::Current().frameCount;
  for (int i = 0; i < 10 && ran.empty(); ++i) engine.Frame();
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_EQ(ran[0].first, 1);
  EXPECT_EQ(ran[1].first, 2);
  EXPECT_EQ(ran[0].second, ran[1].second);
  EXPECT_GT(ran[0].second, asked + 1) << "answered before the delay";
}

TEST_F(NativeThread, AnActionAddedWhileTheListRunsWaitsForTheNextFrame) {
  MainThreadExecuter& executer = MainThreadExecuter::Instance();
  std::vector<uint64_t> ran;
  executer.RunInUpdate([&] {
    ran.push_back(engine::Time::Current().frameCount);
    executer.RunInUpdate([&] { ran.push_back(engine::Time::Current().frameCount); });
  });
  engine.Frame();
  engine.Frame();
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_EQ(ran[1], ran[0] + 1);
}

}  // namespace
