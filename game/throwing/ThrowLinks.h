#pragma once
// What throwing asks of the managers above it: the game manager (state, play, haptics, the reset
// notification), the level manager (progress, the level's root, counts and coins), the screens
// (prices, the tutorial) and the audio manager (sounds by identifier). Those managers sit above
// throwing, so they install their answers here when they wake instead of throwing reaching into
// their code; tests install recorders. An answer that is not installed reads as a neutral value
// (Title state, no coins, no level) and a call that is not installed does nothing.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "game/throwing/ProjectileTypes.h"

namespace engine {
class Node;
}

namespace throwing {

/// The game states throwing tells apart, by their numbers.
inline constexpr int32_t kStateTitle = 0;
inline constexpr int32_t kStateInGame = 1;

struct ThrowLinks {
  // Game manager.
  std::function<int32_t()> gameState;
  std::function<void()> play;
  std::function<void()> vibrateLightImpact;
  std::function<engine::GameEvent*()> onReset;
  // Level manager.
  std::function<float()> levelProgression;
  std::function<engine::Node*()> levelRoot;  ///< the loaded level's root node, nullptr when none
  std::function<void()> projectileThrown;
  std::function<void()> missedThrow;
  std::function<void(float)> setMaxFOV;
  std::function<int32_t()> coins;
  std::function<void(int32_t)> projectileUpgraded;
  std::function<void(int32_t)> useCoins;
  std::function<void(ProjectileTypes)> projectileUnlocked;
  // Screens.
  std::function<void(int32_t)> updateProjectilePrice;
  std::function<bool()> tutoShowing;
  std::function<void()> tutoSwipeDone;
  std::function<void()> tutoTapDone;
  // Audio manager: a sound by identifier, volume and pitch (999 keeps the sound's own value).
  std::function<void(std::string_view, float, float)> playSound;
};

/// The installed answers. Main thread only.
ThrowLinks& Links();

// Calls through the installed answers, with the neutral value when one is missing.
int32_t GameState();
void Play();
void VibrateLightImpact();
engine::GameEvent* OnReset();
float LevelProgression();
engine::Node* LevelRoot();
void ProjectileThrown();
void MissedThrow();
void SetMaxFOV(float pYAngle);
int32_t Coins();
void ProjectileUpgraded(int32_t pPrice);
void UseCoins(int32_t pPrice);
void ProjectileUnlocked(ProjectileTypes pType);
void UpdateProjectilePrice(int32_t pPrice);
bool TutoShowing();
void TutoSwipeDone();
void TutoTapDone();
void PlaySound(std::string_view pId, float pVolume, float pPitch);

}  // namespace throwing
