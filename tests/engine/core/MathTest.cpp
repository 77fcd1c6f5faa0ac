/*
 * Checks the rotation helpers against hand-worked angles and vectors, and the random generator
 * against a twin with the same seed. Rotations are mostly judged by where they send an axis, since
 * a quaternion and its negation are one rotation and comparing components would tell them apart.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {
void ExpectVecNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerRoundTripsIntoReadBackRanges) {
  struct Case {
    Vec3 in, out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{-10, 0, 0}, {350, 0, 0}},
      {{0, -90, 0}, {0, 270, 0}},
      {{0, 0, 370}, {0, 0, 10}},
      {{89, 45, 0}, {89, 45, 0}},
      {{300, 200, 100}, {300, 200, 100}},
      {{120, 0, 0}, {60, 180, 180}},  // x past 90 flips y and z
      {{90, 30, 0}, {90, 30, 0}},
      {{270, 30, 0}, {270, 30, 0}},
  };
  for (const auto& c : cases) {
    const Vec3 e = EulerAngles(Euler(c.in));
    ExpectVecNear(e, c.out, 2e-2f);
    for (float a : {e.x, e.y, e.z}) {
      // Rounding may leave a tiny negative, but 360 itself must have wrapped to 0.
      EXPECT_GT(a, -0.01f);
      EXPECT_LT(a, 360.0f);
    }
    // Pitch reads back only as 0 to 90 or 270 to 360: 120 comes back as 60, with y and z turned by
    // 180.
    EXPECT_TRUE(e.x <= 90.01f || e.x >= 269.99f) << e.x;
  }
}

TEST(Math, EulerAppliesZThenXThenY) {
  // Yaw 90 turns +z towards +x; pitch 90 turns +z towards -y.
  ExpectVecNear(Euler(0, 90, 0) * kForward, kRight);
  ExpectVecNear(Euler(90, 0, 0) * kForward, -kUp);
  // z first: rolling then yawing keeps the yawed forward.
  ExpectVecNear(Euler(0, 90, 45) * kForward, kRight);
  // Rolling takes +x to +y, which the yaw then leaves alone. Yawing first would end at -z.
  ExpectVecNear(Euler(0, 90, 90) * kRight, kUp);
}

TEST(Math, LookRotation) {
  ExpectVecNear(LookRotation(kRight) * kForward, kRight);
  ExpectVecNear(LookRotation(kRight) * kUp, kUp);
  // A zero forward has no direction to face and gives the identity.
  const Quat q = LookRotation(Vec3{0, 0, 0});
  EXPECT_FLOAT_EQ(q.w, 1.0f);
  // Colinear with up: the rotation from +z to the forward.
  ExpectVecNear(LookRotation(kUp) * kForward, kUp);
  ExpectVecNear(LookRotation(Vec3{1, 1, 0}) * kForward, glm::normalize(Vec3{1, 1, 0}));
}

TEST(Math, AngleSlerpAndWraps) {
  EXPECT_NEAR(Angle(kIdentity, Euler(0, 90, 0)), 90.0f, 1e-3f);
  // Without allowing for the sign this would read 270.
  EXPECT_NEAR(Angle(kIdentity, -Euler(0, 90, 0)), 90.0f, 1e-3f);
  EXPECT_EQ(Angle(kIdentity, kIdentity), 0.0f);
  EXPECT_NEAR(Angle(kIdentity, Slerp(kIdentity, Euler(0, 90, 0), 0.5f)), 45.0f, 1e-3f);
  // The fraction is clamped to 1, so 7 stops at the target.
  EXPECT_NEAR(Angle(kIdentity, Slerp(kIdentity, Euler(0, 90, 0), 7.0f)), 90.0f, 1e-3f);
  struct W {
    float in, out;
  } wraps[] = {{0, 0}, {180, 180}, {-180, 180}, {181, -179}, {540, 180}, {-190, 170}, {359, -1}};
  // The range leaves out -180 and includes 180: -180 and 540 both give 180.
  for (auto w : wraps) EXPECT_NEAR(WrapAngle180(w.in), w.out, 1e-4f) << w.in;
  ExpectVecNear(ShortestEulerDelta({350, 10, 0}, {10, 350, 180}), {20, -20, 180});
}

TEST(Random, SeedRepeatsAndRangesHold) {
  Random a(42), b(42);
  for (int i = 0; i < 1000; ++i) {
    const float f = a.Range(-2.0f, 3.0f);
    EXPECT_EQ(f, b.Range(-2.0f, 3.0f));
    EXPECT_GE(f, -2.0f);
    EXPECT_LE(f, 3.0f);
    const int n = a.Range(0, 5);
    EXPECT_EQ(n, b.Range(0, 5));
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 5);
  }
  // The upper bound of integers is exclusive, yet an empty range returns its lower bound.
  EXPECT_EQ(a.Range(3, 3), 3);
}
