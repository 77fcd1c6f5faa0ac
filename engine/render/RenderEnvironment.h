#pragma once
// Scene data for the lighting environment: while enabled, its values are the RenderSettings
// (ambient light, fog, vignette). Changing fields later takes effect through Apply().
#include "engine/render/RenderSettings.h"
#include "engine/scene/Component.h"

namespace engine {

class RenderEnvironment : public Component {
 public:
  RenderSettings settings;

  void Reflect(Reflector& r) override;
  void OnEnable() override { Apply(); }
  /// Copies the fields into RenderSettings::Current().
  void Apply() const { RenderSettings::Current() = settings; }
};

}  // namespace engine
