#pragma once
// What the game manager asks of the level manager above it. The level manager fills the table in when
// it wakes and empties it when it goes; an empty entry does nothing. Main thread only.
#include <functional>

namespace flow {

struct GameLinks {
  /// Start-up: the saved level goes into the scene (after the A/B test lists are chosen).
  std::function<void()> loadStartLevel;
};

GameLinks& Links();

}  // namespace flow
