#pragma once
// What a prop reports to the level manager above it: a break of a prop of the level, counted towards
// the level. The level manager implements it and installs itself when it wakes (and takes itself out
// when it goes); tests install a recorder. Without one a break counts for nothing. (The break's sound
// goes down to the game manager, through `flow::GamePort`.)
#include "engine/core/Installed.h"

namespace targets {

class BreakReports : public engine::Installed<BreakReports> {
 public:
  virtual ~BreakReports() = default;

  /// A prop of the level broke; answers whether the level counted it (only while playing).
  virtual bool PropBroken() = 0;
};

}  // namespace targets
