/*
 * Checks easing curves, which map time 0 to 1 onto progress. One test applies the shared rules to
 * each ease in kAll, a parameterized one compares single points with values worked out from the
 * formulas, and the last samples the Back curves for their overshoot.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// The shared rules are checked for this list only: an ease missing here is passed over without a
// failure.
constexpr Ease kAll[] = {
    Ease::Linear,       Ease::InQuad,   Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,
    Ease::InOutCubic,   Ease::InSine,   Ease::OutSine,   Ease::InOutSine,   Ease::InBack,    Ease::OutBack,
    Ease::InOutBack,    Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InExpo,   Ease::OutExpo,   Ease::InOutExpo};

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndKeepsItsName) {
  for (Ease e : kAll) {
    SCOPED_TRACE(std::string(EaseName(e)));
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6f);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6f);
    // Outside the range the time is clamped.
    EXPECT_NEAR(Evaluate(e, -0.5f), 0, 1e-6f);
    EXPECT_NEAR(Evaluate(e, 1.5f), 1, 1e-6f);
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  // OutQuad is a prefix of this name, so a lookup that compared only the beginning would wrongly
  // find it.
  EXPECT_FALSE(EaseFromName("OutQuadratic").has_value());
}

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

class EasePointTest : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EasePointTest, MatchesTheFormula) {
  EXPECT_NEAR(Evaluate(GetParam().ease, GetParam().t), GetParam().expected, 1e-5f)
      << EaseName(GetParam().ease);
}

INSTANTIATE_TEST_SUITE_P(
    KeyPoints, EasePointTest,
    ::testing::Values(EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
                      EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::OutQuad, 0.25f, 0.4375f},
                      EasePoint{Ease::InOutQuad, 0.25f, 0.125f}, EasePoint{Ease::InOutQuad, 0.5f, 0.5f},
                      EasePoint{Ease::InCubic, 0.5f, 0.125f}, EasePoint{Ease::OutCubic, 0.5f, 0.875f},
                      EasePoint{Ease::InOutCubic, 0.25f, 0.0625f}, EasePoint{Ease::InOutCubic, 0.5f, 0.5f},
                      EasePoint{Ease::InSine, 0.5f, 0.29289322f}, EasePoint{Ease::OutSine, 0.5f, 0.70710678f},
                      EasePoint{Ease::InOutSine, 0.5f, 0.5f}, EasePoint{Ease::InOutSine, 0.25f, 0.14644661f},
                      // Back: t^2((s+1)t - s) and u^2((s+1)u + s) + 1 with s = 1.70158.
                      EasePoint{Ease::InBack, 0.5f, -0.0876975f}, EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
                      EasePoint{Ease::InOutBack, 0.5f, 0.5f}, EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
                      EasePoint{Ease::OutBounce, 1 / 2.75f, 1.0f}, EasePoint{Ease::InBounce, 0.5f, 0.234375f},
                      EasePoint{Ease::OutElastic, 0.5f, 1.015625f}, EasePoint{Ease::InExpo, 0.5f, 0.03125f},
                      EasePoint{Ease::OutExpo, 0.5f, 0.96875f}, EasePoint{Ease::InOutExpo, 0.5f, 0.5f}));

TEST(EaseTest, BackEasesOvershoot) {
  // The out-back curve peaks above 1 before settling, the in-back dips below 0 first.
  float peak = 0, dip = 0;
  // Samples every 0.01. The true peak may fall between two samples, which the tolerance of 0.005
  // below allows for.
  for (int i = 0; i <= 100; ++i) {
    peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
    dip = std::min(dip, Evaluate(Ease::InBack, i / 100.0f));
  }
  EXPECT_NEAR(peak, 1.1f, 0.005f);
  EXPECT_NEAR(dip, -0.1f, 0.005f);
}

}  // namespace
}  // namespace engine
