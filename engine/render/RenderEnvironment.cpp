/*
 * Maps each setting to a named data field; values read in stay in this component until Apply()
 * copies them to the settings in force.
 */
#include "engine/render/RenderEnvironment.h"

#include "engine/scene/Reflect.h"

namespace engine {

void RenderEnvironment::Reflect(Reflector& r) {
  r.Field("fog", settings.fog);
  r.Field("fogColor", settings.fogColor);
  r.Field("fogStart", settings.fogStart);
  r.Field("fogEnd", settings.fogEnd);
  r.Field("ambientSky", settings.ambientSky);
  r.Field("ambientGround", settings.ambientGround);
  r.Field("ambientIntensity", settings.ambientIntensity);
  r.Field("vignette", settings.vignette);
}

}  // namespace engine
