#pragma once
// What throwing asks of the level manager above it: how far the level is, the level's root (thrown
// objects belong to it), the throws and misses and the widest view of the level, the coin balance,
// paying, and the reports of an unlock or upgrade. The level manager implements it and installs
// itself when it wakes (and takes itself out when it goes); tests install a recorder. Without one the
// answers are neutral (no progress, no level root, no coins) and the calls do nothing.
#include <cstdint>

#include "engine/core/Installed.h"
#include "game/throwing/ProjectileTypes.h"

namespace engine {
class Node;
}

namespace throwing {

class LevelPort : public engine::Installed<LevelPort> {
 public:
  virtual ~LevelPort() = default;

  /// The share of the level's props broken, in [0, 1].
  virtual float levelProgression() const = 0;
  /// The loaded level's root node, nullptr when none is loaded.
  virtual engine::Node* LevelRoot() const = 0;
  virtual void ProjectileThrown() = 0;
  /// A thrown object hit nothing breakable, or a prop already in pieces.
  virtual void MissedThrow() = 0;
  /// The thrower turned to `pYAngle` (degrees of yaw) in this level.
  virtual void SetMaxFOV(float pYAngle) = 0;
  /// The coin balance.
  virtual int32_t Coins() const = 0;
  /// Reports an unlock or upgrade paid with coins, before the coins are taken.
  virtual void ProjectileUpgraded(int32_t pPrice) = 0;
  /// Takes `pPrice` coins off the balance (the caller checked it first).
  virtual void UseCoins(int32_t pPrice) = 0;
  /// Reports a throwable unlocked by a video.
  virtual void ProjectileUnlocked(ProjectileTypes pType) = 0;
};

}  // namespace throwing
