/*
 * Keeps one RenderSettings, created on first use; Reset overwrites it in place, so references stay
 * valid.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

RenderSettings& RenderSettings::Current() {
  static RenderSettings settings;
  return settings;
}

void RenderSettings::Reset() {
  Current() = RenderSettings{};
}

}  // namespace engine
