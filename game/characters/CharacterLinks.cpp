/*
 * Forwards each request to a callback in one shared table, testing the entry first because calling
 * an empty std::function throws. The table is built on the first Links() call and lives until the
 * program ends, so entries stay until their owner clears them.
 */
#include "game/characters/CharacterLinks.h"

#include "game/flow/GameManager.h"
#include "game/flow/Screens.h"

namespace characters {

CharacterLinks& Links() {
  static CharacterLinks links;
  return links;
}

engine::GameEvent* OnPlay() {
  // An installed entry is final: its nullptr goes back to the caller without trying the
  // GameManager.
  if (Links().onPlay) return Links().onPlay();
  GameManager* gm = GameManager::instance();
  return gm ? &gm->onPlay : nullptr;
}
std::optional<engine::Vec3> PlayerPosition() {
  return Links().playerPosition ? Links().playerPosition() : std::nullopt;
}
int32_t Coins() {
  return Links().coins ? Links().coins() : 0;
}
void CharacterUnlocked(int32_t pPrice) {
  if (Links().characterUnlocked) Links().characterUnlocked(pPrice);
}
void UseCoins(int32_t pPrice) {
  if (Links().useCoins) Links().useCoins(pPrice);
}
void OnlyRVCharacterUnlocked(CharacterTypes pType) {
  if (Links().onlyRVCharacterUnlocked) Links().onlyRVCharacterUnlocked(pType);
}
void UpdateCharacterPrice(int32_t pPrice) {
  if (Links().updateCharacterPrice) return Links().updateCharacterPrice(pPrice);
  if (Screens* ui = Screens::current()) ui->UpdateCharacterPrice(pPrice);
}

}  // namespace characters
