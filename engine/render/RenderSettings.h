#pragma once
// The scene's lighting environment: ambient light, fog and the finishing vignette. Plain data that
// works headless (the debug panel reads and toggles fog with no window). Main thread only.
#include "engine/core/Color.h"
#include "engine/core/Installed.h"
#include "engine/core/Math.h"

namespace engine {

/// The settings in force are `RenderSettings::Current()`, owned by the engine context (the defaults
/// below when a run starts); a scene's RenderEnvironment copies its own over them.
struct RenderSettings : Installed<RenderSettings> {
  bool fog = true;
  Color fogColor = Color::Hex(0xf3dcc4);
  float fogStart = 12.0f;  ///< metres from the camera where fog begins (linear)
  float fogEnd = 40.0f;    ///< metres where it is complete

  /// Hemisphere ambient: surfaces facing up take the sky colour, facing down the ground colour.
  Color ambientSky = Color::Hex(0x8d8aa0);
  Color ambientGround = Color::Hex(0x6e5a4c);
  float ambientIntensity = 1.0f;

  float vignette = 0.18f;  ///< darkening at the screen corners, 0..1
};

/// The one directional light the renderer shades with (the Light component fills it).
struct DirectionalLight {
  Vec3 direction = glm::normalize(Vec3{-0.4f, -1.0f, 0.55f});  ///< the way the light travels
  Color color = Color::Hex(0xfff1dc);
  float intensity = 1.0f;
  bool shadows = true;
  float shadowStrength = 0.7f;  ///< 0: no darkening in shadow, 1: only ambient light in shadow
};

}  // namespace engine
