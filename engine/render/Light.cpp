/*
 * Copies a light component's values into the current renderer's single light during collection,
 * adding nothing to the draw queue.
 */
#include "engine/render/Light.h"

#include "engine/scene/Node.h"
#include "engine/scene/Reflect.h"

namespace engine {

void Light::Reflect(Reflector& r) {
  r.Field("color", color);
  r.Field("intensity", intensity);
  r.Field("shadows", shadows);
  r.Field("shadowStrength", shadowStrength);
}

void Light::Collect(DrawQueue&) {
  Renderer* renderer = Renderer::CurrentOrNull();
  if (renderer == nullptr) return;
  DirectionalLight& l = renderer->light;
  l.direction = node().forward();
  l.color = color;
  l.intensity = intensity;
  l.shadows = shadows;
  // Limits only the renderer's copy; the component keeps its value.
  l.shadowStrength = Clamp01(shadowStrength);
}

}  // namespace engine
