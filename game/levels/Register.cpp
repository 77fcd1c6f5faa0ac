/*
 * Lets layouts and scripts drive the level manager by name, with arguments checked before it is
 * touched. The number and yes/no callbacks look up the level manager when they run, not when they
 * are bound, so binding can come before a scene has one. Whole-number operations share a helper
 * that also checks a range, and those without arguments share another.
 */
#include "game/levels/Register.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/scene/Component.h"
#include "engine/ui/BindingArgs.h"
#include "engine/ui/Bindings.h"
#include "game/flow/BindInstance.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Room.h"

namespace {
// An operation of one whole number of [pLo, pHi].
void BindInt(const char* pName, void (LevelManager::*pOperation)(int32_t), const char* pWhat, int32_t pLo,
             int32_t pHi) {
  const std::string op = std::string("LevelManager.") + pName;
  // The callback outlives this function, so it captures by value. `op` is copied as a string but
  // `pWhat` only as a pointer, so its text must live as long as the binding, as the string
  // literals below do.
  engine::Bindings::Current().Register(op, [=](const engine::BindingCall& pCall) {
    int32_t v = 0;
    if (!engine::BindingArgs(op, pCall.args, 1).Int(0, pWhat, pLo, pHi, v).ok()) return;
    if (LevelManager* lm = LevelManager::instance())
      (lm->*pOperation)(v);
    else
      engine::Log::Warning(op + ": no level manager in the scene");
  });
}

template <class Fn>
void BindPlain(const char* pName, Fn pFn) {
  BindInstance<LevelManager>("LevelManager", pName, "level manager", pFn);
}
}  // namespace

void RegisterLevels() {
  engine::RegisterComponent<Level>("Level");
  engine::RegisterComponent<Room>("Room");
  engine::RegisterComponent<LevelManager>("LevelManager");
  // Amounts and prices are never negative: a payment goes through UseCoins.
  BindInt("AddCoins", &LevelManager::AddCoins, "amount", 0, engine::kInt32Max);
  // The range knows nothing of the balance: with 20 coins, an amount of 50 still passes, so the
  // layout or script must compare first.
  BindInt("UseCoins", &LevelManager::UseCoins, "amount", 0, engine::kInt32Max);
  // Levels count from 1 here, so 0 is refused before the manager sees it.
  BindInt("ChangeLevelDebug", &LevelManager::ChangeLevelDebug, "level", 1, engine::kInt32Max);
  BindInt("UpdateMultiplicator", &LevelManager::UpdateMultiplicator, "multiplier", 0, 1000);
  BindInt("ProjectileUpgraded", &LevelManager::ProjectileUpgraded, "price", 0, engine::kInt32Max);
  BindInt("CharacterUnlocked", &LevelManager::CharacterUnlocked, "price", 0, engine::kInt32Max);
  BindPlain("ClaimMultipliedCoins", [](LevelManager& lm) { lm.ClaimMultipliedCoins(); });
  BindPlain("LoadLevel", [](LevelManager& lm) { lm.LoadLevel(); });
  // The lambda drops the returned bool, so a script cannot learn whether the break counted.
  BindPlain("PropBroken", [](LevelManager& lm) { lm.PropBroken(); });
  BindPlain("ProjectileThrown", [](LevelManager& lm) { lm.ProjectileThrown(); });
  BindPlain("MissedThrow", [](LevelManager& lm) { lm.MissedThrow(); });
  engine::Bindings::Current().Register(
      "LevelManager.ABTestLevelValueUpdate", [](const engine::BindingCall& pCall) {
        bool on = false;
        if (!engine::BindingArgs("LevelManager.ABTestLevelValueUpdate", pCall.args, 1).Bool(0, "on", on).ok())
          return;
        if (LevelManager* lm = LevelManager::instance()) lm->ABTestLevelValueUpdate(on);
      });
}
