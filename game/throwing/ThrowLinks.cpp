#include "game/throwing/ThrowLinks.h"

namespace throwing {

ThrowLinks& Links() {
  static ThrowLinks links;
  return links;
}

int32_t GameState() { return Links().gameState ? Links().gameState() : kStateTitle; }
void Play() {
  if (Links().play) Links().play();
}
void VibrateLightImpact() {
  if (Links().vibrateLightImpact) Links().vibrateLightImpact();
}
engine::GameEvent* OnReset() { return Links().onReset ? Links().onReset() : nullptr; }
float LevelProgression() { return Links().levelProgression ? Links().levelProgression() : 0.0f; }
engine::Node* LevelRoot() { return Links().levelRoot ? Links().levelRoot() : nullptr; }
void ProjectileThrown() {
  if (Links().projectileThrown) Links().projectileThrown();
}
void MissedThrow() {
  if (Links().missedThrow) Links().missedThrow();
}
void SetMaxFOV(float pYAngle) {
  if (Links().setMaxFOV) Links().setMaxFOV(pYAngle);
}
int32_t Coins() { return Links().coins ? Links().coins() : 0; }
void ProjectileUpgraded(int32_t pPrice) {
  if (Links().projectileUpgraded) Links().projectileUpgraded(pPrice);
}
void UseCoins(int32_t pPrice) {
  if (Links().useCoins) Links().useCoins(pPrice);
}
void ProjectileUnlocked(ProjectileTypes pType) {
  if (Links().projectileUnlocked) Links().projectileUnlocked(pType);
}
void UpdateProjectilePrice(int32_t pPrice) {
  if (Links().updateProjectilePrice) Links().updateProjectilePrice(pPrice);
}
bool TutoShowing() { return Links().tutoShowing && Links().tutoShowing(); }
void TutoSwipeDone() {
  if (Links().tutoSwipeDone) Links().tutoSwipeDone();
}
void TutoTapDone() {
  if (Links().tutoTapDone) Links().tutoTapDone();
}
void PlaySound(std::string_view pId, float pVolume, float pPitch) {
  if (Links().playSound) Links().playSound(pId, pVolume, pPitch);
}

}  // namespace throwing
