#pragma once
// The level A/B test flag of a run: the game manager reads it from the save at start-up and the remote
// configuration may replace it.
#include "engine/core/Installed.h"

/// Owned and installed by the app's platform services, which register it with the remote
/// configuration; with none installed (a test, a tool) the game manager's start-up keeps it nowhere
/// (nothing plays differently by it).
struct LevelAbTest final : engine::Installed<LevelAbTest> {
  /// Saved "lvlABTEST" = 1, or the remote value once it came.
  bool value = false;
};
