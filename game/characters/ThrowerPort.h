#pragma once
// What the characters ask of the thrower above them: where it stands (a taunting character turns to
// face it). The player implements it and installs itself when it wakes (and takes itself out when it
// goes); tests install their own. Without one a taunt keeps its own heading.
#include "engine/core/Installed.h"
#include "engine/core/Math.h"

namespace characters {

class ThrowerPort : public engine::Installed<ThrowerPort> {
 public:
  virtual ~ThrowerPort() = default;

  /// Where the player (the thrower) stands, in world space.
  virtual engine::Vec3 PlayerPosition() const = 0;
};

}  // namespace characters
