/*
 * Thin forwards to the engine's tween and log services; without a game manager a message is
 * dropped.
 */
#include "game/flow/Utils.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameManager.h"

void Utils::ResetTween(const void* pTarget) {
  engine::Tweens::Current().ResetTarget(pTarget);
}

void Utils::Log(std::string_view pMessage) {
  const GameManager* gm = GameManager::instance();
  if (gm && gm->debug) engine::Log::Info(pMessage);
}
