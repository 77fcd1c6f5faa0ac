#pragma once
// A camera at its node's pose. Its math works headless (aiming and touch use it with no window):
// screen points are pixels of DisplaySize::Current() from the bottom-left.
#include "engine/core/Color.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera : public Component, public CameraSource {
 public:
  float fieldOfView = 60.0f;  ///< vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor = Color::Hex(0xf0d9c0);
  float depth = 0;  ///< the enabled camera with the highest depth draws the frame

  void Reflect(Reflector& r) override;
  void OnEnable() override { Renderer::RegisterCamera(this); }
  void OnDisable() override { Renderer::UnregisterCamera(this); }

  /// The enabled camera with the highest depth, or null.
  static Camera* main();

  /// The view at the node's current pose, for a target of `pixelSize` (default: the screen).
  CameraView View(const Vec2& pixelSize) const override;
  CameraView View() const;
  Color ClearColor() const override { return backgroundColor; }
  float Depth() const override { return depth; }

  Ray ScreenPointToRay(const Vec2& screen) const { return View().ScreenPointToRay(screen); }
  Ray ViewportPointToRay(const Vec2& viewport) const { return View().ViewportPointToRay(viewport); }
  Vec3 WorldToScreenPoint(const Vec3& world) const { return View().WorldToScreenPoint(world); }
  Vec3 WorldToViewportPoint(const Vec3& world) const { return View().WorldToViewportPoint(world); }
  Vec3 ScreenToWorldPoint(const Vec3& screen) const { return View().ScreenToWorldPoint(screen); }
  Vec3 ViewportToWorldPoint(const Vec3& viewport) const { return View().ViewportToWorldPoint(viewport); }
  Vec3 ScreenToViewportPoint(const Vec3& screen) const { return View().ScreenToViewportPoint(screen); }
  Vec3 ViewportToScreenPoint(const Vec3& viewport) const { return View().ViewportToScreenPoint(viewport); }
};

}  // namespace engine
