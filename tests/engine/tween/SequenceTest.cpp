#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A sequence of two linear tweens side by side, a pause and a callback:
//   a: 0 -> 1 over [0, 1]      b: 0 -> 1 over [0, 0.5]      c: 0 -> 1 over [0.25, 0.75]
//   interval to 1.5, then the callback.
class SequenceTest : public ::testing::Test {
 protected:
  TweenHandle Linear(float& v, float duration) {
    return tweens
        .To(
            &v, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, duration)
        .SetEase(Ease::Linear);
  }
  Sequence Build() {
    return tweens.NewSequence(&owner)
        .Append(Linear(a, 1))
        .Join(Linear(b, 0.5f))
        .Insert(0.25f, Linear(c, 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([this] { ++calls; })
        .OnComplete([this] { ++completes; });
  }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 0.125f) tweens.Update(0.125f, 0.125f);
  }
  void Expect(float ea, float eb, float ec) {
    EXPECT_FLOAT_EQ(a, ea);
    EXPECT_FLOAT_EQ(b, eb);
    EXPECT_FLOAT_EQ(c, ec);
  }

  Tweens tweens;
  int owner = 0;
  float a = 0, b = 0, c = 0;
  int calls = 0, completes = 0;
};

TEST_F(SequenceTest, PlaysItsPartsOnOneTimeLine) {
  Sequence s = Build();
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  Run(0.25f);
  Expect(0.25f, 0.5f, 0);
  Run(0.5f);
  Expect(0.75f, 1, 1);
  Run(0.625f);
  Expect(1, 1, 1);
  EXPECT_EQ(calls, 0);
  Run(0.125f);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(SequenceTest, RestartLoopsRewindAndYoyoLoopsPlayBackwards) {
  Build().SetLoops(2);
  Run(1.625f);  // c starts at 0.25 in each loop: it must already be back at its start
  Expect(0.125f, 0.25f, 0);
  EXPECT_EQ(calls, 1);
  Run(1.375f);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(completes, 1);

  a = b = c = 0;
  calls = completes = 0;
  Build().SetLoops(2, LoopType::Yoyo);
  Run(2.0f);  // second loop, half a second back from the end
  Expect(1, 1, 1);
  Run(0.5f);
  Expect(0.5f, 1, 0.5f);
  Run(0.5f);
  Expect(0, 0, 0);
  EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, ChainedTweensOfOneValueRestartFromTheFirstStart) {
  // Up and on up again: the second tween starts where the first ended; a restart rewinds both.
  tweens.NewSequence()
      .Append(Linear(a, 1))
      .Append(tweens
                  .To(
                      &a, [this] { return a; }, [this](float x) { a = x; }, 2.0f, 1)
                  .SetEase(Ease::Linear))
      .SetLoops(2);
  Run(1.5f);
  EXPECT_FLOAT_EQ(a, 1.5f);
  Run(0.625f);
  EXPECT_FLOAT_EQ(a, 0.125f);
  Run(1.875f);
  EXPECT_FLOAT_EQ(a, 2);
  EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(SequenceTest, PerTargetCallsControlTheSequenceNotItsTweens) {
  Sequence s = Build();
  EXPECT_FALSE(tweens.IsTweening(&a));  // the tweens belong to the sequence now
  EXPECT_TRUE(tweens.IsTweening(&owner));
  EXPECT_EQ(tweens.Count(), 1);
  Run(0.25f);
  tweens.Pause(&owner);
  Run(1);
  Expect(0.25f, 0.5f, 0);
  tweens.Play(&owner);
  EXPECT_EQ(tweens.ResetTarget(&owner), 1);
  Expect(1, 1, 1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(completes, 0);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EndlessTimerSequenceCanStopItselfFromItsCallback) {
  // The banner retry pattern: wait, act, stop once enough tries were made.
  int tries = 0;
  Sequence timer = tweens.NewSequence();
  timer.AppendInterval(15).AppendCallback([&] {
    if (++tries > 3) timer.Kill();
  });
  timer.SetLoops(-1).SetUnscaled();
  for (int i = 0; i < 60 * 100; ++i) tweens.Update(0, 1.0f / 60);
  EXPECT_EQ(tries, 4);
  EXPECT_FALSE(timer.IsActive());
}

TEST_F(SequenceTest, CompleteRunsTheRestAtOnce) {
  Sequence s = Build();
  Run(0.25f);
  EXPECT_TRUE(s.Complete());
  Expect(1, 1, 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tweens.SequenceCapacity() >= 1, true);
}

TEST_F(SequenceTest, SequencePoolGrowsWhenExceeded) {
  tweens.SetCapacity(16, 2);
  std::vector<float> values(5, 0.0f);
  for (float& v : values) tweens.NewSequence().Append(Linear(v, 0.25f));
  EXPECT_GE(tweens.SequenceCapacity(), 5);
  Run(0.25f);
  for (float v : values) EXPECT_FLOAT_EQ(v, 1);
  EXPECT_EQ(tweens.Count(), 0);
}

}  // namespace
}  // namespace engine
