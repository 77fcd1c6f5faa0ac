#pragma once
// What the characters and the roster ask of the game around them. The game manager's play
// notification (below the characters) answers from the scene's manager unless replaced; the thrower's
// position and the level manager's coins and reports come from above: the player and the level
// manager fill their entries in when they wake and empty them when they go. The character shop's
// price goes to the game's Screens unless replaced. Tests install recorders. A missing answer reads as
// a neutral value (no event, no coins) and a missing call does nothing.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/characters/CharacterTypes.h"

namespace characters {

struct CharacterLinks {
  // Game manager.
  std::function<engine::GameEvent*()> onPlay;  ///< the manager's `onPlay`, nullptr when it is gone
  // Thrower.
  std::function<std::optional<engine::Vec3>()> playerPosition;  ///< where a taunting character turns to
  // Level manager.
  std::function<int32_t()> coins;
  std::function<void(int32_t)> characterUnlocked;  ///< reports a coin unlock (before payment)
  std::function<void(int32_t)> useCoins;
  std::function<void(CharacterTypes)> onlyRVCharacterUnlocked;
  // Screens.
  std::function<void(int32_t)> updateCharacterPrice;
};

/// The installed answers. Main thread only.
CharacterLinks& Links();

engine::GameEvent* OnPlay();
std::optional<engine::Vec3> PlayerPosition();
int32_t Coins();
void CharacterUnlocked(int32_t pPrice);
void UseCoins(int32_t pPrice);
void OnlyRVCharacterUnlocked(CharacterTypes pType);
void UpdateCharacterPrice(int32_t pPrice);

}  // namespace characters
