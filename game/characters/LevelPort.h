#pragma once
// What the character shop asks of the level manager above it: the coin balance, paying, and the
// reports of an unlock. The level manager implements it and installs itself when it wakes (and takes
// itself out when it goes); tests install a recorder. Without one the balance reads 0 and the calls do
// nothing.
#include <cstdint>

#include "engine/core/Installed.h"
#include "game/characters/CharacterTypes.h"

namespace characters {

class LevelPort : public engine::Installed<LevelPort> {
 public:
  virtual ~LevelPort() = default;

  /// The coin balance.
  virtual int32_t Coins() const = 0;
  /// Reports a character paid with coins, before the coins are taken.
  virtual void CharacterUnlocked(int32_t pPrice) = 0;
  /// Takes `pPrice` coins off the balance (the caller checked it first).
  virtual void UseCoins(int32_t pPrice) = 0;
  /// Reports a character unlocked by a video.
  virtual void OnlyRVCharacterUnlocked(CharacterTypes pType) = 0;
};

}  // namespace characters
