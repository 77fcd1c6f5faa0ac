#include "game/throwing/ThrowLinks.h"

#include "game/flow/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "toolkit/AudioManager.h"
#include "ui/UIManager.h"

namespace throwing {

ThrowLinks& Links() {
  static ThrowLinks links;
  return links;
}

::GameState GameState() {
  if (Links().gameState) return Links().gameState();
  const GameManager* game = GameManager::instance();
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

engine::GameEvent* OnReset() {
  if (Links().onReset) return Links().onReset();
  GameManager* game = GameManager::instance();
  return game ? &game->onReset : nullptr;
}

float LevelProgression() {
  if (Links().levelProgression) return Links().levelProgression();
  const LevelManager* levels = LevelManager::instance();
  return levels ? levels->levelProgression() : 0.0f;
}

engine::Node* LevelRoot() {
  if (Links().levelRoot) return Links().levelRoot();
  const LevelManager* levels = LevelManager::instance();
  const Level* level = levels ? levels->loadedLevel() : nullptr;
  return level ? &level->node() : nullptr;
}

void ProjectileThrown() {
  if (Links().projectileThrown) return Links().projectileThrown();
  if (LevelManager* levels = LevelManager::instance()) levels->ProjectileThrown();
}

void MissedThrow() {
  if (Links().missedThrow) return Links().missedThrow();
  if (LevelManager* levels = LevelManager::instance()) levels->MissedThrow();
}

void SetMaxFOV(float pYAngle) {
  if (Links().setMaxFOV) return Links().setMaxFOV(pYAngle);
  if (LevelManager* levels = LevelManager::instance()) levels->SetMaxFOV(pYAngle);
}

int32_t Coins() {
  if (Links().coins) return Links().coins();
  const LevelManager* levels = LevelManager::instance();
  return levels ? levels->coins : 0;
}

void ProjectileUpgraded(int32_t pPrice) {
  if (Links().projectileUpgraded) return Links().projectileUpgraded(pPrice);
  if (LevelManager* levels = LevelManager::instance()) levels->ProjectileUpgraded(pPrice);
}

void UseCoins(int32_t pPrice) {
  if (Links().useCoins) return Links().useCoins(pPrice);
  if (LevelManager* levels = LevelManager::instance()) levels->UseCoins(pPrice);
}

void ProjectileUnlocked(ProjectileTypes pType) {
  if (Links().projectileUnlocked) return Links().projectileUnlocked(pType);
  if (LevelManager* levels = LevelManager::instance()) levels->ProjectileUnlocked(pType);
}

void UpdateProjectilePrice(int32_t pPrice) {
  if (Links().updateProjectilePrice) return Links().updateProjectilePrice(pPrice);
  if (UIManager* ui = UIManager::instance()) ui->UpdateProjectilePrice(pPrice);
}

bool TutoShowing() {
  if (Links().tutoShowing) return Links().tutoShowing();
  const UIManager* ui = UIManager::instance();
  return ui && ui->tuto();
}

void TutoSwipeDone() {
  if (Links().tutoSwipeDone) return Links().tutoSwipeDone();
  if (UIManager* ui = UIManager::instance()) ui->TutoSwipeDone();
}

void TutoTapDone() {
  if (Links().tutoTapDone) return Links().tutoTapDone();
  if (UIManager* ui = UIManager::instance()) ui->TutoTapDone();
}

namespace {
template <class E>
void PlayOnAudioManager(E pSound, float pVolume, float pPitch) {
  if (Links().playSound) return Links().playSound(BrellowTools::AudioManager::AudioEnumName(pSound), pVolume, pPitch);
  if (auto* audio = BrellowTools::AudioManager::AudioManager::Instance()) audio->Play(pSound, pVolume, pPitch);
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
