#pragma once
// What the libraries above the flow (props, characters, throwing) ask of the game manager: the state,
// starting play, the play and reset notifications, and the game's feedback (haptics and sounds). The
// game manager implements it and installs itself when it wakes (and takes itself out when it goes).
// This crossing points down the library graph, unlike the ports of the libraries above: they reach
// the game manager through this interface rather than `GameManager::instance()` so that their tests
// stand in for it with a recorder. Without a game manager every caller checks for null and goes on.
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Installed.h"
#include "game/flow/GameState.h"
#include "platform/haptics/HapticPattern.h"

namespace flow {

class GamePort : public engine::Installed<GamePort> {
 public:
  virtual ~GamePort() = default;

  /// The current state (listeners of every state event already see the new one).
  virtual GameState CurrentState() const = 0;
  /// Starts playing the loaded level.
  virtual void Play() = 0;
  /// Raised when play starts; lives as long as the game manager.
  virtual engine::GameEvent& PlayEvent() = 0;
  /// Raised behind the cover when a finished level is torn down; lives as long as the game manager.
  virtual engine::GameEvent& ResetEvent() = 0;
  /// Plays the haptic pattern when haptics are on.
  virtual void Vibrate(platform::HapticType pHapticType) = 0;
  /// Plays the sound with that identifier; 999 volume or pitch keeps the sound's own value.
  virtual void PlaySound(std::string_view pId, float pVolume, float pPitch) = 0;
};

}  // namespace flow
