/*
 * Makes the game manager loadable from scene data and lets layouts and scripts reach its
 * operations by name. Operations without arguments share one helper that wraps a member pointer,
 * while Vibrate is bound by hand because it must first turn a string into a haptic type.
 */
#include "game/flow/Register.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/ui/BindingArgs.h"
#include "engine/ui/Bindings.h"
#include "game/flow/BindInstance.h"
#include "game/flow/GameManager.h"
#include "platform/haptics/HapticPattern.h"

namespace {
/// Binds "GameManager.NAME" to a member operation without arguments.
void Bind(const char* pName, void (GameManager::*pOperation)()) {
  // The member pointer is captured by value, so the callable can outlive this call; the manager
  // reaches it as an argument.
  BindInstance<GameManager>("GameManager", pName, "game manager",
                            [pOperation](GameManager& pManager) { (pManager.*pOperation)(); });
}
}  // namespace

void RegisterFlow() {
  engine::RegisterComponent<GameManager>("GameManager");
  Bind("Loading", &GameManager::Loading);
  Bind("Title", &GameManager::Title);
  Bind("Play", &GameManager::Play);
  Bind("Gameover", &GameManager::Gameover);
  Bind("LevelComplete", &GameManager::LevelComplete);
  Bind("Reset", &GameManager::Reset);
  Bind("ShootInterNextReset", &GameManager::ShootInterNextReset);
  Bind("ToggleMute", &GameManager::ToggleMute);
  Bind("ToggleMusic", &GameManager::ToggleMusic);
  Bind("ToggleHaptics", &GameManager::ToggleHaptics);
  engine::Bindings::Current().Register("GameManager.Vibrate", [](const engine::BindingCall& pCall) {
    std::string pattern;
    // Arguments that do not read as one string end the call before the manager is looked up.
    if (!engine::BindingArgs("GameManager.Vibrate", pCall.args, 1).String(0, "pattern", pattern).ok()) return;
    GameManager* gm = GameManager::instance();
    if (!gm) {
      engine::Log::Warning("GameManager.Vibrate: no game manager in the scene");
      return;
    }
    // An unknown name gives no type, so nothing vibrates and only the log tells.
    if (auto type = platform::HapticTypeFromName(pattern))
      gm->Vibrate(*type);
    else
      engine::Log::Warning("GameManager.Vibrate: unknown pattern '" + pattern + "'");
  });
}
