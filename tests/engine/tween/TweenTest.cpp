#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "AllocationCounter.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneContext.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// One manager and a few values the tweens drive.
class TweenTest : public ::testing::Test {
 protected:
  // The lambdas hold v by reference, so it must outlive the tween.
  TweenHandle Float(float& v, float end, float duration, const void* target = nullptr) {
    return tweens.To(
        target ? target : &v, [&v] { return v; }, [&v](float x) { v = x; }, end, duration);
  }
  // Advances `seconds` in steps of `dt` (both exact in binary for the tests).
  void Run(float seconds, float dt = 0.125f) {
    // A time that is no multiple of dt is overrun: 0.3 s in steps of 0.125 takes three steps,
    // 0.375 s. Zero or less takes none.
    for (float t = 0; t < seconds; t += dt) tweens.Update(dt, dt);
  }

  SceneContext context;  // the shared random source of the shakes
  Tweens tweens;
  float a = 0, b = 0, c = 0, d = 0;
};

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheTweenEndsOnce) {
  int updates = 0, completes = 0;
  Float(a, 10, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  a = 2;  // the start value is read on the first update, not at creation
  Run(0.5f);
  // OutQuad has made 0.75 of the way at half time, so from 2 to 10 the value is 2 + 6 = 8.
  EXPECT_FLOAT_EQ(a, 2 + 8 * 0.75f);
  Run(0.5f);
  EXPECT_FLOAT_EQ(a, 10);
  EXPECT_EQ(completes, 1);
  // One second in steps of 0.125 makes 8 updates, the finishing one included.
  EXPECT_EQ(updates, 8);
  EXPECT_EQ(tweens.Count(), 0);
  Run(1);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, StartValueIsCapturedWhenTheDelayEnds) {
  Float(a, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  tweens.Update(0.25f, 0.25f);
  EXPECT_FLOAT_EQ(a, 0);
  a = 4;                      // changed during the delay: the tween starts from here
  tweens.Update(0.5f, 0.5f);  // 0.25 s of delay left, then 0.25 s of play
  EXPECT_FLOAT_EQ(a, 4 + 6 * 0.25f);
  Run(0.75f);
  EXPECT_FLOAT_EQ(a, 10);
  EXPECT_FALSE(tweens.IsTweening(&a));
}

TEST_F(TweenTest, TypedValuesAndRelativeEnds) {
  Vec3 v{1, 2, 3};
  Color col = Color::Black();
  int n = 0;
  // Relative means the end is added to the start: (1, 2, 3) goes to (2, 3, 4), not to (1, 1, 1).
  tweens
      .To(
          &v, [&] { return v; }, [&](Vec3 x) { v = x; }, Vec3{1, 1, 1}, 1)
      .SetRelative()
      .SetEase(Ease::Linear);
  tweens
      .To(
          &col, [&] { return col; }, [&](Color x) { col = x; }, Color::White(), 1)
      .SetEase(Ease::Linear);
  tweens
      .To(
          &n, [&] { return n; }, [&](int x) { n = x; }, 10, 1)
      .SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_EQ(v, (Vec3{1.5f, 2.5f, 3.5f}));
  EXPECT_EQ(col, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(n, 5);
  Run(0.5f);
  EXPECT_EQ(v, (Vec3{2, 3, 4}));
  EXPECT_EQ(n, 10);
}

struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  std::vector<std::pair<float, float>> samples;  // time -> value, linear 0 -> 10 over 1 s
  // Where the value rests at the end: with Yoyo an even number of loops finishes back at the
  // start.
  float final;
};

// Derives from TweenTest for its manager and helpers and takes the parameter interface separately.
class LoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, FollowsTheLoopTypeAndEndsAfterAllLoops) {
  const LoopCase& p = GetParam();
  int completes = 0;
  Float(a, 10, 1).SetEase(Ease::Linear).SetLoops(p.loops, p.type).OnComplete([&] { ++completes; });
  float now = 0;
  for (auto [time, expected] : p.samples) {
    // Sample times count from the start and must ascend, since only the difference to the last one
    // is run.
    Run(time - now);
    now = time;
    EXPECT_NEAR(a, expected, 1e-4f) << "at " << time;
  }
  // A loop lasts 1 s, so the number of loops is also the total time in seconds.
  Run(static_cast<float>(p.loops) - now);
  EXPECT_NEAR(a, p.final, 1e-4f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(tweens.IsTweening(&a));
}

INSTANTIATE_TEST_SUITE_P(
    Loops, LoopTest,
    ::testing::Values(
        LoopCase{"Restart3", LoopType::Restart, 3, {{0.5f, 5}, {1.25f, 2.5f}, {2.75f, 7.5f}}, 10},
        LoopCase{"Yoyo2", LoopType::Yoyo, 2, {{0.5f, 5}, {1.25f, 7.5f}, {1.75f, 2.5f}}, 0},
        LoopCase{"Yoyo3", LoopType::Yoyo, 3, {{1.5f, 5}, {2.25f, 2.5f}}, 10},
        LoopCase{"Incremental3", LoopType::Incremental, 3, {{0.5f, 5}, {1.5f, 15}, {2.5f, 25}}, 30},
        LoopCase{"Once", LoopType::Yoyo, 1, {{0.5f, 5}}, 10}),
    [](const auto& pInfo) { return std::string(pInfo.param.name); });

TEST_F(TweenTest, EndlessLoopsNeverEndAndCannotBeCompleted) {
  int completes = 0;
  auto h =
      Float(a, 10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  // After 101 whole loops the tween is halfway through the next, and the middle is 5 in either
  // direction.
  Run(101.5f);
  EXPECT_NEAR(a, 5, 1e-3f);
  EXPECT_FALSE(h.Complete());
  EXPECT_EQ(tweens.Complete(&a), 0);
  EXPECT_TRUE(h.IsActive());
  EXPECT_NEAR(a, 5, 1e-3f);
  EXPECT_EQ(completes, 0);
  // A negative duration stands for an endless tween.
  EXPECT_LT(h.Duration(), 0);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndRunsTheStepCallbackOnceMore) {
  int updates = 0, completes = 0;
  auto h = Float(a, 10, 1).SetLoops(3, LoopType::Incremental).OnUpdate([&] { ++updates; }).OnComplete([&] {
    ++completes;
  });
  Run(0.25f);
  ASSERT_EQ(updates, 2);
  // False leaves out the completion callback, but the step callback still runs for the jump. Three
  // incremental loops of 10 end at 30.
  EXPECT_TRUE(h.Complete(false));
  EXPECT_FLOAT_EQ(a, 30);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(h.Complete());  // gone: a no-op

  auto k = Float(b, 10, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  EXPECT_TRUE(k.Complete());  // never updated, still in its first frame: starts and ends now
  EXPECT_FLOAT_EQ(b, 10);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillLeavesTheValueWhereItStands) {
  int completes = 0;
  auto h = Float(a, 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  Run(0.5f);
  h.Kill();
  Run(1);
  EXPECT_FLOAT_EQ(a, 5);
  EXPECT_FALSE(h.IsActive());
  auto k = Float(b, 10, 1).OnComplete([&] { ++completes; });
  k.Kill(true);  // completes first
  EXPECT_FLOAT_EQ(b, 10);
  EXPECT_EQ(completes, 1);
}

// A tween bound to an object shares its life: once the object is gone nothing of the tween runs again,
// whether the next frame advances it or a per-target call tries to finish it.
TEST_F(TweenTest, BoundTweensEndWithTheirOwner) {
  struct Owner : Object {
    float value = 0;
  };
  int writes = 0, steps = 0, completes = 0;
  auto tween = [&](Owner* o, float duration) {
    return tweens
        .To(
            {&o->value, *o}, [o] { return o->value; },
            [o, &writes](float v) {
              o->value = v;
              ++writes;
            },
            10.0f, duration)
        .OnUpdate([&] { ++steps; })
        .OnComplete([&] { ++completes; });
  };
  auto advanced = std::make_unique<Owner>();
  TweenHandle h = tween(advanced.get(), 1);
  auto finished = std::make_unique<Owner>();
  const void* finishedKey = &finished->value;
  tween(finished.get(), 1);
  auto sequenced = std::make_unique<Owner>();
  tweens.NewSequence({sequenced.get(), *sequenced}).Append(tween(sequenced.get(), 1)).AppendCallback([&] {
    ++completes;
  });
  Run(0.5f);
  const int writesBefore = writes, stepsBefore = steps;
  EXPECT_GT(writesBefore, 0);
  advanced.reset();
  finished.reset();
  sequenced.reset();
  EXPECT_EQ(tweens.ResetTarget(finishedKey), 0) << "a tween whose owner is gone is gone too";
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tweens.Count(), 0);
  Run(1);
  EXPECT_EQ(writes, writesBefore);
  EXPECT_EQ(steps, stepsBefore);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tweens.Count(), 0);
  // An unbound tween on the same kind of value is untouched by all this.
  Float(a, 10, 1).SetEase(Ease::Linear);
  Run(1);
  EXPECT_FLOAT_EQ(a, 10);
}

TEST_F(TweenTest, ResetTargetFinishesFiniteTweensWithoutCompletionAndStopsEndlessOnes) {
  int steps = 0, completes = 0, otherCompletes = 0;
  // Only the addresses serve as keys, so it does not matter that both hold 0.
  const int target = 0, other = 0;
  Float(a, 10, 1, &target).SetEase(Ease::Linear).OnUpdate([&] { ++steps; }).OnComplete([&] { ++completes; });
  // A glow: there and back, ends at the start value.
  Float(b, 1, 0.5f, &target).SetLoops(2, LoopType::Yoyo);
  // A swing without end: not moved, just stopped.
  Float(c, 10, 1, &target).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  Float(d, 5, 1, &other).OnComplete([&] { ++otherCompletes; });
  Run(0.625f);
  EXPECT_EQ(steps, 5);
  const float swing = c;

  // The count includes the endless tween, which is stopped where it stands. The first tween gets
  // its sixth step from the jump to the end, and the glow lands on 0 because its second loop leads
  // back.
  EXPECT_EQ(tweens.ResetTarget(&target), 3);
  EXPECT_FLOAT_EQ(a, 10);
  EXPECT_EQ(steps, 6);
  EXPECT_EQ(completes, 0);
  EXPECT_FLOAT_EQ(b, 0);
  EXPECT_FLOAT_EQ(c, swing);
  EXPECT_FALSE(tweens.IsTweening(&target));
  EXPECT_TRUE(tweens.IsTweening(&other));
  EXPECT_EQ(tweens.Count(), 1);
  EXPECT_EQ(otherCompletes, 0);

  // A tween still waiting for its delay jumps to its end too.
  a = 0;
  Float(a, 3, 1, &target).SetDelay(5);
  tweens.Update(0.5f, 0.5f);
  tweens.ResetTarget(&target);
  EXPECT_FLOAT_EQ(a, 3);
}

TEST_F(TweenTest, PerTargetPausePlayCompleteAndKill) {
  const int target = 0;
  int completes = 0;
  Float(a, 10, 1, &target).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  Float(b, 10, 1, &target).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
  Run(0.25f);
  EXPECT_EQ(tweens.Pause(&target), 2);
  // Paused time is not made up later: after Play another 0.25 s gives 0.5 s of play in all, hence
  // 5.
  Run(1);
  EXPECT_FLOAT_EQ(a, 2.5f);
  EXPECT_TRUE(tweens.IsTweening(&target));  // paused tweens are still alive
  EXPECT_EQ(tweens.Play(&target), 2);
  Run(0.25f);
  EXPECT_FLOAT_EQ(a, 5);
  EXPECT_EQ(tweens.Complete(&target), 2);
  EXPECT_EQ(completes, 2);
  EXPECT_FLOAT_EQ(b, 10);

  Float(a, 0, 1, &target);
  EXPECT_EQ(tweens.Kill(&target), 1);
  // Nothing is left under this key, so the count is 0. The killed tween never had an update, so
  // the value stays at 10.
  EXPECT_EQ(tweens.Kill(&target), 0);
  EXPECT_FLOAT_EQ(a, 10);
}

TEST_F(TweenTest, RealTimeTweensIgnoreTheTimeScale) {
  Float(a, 10, 1).SetEase(Ease::Linear).SetUnscaled();
  Float(b, 10, 1).SetEase(Ease::Linear);
  auto delayed = tweens.DelayedCall(
      0.5f, [&] { c = 1; }, true);
  // Four real steps of 0.125 s make 0.5 s: half of the unscaled tween and just enough for the
  // delayed call, which was also made with real time.
  for (int i = 0; i < 4; ++i) tweens.Update(0, 0.125f);  // time scale 0: the game is frozen
  EXPECT_FLOAT_EQ(a, 5);
  EXPECT_FLOAT_EQ(b, 0);
  EXPECT_FLOAT_EQ(c, 1);
  EXPECT_FALSE(delayed.IsActive());
}

TEST_F(TweenTest, DelayedCallsRunOnceAndCanBeCancelled) {
  int calls = 0;
  // Even a delay of zero waits for the next Update and does not run inside this call.
  tweens.DelayedCall(0, [&] { ++calls; });
  auto cancelled = tweens.DelayedCall(0.25f, [&] { calls += 100; });
  tweens.DelayedCall(0.375f, [&] { calls += 10; });
  EXPECT_EQ(calls, 0);
  tweens.Update(0.125f, 0.125f);
  EXPECT_EQ(calls, 1);
  cancelled.Kill();
  Run(1);
  // 1 from the first call and 10 from the third; the cancelled one would have added 100.
  EXPECT_EQ(calls, 11);
}

TEST_F(TweenTest, QuaternionsTakeTheShortestArcAndEulerTweensWrapEachAxis) {
  Quat q = Euler(0, 170, 0), r = Euler(0, 350, 0);
  // From 170 to -170 is 20 degrees by way of 180, but 340 by way of 0. The second tween works on
  // angles per axis, and from 350 to 10 it likewise has to take the 20 degrees through 360.
  tweens
      .To(
          &q, [&] { return q; }, [&](Quat x) { q = x; }, Euler(0, -170, 0), 1)
      .SetEase(Ease::Linear);
  tweens
      .ToEuler(
          &r, [&] { return r; }, [&](const Quat& x) { r = x; }, Vec3(0, 10, 0), 1)
      .SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_LT(Angle(q, Euler(0, 180, 0)), 0.01f);  // through 180, not back through 0
  EXPECT_LT(Angle(r, Euler(0, 0, 0)), 0.01f);    // 350 -> 360, not down through 180
  Run(0.5f);
  EXPECT_LT(Angle(q, Euler(0, -170, 0)), 0.01f);
  EXPECT_LT(Angle(r, Euler(0, 10, 0)), 0.01f);
}

struct ShakeCase {
  float duration;
  int vibrato;
  bool fadeOut;
};

class ShakeTest : public TweenTest, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(ShakeTest, SwingsThroughEachWaypointAndEndsAtTheStart) {
  const auto [duration, vibrato, fadeOut] = GetParam();
  // The shake draws from the shared generator, so a fixed seed gives the same path on every run.
  Random::Shared().Seed(7);
  const Quat base = Euler(10, 100, 0);
  Quat q = base;
  tweens.ShakeRotation(
      &q, [&] { return q; }, [&](const Quat& x) { q = x; }, duration, Vec3(0, 30, 0), vibrato, 90, fadeOut);
  // Count the turns of the yaw: one at each waypoint but the last.
  int turns = 0;
  // The yaw starts at the 100 of the base rotation, so the first difference is already measured
  // from there.
  float last = 100, lastDelta = 0, largest = 0;
  while (tweens.IsTweening(&q)) {
    // The step is tiny beside a swing: with ten waypoints in a second, about 200 steps fall on
    // each, so no turn is stepped over.
    tweens.Update(0.0005f, 0.0005f);
    const float yaw = EulerAngles(q).y;
    const float delta = yaw - last;
    // A turn is a change of sign between two moves. Steps without movement are passed over, so a
    // brief standstill neither counts as a turn nor hides one.
    if (delta != 0 && lastDelta != 0 && (delta > 0) != (lastDelta > 0)) ++turns;
    if (delta != 0) lastDelta = delta;
    largest = std::max(largest, std::abs(yaw - 100));
    last = yaw;
  }
  // Ten waypoints give nine turns, because the last one is the end of the motion.
  EXPECT_EQ(turns, ShakePath::WaypointCount(duration, vibrato) - 1);
  EXPECT_LE(largest, 30.01f);
  // The lower bound catches a shake that hardly moves, which the other checks could let pass.
  EXPECT_GT(largest, 5.0f);
  EXPECT_LT(Angle(q, base), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Shakes, ShakeTest,
                         ::testing::Values(ShakeCase{1, 10, true}, ShakeCase{1, 10, false},
                                           ShakeCase{0.5f, 12, true}, ShakeCase{0.1f, 10, false}));

TEST(ShakePathTest, WaypointCountFollowsVibratoAndDuration) {
  EXPECT_EQ(ShakePath::WaypointCount(1, 10), 10);
  EXPECT_EQ(ShakePath::WaypointCount(0.55f, 10), 5);
  EXPECT_EQ(ShakePath::WaypointCount(0.1f, 10), 2);
  EXPECT_EQ(ShakePath::WaypointCount(2, 0), 2);
  // Asked for more than a shake can hold, or for nonsense: bounded, never undefined.
  EXPECT_EQ(ShakePath::WaypointCount(1, 2000000000), ShakePath::kMaxWaypoints);
  EXPECT_EQ(ShakePath::WaypointCount(1e30f, 10), ShakePath::kMaxWaypoints);
  EXPECT_EQ(ShakePath::WaypointCount(-1, 10), 2);
  EXPECT_EQ(ShakePath::WaypointCount(std::numeric_limits<float>::infinity(), 10), 2);
  EXPECT_EQ(ShakePath::WaypointCount(std::numeric_limits<float>::quiet_NaN(), 10), 2);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
  int made = 0;
  // Declared ahead of the tweens so the callbacks can capture them by reference and use the
  // handles assigned afterwards.
  TweenHandle first, second;
  // Kills itself from its own step callback: the value stays at that step.
  first = Float(a, 10, 1).SetEase(Ease::Linear).OnUpdate([&] {
    if (a >= 2.5f) first.Kill();
  });
  // Completes, then starts many more from its completion callback (forcing the pools to grow).
  second = Float(b, 1, 0.25f).OnComplete([&] {
    for (int i = 0; i < 300; ++i) {
      tweens.DelayedCall(0.125f, [&] { ++made; });
    }
    second.Kill();  // already finishing: harmless
    tweens.Kill(&c);
  });
  Float(c, 10, 5);
  // Two steps: on the second the first tween reaches 2.5 and kills itself, and the second tween
  // completes.
  Run(0.25f);
  EXPECT_FLOAT_EQ(a, 2.5f);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(tweens.IsTweening(&c));
  EXPECT_EQ(made, 0);  // created during Update: first move on the next one
  tweens.Update(0.125f, 0.125f);
  EXPECT_EQ(made, 300);
  EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, StaleHandlesStayInertWhenSlotsAreReused) {
  auto old = Float(a, 10, 0.125f);
  Run(0.125f);
  ASSERT_FALSE(old.IsActive());
  auto fresh = Float(b, 10, 1);  // takes the freed slot
  // The old handle must recognise that its slot now belongs to another tween; going by the slot
  // alone, this would kill the new one.
  old.Kill();
  old.Pause();
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(TweenTest, CapacityGrowsByItselfAndUpdateAllocatesNothing) {
  // Starts far too small, so adding the tweens below has to enlarge the pool.
  tweens.SetCapacity(4, 1);
  EXPECT_EQ(tweens.TweenCapacity(), 4);
  std::vector<float> values(1000, 0.0f);
  for (float& v : values) {
    tweens
        .To(
            &v, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 100)
        .SetLoops(-1, LoopType::Yoyo)
        .OnUpdate([] {});
  }
  EXPECT_GE(tweens.TweenCapacity(), 1000);
  EXPECT_EQ(tweens.Count(), 1000);
  // The first update stays outside the count, because that is when tweens read their start values.
  tweens.Update(0.01f, 0.01f);
  const long before = AllocationCount();
  for (int i = 0; i < 100; ++i) tweens.Update(0.01f, 0.01f);
  EXPECT_EQ(AllocationCount() - before, 0);
  // Shows that the counted updates really moved the tweens, down to the last one.
  EXPECT_GT(values[999], 0.0f);
}

TEST(TweensInstanceTest, InstalledManagerIsTheInstanceAndThereIsNoFallback) {
  Tweens mine;
  EXPECT_EQ(Tweens::CurrentOrNull(), nullptr);
  Tweens::Install(mine);
  EXPECT_EQ(&Tweens::Current(), &mine);
  Tweens::Uninstall(mine);
  EXPECT_EQ(Tweens::CurrentOrNull(), nullptr);
}

// An editable curve: keys with tangents shape the progress, values beyond 1 overshoot the end
// value, the end lands exactly on the last key; yoyo loops play the curve backwards.
TEST_F(TweenTest, CurvesWithTangentsShapeTheTweenAndMayOvershoot) {
  struct Case {
    const char* what;
    Curve curve;
    float at[4];  // progress at 0.25, 0.5, 0.75 and 1 of the time
  } cases[] = {
      {"linear keys", Curve::Linear(), {0.25f, 0.5f, 0.75f, 1}},
      {"flat ends", Curve::EaseInOut(), {0.15625f, 0.5f, 0.84375f, 1}},
      {"overshoot", Curve({{0, 0, 0, 0}, {0.5f, 1.2f, 0, 0}, {1, 1, 0, 0}}), {0.6f, 1.2f, 1.1f, 1}},
      {"below zero first", Curve({{0, 0, 0, -4}, {1, 1, 0, 0}}), {-0.40625f, 0, 0.65625f, 1}},
  };
  for (const Case& row : cases) {
    a = 0;
    Float(a, 10, 1).SetEase(row.curve);
    for (int i = 0; i < 4; ++i) {
      Run(0.25f, 0.25f);
      EXPECT_NEAR(a, 10 * row.at[i], 1e-4f) << row.what << " at " << (i + 1) * 0.25f;
    }
    EXPECT_EQ(tweens.Count(), 0) << row.what;
  }
  // Keys given out of order are sorted; a later ease replaces the curve.
  Curve unordered({{1, 1, 0, 0}, {0, 0, 0, 0}});
  EXPECT_FLOAT_EQ(unordered.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(unordered.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(unordered.Evaluate(2), 1);
  a = 0;
  Float(a, 10, 1).SetEase(Curve({{0, 0, 0, 0}, {1, 2, 0, 0}})).SetEase(Ease::Linear);
  Run(0.5f, 0.25f);
  EXPECT_FLOAT_EQ(a, 5);
  Run(0.5f, 0.25f);
  a = 0;
  Float(a, 10, 1).SetEase(Curve::EaseInOut()).SetLoops(2, LoopType::Yoyo);
  Run(1.25f, 0.25f);
  EXPECT_NEAR(a, 10 * 0.84375f, 1e-4f);
}

}  // namespace
}  // namespace engine
