#include "engine/render/CameraView.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

CameraView MakeCamera(const Vec3& pos, const Quat& rot) {
  CameraView c;
  c.position = pos;
  c.rotation = rot;
  c.fieldOfView = 60;
  c.nearClip = 0.3f;
  c.farClip = 100;
  c.pixelSize = {540, 1170};
  return c;
}

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(CameraView, CentreRayStartsOnNearPlaneAlongForward) {
  const CameraView cam = MakeCamera({1, 2, 3}, Euler(0, 90, 0));  // looking along +x
  const Ray ray = cam.ScreenPointToRay({270, 585});
  ExpectNear(ray.direction, {1, 0, 0});
  ExpectNear(ray.origin, {1.3f, 2, 3});
}

TEST(CameraView, WorldToScreenTable) {
  // Camera at the origin looking along +z; tan(30°) * 10 = 5.7735 is the half height at 10 m.
  const CameraView cam = MakeCamera({0, 0, 0}, kIdentity);
  const float halfH = std::tan(30 * kDeg2Rad) * 10, halfW = halfH * 540.0f / 1170.0f;
  struct Case {
    Vec3 world;
    Vec3 screen;
  } cases[] = {
      {{0, 0, 10}, {270, 585, 10}},       {{0, halfH, 10}, {270, 1170, 10}},  // top edge
      {{-halfW, -halfH, 10}, {0, 0, 10}},                                     // bottom-left corner
      {{halfW, 0, 10}, {540, 585, 10}},                                       // right edge: +x is right
      {{0, 0, -5}, {270, 585, -5}},                                           // behind: negative depth
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world.x + c.world.y);
    ExpectNear(cam.WorldToScreenPoint(c.world), c.screen, 0.05f);
  }
}

TEST(CameraView, RayAndProjectionRoundTripUnderRotation) {
  const CameraView cam = MakeCamera({-2, 1.5f, 4}, Euler(20, 135, 5));
  for (Vec2 px : {Vec2{10, 20}, Vec2{270, 585}, Vec2{530, 1100}, Vec2{100, 900}}) {
    const Ray ray = cam.ScreenPointToRay(px);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const Vec3 s = cam.WorldToScreenPoint(ray.GetPoint(7.0f));
    EXPECT_NEAR(s.x, px.x, 0.05f);
    EXPECT_NEAR(s.y, px.y, 0.05f);
    // Near plane: the origin lies nearClip in front along forward.
    EXPECT_NEAR(glm::dot(ray.origin - cam.position, cam.forward()), cam.nearClip, 1e-4f);
    ExpectNear(cam.ScreenToWorldPoint({px, 3.0f}),
               ray.origin + ray.direction * (3.0f - cam.nearClip) / glm::dot(ray.direction, cam.forward()));
  }
}

TEST(CameraView, ViewportConversionsAndGlMatricesAgree) {
  const CameraView cam = MakeCamera({0, 1, -3}, Euler(10, 30, 0));
  ExpectNear(cam.ScreenToViewportPoint({135, 1170, 2}), {0.25f, 1, 2});
  ExpectNear(cam.ViewportToScreenPoint({0.5f, 0.5f, 1}), {270, 585, 1});
  // The GL matrices must put a world point where the CPU projection says.
  const Vec3 world{1, 2, 5};
  const Vec4 clip = cam.ViewProjection() * Vec4(world, 1);
  const Vec3 ndc = Vec3(clip) / clip.w;
  const Vec3 vp = cam.WorldToViewportPoint(world);
  EXPECT_NEAR((ndc.x + 1) / 2, vp.x, 1e-4f);
  EXPECT_NEAR((ndc.y + 1) / 2, vp.y, 1e-4f);
  EXPECT_GT(clip.w, 0);
}

}  // namespace
}  // namespace engine
