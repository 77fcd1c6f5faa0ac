#pragma once
// Moments of play worth a flourish: props, blasts, characters and coins raise them where they happen;
// the game's feel director (dust, camera shake, flashes, sounds, the coin burst) answers them when it
// is in the scene. A listener adds effects only: it never changes a rule of play, so a run without
// one plays the same. Main thread only; raising with nobody listening does nothing.
//
// The game manager owns the one set of cues and installs it while it is the game's manager: the cues
// are raised and heard only by the game scene's objects (its props, characters, blasts, the level
// manager, the feel director), and the game manager is the one object of that scene that every
// library already reaches and that lives exactly as long as the scene plays. A raiser without a game
// manager (a test of one prop) finds none and raises nothing.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Installed.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace flow {

struct FeelCues final : engine::Installed<FeelCues> {
  /// A prop took a hit it shows: the contact point and the share of its full strength it lost.
  engine::Event<const engine::Vec3&, float> onPropHit;
  /// A blast went off: its centre, damage and radius.
  engine::Event<const engine::Vec3&, float, float> onBlast;
  /// A character fell over (its root object); `pKnockedOut` when it will not get up.
  engine::Event<engine::SceneObject&, bool> onCharacterDown;
  /// Coins were paid to the player (the amount added to the balance).
  engine::Event<int32_t> onCoinsEarned;
  /// Coins were spent (the amount taken).
  engine::Event<int32_t> onCoinsSpent;
};

}  // namespace flow
