#pragma once
// What the game manager asks of the level manager above it: the saved level, put into the scene at
// start-up. The level manager implements it and installs itself when it wakes (and takes itself out
// when it goes); without one the game starts with no level and says so.
#include "engine/core/Installed.h"

namespace flow {

class LevelPort : public engine::Installed<LevelPort> {
 public:
  virtual ~LevelPort() = default;

  /// Start-up: the saved level goes into the scene (after the A/B test lists are chosen).
  virtual void LoadStartLevel() = 0;
};

}  // namespace flow
