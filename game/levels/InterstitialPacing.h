#pragma once
// When the level's interstitials come. The remote configuration may replace each value during a run.
#include <cstdint>

#include "engine/core/Installed.h"

/// The pacing of the level's interstitials: owned and installed by the app's platform services, which
/// register its fields with the remote configuration. A level manager with none installed (a test, a
/// tool) paces by these defaults.
struct InterstitialPacing final : engine::Installed<InterstitialPacing> {
  /// Whole seconds of play before an interstitial is due.
  float adInterval = 15;
  /// The first event level that shows them.
  int32_t adStartAtLvl = 2;
  /// Shown during the level (true) or at the next reset (false).
  bool interIngame = false;

  /// The installed pacing, else the defaults.
  static const InterstitialPacing& InForce() {
    static const InterstitialPacing defaults;
    const InterstitialPacing* installed = CurrentOrNull();
    return installed ? *installed : defaults;
  }
};
