/*
 * Pins down when coroutines owned by a component run within a frame and what ends them. Small
 * routines and a Ticker component append lines to one shared log, and the tests compare its order
 * or count its entries after driving the frame loop by hand at 60 frames a second. The last test
 * applies the same fixed frame time to the physics step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineContext.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
// Global, so that coroutines and components can all write to it; SetUp empties it, or lines of an
// earlier test would be counted.
std::vector<std::string> gLog;

class Ticker : public Component {
 public:
  std::string tag;
  void Update() override { gLog.push_back(tag + ".update"); }
  void LateUpdate() override { gLog.push_back(tag + ".late"); }
};

// The tag is taken by value because the coroutine keeps its parameters in its own frame; a
// reference to the caller's temporary would dangle after the first wait.
Routine Waiter(std::string tag, float seconds) {
  gLog.push_back(tag + ".begin");
  co_await WaitSeconds{seconds};
  gLog.push_back(tag + ".after@" + std::to_string(Time::Current().frameCount));
}

// Has no end of its own: it runs until stopped or until its owner goes. It waits before it logs,
// so starting it writes nothing.
Routine Stepper(std::string tag) {
  for (;;) {
    co_await NextFrame{};
    gLog.push_back(tag + ".frame@" + std::to_string(Time::Current().frameCount));
  }
}

Routine EndWaiter() {
  co_await EndOfFrame{};
  gLog.push_back("end@" + std::to_string(Time::Current().frameCount));
}

struct RoutineFixture : ::testing::Test {
  EngineContext engine;
  World& world = engine.world();
  FrameLoop& loop = engine.loop();
  void SetUp() override {
    gLog.clear();
    engine.draw = [] { gLog.push_back("draw"); };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop.Frame(1.0 / 60.0);
  }
};
}  // namespace

TEST_F(RoutineFixture, StartRunsToTheFirstWaitAndTimedWaitsCountFromTheEndOfTheFrame) {
  Frames(1);  // frame 1
  auto* t = world.CreateObject("T")->AddComponent<Ticker>();
  t->tag = "t";
  Routines::Start(*t, Waiter("w", 0.5f));
  EXPECT_EQ(gLog.back(), "w.begin");
  // Forty frames reach frame 41, well past the expected 31.
  Frames(40);
  // 0.5 s at 1/60 s per frame: resumed 30 frames after the one it started in.
  EXPECT_NE(std::find(gLog.begin(), gLog.end(), "w.after@31"), gLog.end());
}

TEST_F(RoutineFixture, RoutinesResumeAfterUpdateBeforeLateUpdateAndEndOfFrameAfterDrawing) {
  auto* t = world.CreateObject("T")->AddComponent<Ticker>();
  t->tag = "t";
  Routines::Start(*t, Stepper("s"));
  Routines::Start(*t, EndWaiter());
  Frames(1);
  EXPECT_EQ(gLog, (std::vector<std::string>{"t.update", "s.frame@1", "t.late", "draw", "end@1"}));
}

TEST_F(RoutineFixture, DeactivatingTheObjectStopsRoutinesButDisablingTheComponentDoesNot) {
  SceneObject* o = world.CreateObject("T");
  auto* t = o->AddComponent<Ticker>();
  RoutineHandle h = Routines::Start(*t, Stepper("s"));
  t->SetEnabled(false);
  Frames(1);
  // With the component disabled the routine still ran in frame 1; its state hangs on the object
  // being active.
  EXPECT_TRUE(Routines::IsRunning(h));
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "s.frame@1"), 1);
  o->SetActive(false);
  o->SetActive(true);  // coming back does not revive it
  Frames(2);
  EXPECT_FALSE(Routines::IsRunning(h));
  // Counts over the whole log: the one line from frame 1 must stay the only one, so a revived
  // routine would show up as a second or third.
  EXPECT_EQ(std::count_if(gLog.begin(), gLog.end(), [](auto& s) { return s.rfind("s.frame", 0) == 0; }), 1);
  RoutineHandle h2 = Routines::Start(*t, Stepper("k"));
  Routines::Stop(h2);
  Frames(1);
  EXPECT_EQ(std::count_if(gLog.begin(), gLog.end(), [](auto& s) { return s.rfind("k.frame", 0) == 0; }), 0);
  RoutineHandle h3 = Routines::Start(*t, Stepper("d"));
  world.Destroy(o);
  Frames(2);
  EXPECT_FALSE(Routines::IsRunning(h3));
  // None of the three routines is left, whether ended by deactivation, by Stop or by destroying
  // the owner.
  EXPECT_EQ(Routines::ActiveCount(), 0u);
}

TEST_F(RoutineFixture, FixedStepsFollowTheAccumulatedTime) {
  int fixed = 0;
  loop.hooks().physicsStep = [&](float dt) {
    EXPECT_FLOAT_EQ(dt, 0.02f);
    ++fixed;
  };
  Frames(60);
  EXPECT_EQ(fixed, 50);  // one second of 0.02 s steps
  Time::Current().timeScale = 0.5f;
  Frames(60);
  // Sixty frames at half speed add 0.5 s of game time, which is 25 more steps of an unchanged 0.02
  // s: 50 + 25 = 75.
  EXPECT_EQ(fixed, 75);
}
