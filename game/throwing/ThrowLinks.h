#pragma once
// What throwing asks of the game around it. The game manager (state, play, haptics, the reset
// notification) and the audio manager sit below throwing: their entries answer from the scene's
// manager unless a replacement is installed (tests install recorders). The level manager (progress,
// the level's root, counts and coins) sits above: it fills its entries in when it wakes and empties
// them when it goes. The screens' entries (prices, the tutorial) go to the game's Screens unless
// replaced. An empty answer reads as a neutral value (Title state, no coins, no level) and an empty
// call does nothing.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "game/flow/GameState.h"
#include "game/throwing/ProjectileTypes.h"
#include "toolkit/AudioTypes.h"

namespace engine {
class Node;
}

namespace throwing {

struct ThrowLinks {
  // Game manager.
  std::function<::GameState()> gameState;
  std::function<void()> play;
  std::function<void()> vibrateLightImpact;
  std::function<void()> vibrateHeavyImpact;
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
  // Audio manager: a sound by its value's name, volume and pitch (999 keeps the sound's own value).
  std::function<void(std::string_view, float, float)> playSound;
};

/// The installed replacements (empty: the scene's managers answer). Main thread only.
ThrowLinks& Links();

::GameState GameState();
void Play();
void VibrateLightImpact();
void VibrateHeavyImpact();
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
void PlaySound(BrellowTools::AudioManager::SFX_Throw pSound, float pVolume, float pPitch);
void PlaySound(BrellowTools::AudioManager::SFX_Impact pSound, float pVolume, float pPitch);
void PlaySound(BrellowTools::AudioManager::SFX_Explosion pSound, float pVolume, float pPitch);

}  // namespace throwing
