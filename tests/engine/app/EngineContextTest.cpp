/*
 * Builds one EngineContext inside a block, drives it for 60 frames and leaves the block, to check
 * that its services appear, advance and vanish together. While it lives, each service's Current
 * lookup must give the engine's own instance. A ball carrying a Probe ties scene, physics and
 * routines into the same loop, beside a tween and a platform hook. The checks after the block
 * depend on the engine being destroyed by then, and a second engine shows that no scene, screen or
 * binding state leaks into the next run.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineContext.h"
#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Register.h"
#include "engine/physics/RigidBody.h"
#include "engine/routines/Routine.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiContext.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Records which services its destroy handler still finds, and counts its frames through a routine.
struct Probe : Component {
  // Static because the probe is destroyed with the world, while the test reads the result
  // afterwards.
  static inline bool sawServicesOnDestroy = false;
  int frames = 0;
  void Start() override { Routines::Start(*this, Count()); }
  Routine Count() {
    // The endless loop is suspended at each NextFrame, so one pass is one frame and the count
    // equals the number of frames run. It ends only when the routine itself is destroyed.
    for (;;) {
      ++frames;
      co_await NextFrame{};
    }
  }
  void OnDestroy() override {
    sawServicesOnDestroy = World::CurrentOrNull() && PhysicsSystem::CurrentOrNull() &&
                           Tweens::CurrentOrNull() && Input::CurrentOrNull() && UiSystem::CurrentOrNull();
  }
};

TEST(EngineContextTest, InstallsEveryServiceRunsTheLoopAndTakesItAllDown) {
  RegisterPhysics();
  RegisterComponent<Probe>("EngineContextProbe");
  EXPECT_EQ(EngineContext::CurrentOrNull(), nullptr);
  // Declared outside the block because the tween's two lambdas refer to it: it has to outlive the
  // engine that runs them.
  float tweened = 0;
  {
    EngineOptions options;
    options.physics = true;
    options.screenSize = {300, 600};
    EngineContext engine(options);
    EXPECT_EQ(&EngineContext::Current(), &engine);
    EXPECT_EQ(&World::Current(), &engine.world());
    EXPECT_EQ(&PhysicsSystem::Current(), &engine.physics());
    EXPECT_EQ(&Tweens::Current(), &engine.tweens());
    EXPECT_EQ(Input::CurrentOrNull(), &engine.input());
    EXPECT_EQ(UiSystem::CurrentOrNull(), &engine.ui());
    // The options above switch on physics but say nothing of audio, and with that default the
    // engine has no audio system, so callers must expect null here.
    EXPECT_EQ(engine.audio(), nullptr);
    EXPECT_EQ(Screen::Current().size(), Vec2(300, 600));
    EXPECT_EQ(DisplaySize::Current().size, Vec2(300, 600)) << "cameras convert with the same size";
    EXPECT_EQ(&UiContext::Current(), &engine.uiContext());
    EXPECT_EQ(&UiAtlas::Current(), &engine.uiContext().atlas());
    EXPECT_EQ(&FontLibrary::Current(), &engine.uiContext().fonts());
    engine.SetScreenSize({400, 800});  // a resized window
    EXPECT_EQ(Screen::Current().size(), Vec2(400, 800));
    EXPECT_EQ(DisplaySize::Current().size, Vec2(400, 800));
    Screen::Current().SetSimulatedNotch(true);
    Bindings::Current().Register("Probe.Poke", [](const BindingCall&) {});

    SceneObject* ball = engine.world().CreateObject("Ball");
    ball->node().SetPosition(Vec3(0, 10, 0));
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<RigidBody>();
    Probe* probe = ball->AddComponent<Probe>();
    // Moves from the current 0 to 1.0 over 0.5, well within the 60 frames, so the check below sees
    // the end value and not a point on the way.
    engine.tweens().To(
        &tweened, [&] { return tweened; }, [&](float v) { tweened = v; }, 1.0f, 0.5f);
    int platformFrames = 0;
    engine.platformUpdate = [&](float) { ++platformFrames; };
    engine.Frames(60);
    // From height 10 this takes a drop of more than 4 units, which free fall at 9.81 makes in
    // about 0.9 s.
    EXPECT_LT(ball->node().position().y, 6.0f) << "physics steps with the loop";
    EXPECT_FLOAT_EQ(tweened, 1.0f) << "tweens update with the loop";
    EXPECT_EQ(probe->frames, 60) << "routines resume with the loop";
    EXPECT_EQ(platformFrames, 60);
  }
  EXPECT_TRUE(Probe::sawServicesOnDestroy) << "the world is cleared while the services still exist";
  EXPECT_EQ(EngineContext::CurrentOrNull(), nullptr);
  EXPECT_EQ(World::CurrentOrNull(), nullptr);
  EXPECT_EQ(PhysicsSystem::CurrentOrNull(), nullptr);
  EXPECT_EQ(Tweens::CurrentOrNull(), nullptr);
  EXPECT_EQ(Input::CurrentOrNull(), nullptr);
  EXPECT_EQ(UiSystem::CurrentOrNull(), nullptr);
  EXPECT_EQ(RoutineScheduler::CurrentOrNull(), nullptr) << "the routines went with it";
  EXPECT_EQ(Time::CurrentOrNull(), nullptr);
  EXPECT_EQ(Installed<Random>::CurrentOrNull(), nullptr);
  EXPECT_EQ(UiContext::CurrentOrNull(), nullptr);
  EXPECT_EQ(Screen::CurrentOrNull(), nullptr);
  EXPECT_EQ(UiAtlas::CurrentOrNull(), nullptr);
  EXPECT_EQ(FontLibrary::CurrentOrNull(), nullptr);
  EXPECT_EQ(Bindings::CurrentOrNull(), nullptr);
  EXPECT_EQ(DisplaySize::CurrentOrNull(), nullptr);
  // A second run starts from a clean slate.
  EngineContext again;
  EXPECT_EQ(again.world().FindObject("Ball"), nullptr);
  EXPECT_FALSE(Screen::Current().simulatedNotch()) << "the screen starts over";
  EXPECT_FALSE(Bindings::Current().Has("Probe.Poke")) << "a run's operations go with it";
  EXPECT_EQ(Screen::Current().size(), EngineOptions{}.screenSize);
}

}  // namespace
}  // namespace engine
