#pragma once
// The directional light: shines along its node's forward axis. While enabled it sets the
// renderer's light each frame; the last one drawn wins when several are enabled.
#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public Component, public Drawable {
 public:
  Color color = Color::Hex(0xfff1dc);
  float intensity = 1.0f;
  bool shadows = true;
  float shadowStrength = 0.7f;

  void Reflect(Reflector& r) override;
  void OnEnable() override { AttachToRenderer(); }
  void OnDisable() override { DetachFromRenderer(); }
  void Collect(DrawQueue& queue) override;
};

}  // namespace engine
