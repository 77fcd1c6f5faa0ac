/*
 * Answers throwing's questions and passes on its calls to the rest of the game. Each function
 * first looks in the one shared `ThrowLinks` for an installed entry, and that entry's answer is
 * final, so the scene's manager isn't called as well. Without an entry, game state, haptics,
 * reset, screens and sound fall back to the scene's manager if there is one, while the level's
 * functions have no fallback here.
 */
#include "game/throwing/ThrowLinks.h"

#include "game/flow/GameManager.h"
#include "game/flow/Screens.h"
#include "toolkit/AudioManager.h"

namespace throwing {

// Built on first use, so code running during static initialisation can install an entry without
// depending on the order of the source files.
ThrowLinks& Links() {
  static ThrowLinks links;
  return links;
}

::GameState GameState() {
  if (Links().gameState) return Links().gameState();
  const GameManager* game = GameManager::instance();
  // The leading `::` is needed: inside this namespace plain `GameState` names the function, not
  // the enum.
  return game ? game->state : ::GameState::Title;
}

void Play() {
  if (Links().play) return Links().play();
  if (GameManager* game = GameManager::instance()) game->Play();
}

void VibrateLightImpact() {
  if (Links().vibrateLightImpact) return Links().vibrateLightImpact();
  if (GameManager* game = GameManager::instance()) game->Vibrate(platform::HapticType::LightImpact);
}

void VibrateHeavyImpact() {
  if (Links().vibrateHeavyImpact) return Links().vibrateHeavyImpact();
  if (GameManager* game = GameManager::instance()) game->Vibrate(platform::HapticType::HeavyImpact);
}

// The event belongs to the game manager, and the result is null when there is none, so callers
// check it before subscribing.
engine::GameEvent* OnReset() {
  if (Links().onReset) return Links().onReset();
  GameManager* game = GameManager::instance();
  return game ? &game->onReset : nullptr;
}

float LevelProgression() {
  if (Links().levelProgression) return Links().levelProgression();
  return 0.0f;
}

engine::Node* LevelRoot() {
  if (Links().levelRoot) return Links().levelRoot();
  return nullptr;
}

void ProjectileThrown() {
  if (Links().projectileThrown) return Links().projectileThrown();
}

void MissedThrow() {
  if (Links().missedThrow) return Links().missedThrow();
}

void SetMaxFOV(float pYAngle) {
  if (Links().setMaxFOV) return Links().setMaxFOV(pYAngle);
}

int32_t Coins() {
  if (Links().coins) return Links().coins();
  return 0;
}

void ProjectileUpgraded(int32_t pPrice) {
  if (Links().projectileUpgraded) return Links().projectileUpgraded(pPrice);
}

void UseCoins(int32_t pPrice) {
  if (Links().useCoins) return Links().useCoins(pPrice);
}

void ProjectileUnlocked(ProjectileTypes pType) {
  if (Links().projectileUnlocked) return Links().projectileUnlocked(pType);
}

void UpdateProjectilePrice(int32_t pPrice) {
  if (Links().updateProjectilePrice) return Links().updateProjectilePrice(pPrice);
  if (Screens* ui = Screens::CurrentOrNull()) ui->UpdateProjectilePrice(pPrice);
}

bool TutoShowing() {
  if (Links().tutoShowing) return Links().tutoShowing();
  const Screens* ui = Screens::CurrentOrNull();
  return ui && ui->tuto();
}

void TutoSwipeDone() {
  if (Links().tutoSwipeDone) return Links().tutoSwipeDone();
  if (Screens* ui = Screens::CurrentOrNull()) ui->TutoSwipeDone();
}

void TutoTapDone() {
  if (Links().tutoTapDone) return Links().tutoTapDone();
  if (Screens* ui = Screens::CurrentOrNull()) ui->TutoTapDone();
}

namespace {
// A template because the audio manager is called with the typed enum value, while an installed
// entry gets only its name; one body serves the three overloads below.
template <class E>
void PlayOnAudioManager(E pSound, float pVolume, float pPitch) {
  if (Links().playSound)
    return Links().playSound(BrellowTools::AudioManager::AudioEnumName(pSound), pVolume, pPitch);
  // With no audio manager in the scene the sound is skipped silently.
  if (auto* audio = BrellowTools::AudioManager::AudioManager::Instance())
    audio->Play(pSound, pVolume, pPitch);
}
}  // namespace

void PlaySound(BrellowTools::AudioManager::SFX_Throw pSound, float pVolume, float pPitch) {
  PlayOnAudioManager(pSound, pVolume, pPitch);
}

void PlaySound(BrellowTools::AudioManager::SFX_Impact pSound, float pVolume, float pPitch) {
  PlayOnAudioManager(pSound, pVolume, pPitch);
}

void PlaySound(BrellowTools::AudioManager::SFX_Explosion pSound, float pVolume, float pPitch) {
  PlayOnAudioManager(pSound, pVolume, pPitch);
}

}  // namespace throwing
