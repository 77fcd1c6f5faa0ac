/*
 * Makes the throwing components loadable and exposes their operations to layouts and scripts under
 * "Type.Operation" names. A bound call finds the scene's singleton at the moment it runs, turns
 * the JSON arguments into typed values and calls the method. Missing or mistyped numbers and flags
 * fall back to defaults, while an unknown projectile kind is refused with a warning.
 */
#include "game/throwing/ThrowingModule.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/Bindings.h"
#include "game/throwing/CustomCamera.h"
#include "game/throwing/Explosive.h"
#include "game/throwing/InputManager.h"
#include "game/throwing/Player.h"
#include "game/throwing/Projectile.h"
#include "game/throwing/ProjectileManager.h"
#include "game/throwing/SuperBomb.h"

namespace {

// Binds "Type.Operation" to an operation of the scene's singleton of T; warns when there is none.
template <class T, class Fn>
void Bind(const char* pType, const char* pName, Fn pFn) {
  // The name and the operation are captured by value because the registered function outlives this
  // call. The instance is not captured: it is asked for on each call, so binding can happen before
  // a scene exists and still works after the scene changes.
  const std::string name = std::string(pType) + "." + pName;
  engine::Bindings::Register(name, [name, pFn](const engine::BindingCall& pCall) {
    if (T* t = T::instance()) pFn(*t, pCall.args);
    else engine::Log::Warning(name + ": not in the scene");
  });
}

// The size is tested before the element is read, so a short argument list gives the default
// instead of an access out of range.
float NumberArg(const nlohmann::json& pArgs, size_t pIndex, float pDefault) {
  return pArgs.size() > pIndex && pArgs[pIndex].is_number() ? pArgs[pIndex].get<float>() : pDefault;
}

// A kind by name and the rewarded flag: ("Anvil", false).
template <class Op>
void CatalogueCall(ProjectileManager& pManager, const nlohmann::json& pArgs, Op pOperation, const char* pName) {
  // Shared by unlock and upgrade, which have the same signature and arrive as member pointers. The
  // emptiness test must come before `pArgs[0]`.
  const auto kind = !pArgs.empty() && pArgs[0].is_string() ? ParseProjectileTypes(pArgs[0].get<std::string>())
                                                           : std::nullopt;
  if (!kind) {
    engine::Log::Warning(std::string("ProjectileManager.") + pName + ": expects a projectile kind name");
    return;
  }
  // Only a literal true counts as rewarded; a missing flag or a number such as 1 means the coin
  // price applies. The returned template is dropped, so a refused purchase gives the script no
  // answer here.
  const bool rewarded = pArgs.size() > 1 && pArgs[1].is_boolean() && pArgs[1].get<bool>();
  (pManager.*pOperation)(*kind, rewarded);
}

void RegisterBindings() {
  using J = nlohmann::json;
  Bind<InputManager>("InputManager", "OnTap", [](InputManager& m, const J&) { m.OnTap(); });
  Bind<InputManager>("InputManager", "OnDrag", [](InputManager& m, const J&) { m.OnDrag(); });
  Bind<InputManager>("InputManager", "OnRelease", [](InputManager& m, const J&) { m.OnRelease(); });
  Bind<Player>("Player", "Shoot", [](Player& p, const J&) { p.Shoot(); });
  Bind<Player>("Player", "SetRotation", [](Player& p, const J& a) { p.SetRotation(NumberArg(a, 0, 0)); });
  Bind<Player>("Player", "SetJoystickRotation", [](Player& p, const J& a) { p.SetJoystickRotation(NumberArg(a, 0, 0)); });
  Bind<Player>("Player", "UpdateCurrentProjectiles", [](Player& p, const J&) { p.UpdateCurrentProjectiles(); });
  // ("Dynamite", 1): a copy of that kind and tier from the catalogue in hand at once.
  Bind<Player>("Player", "TakeInHand", [](Player& p, const J& a) {
    const auto kind = !a.empty() && a[0].is_string() ? ParseProjectileTypes(a[0].get<std::string>()) : std::nullopt;
    // The tier arrives as a float and is cut toward zero, so 1.9 selects tier 1; without a second
    // argument it is tier 0.
    const auto tier = static_cast<int32_t>(NumberArg(a, 1, 0));
    const ProjectileManager* catalogue = ProjectileManager::instance();
    if (!kind || !catalogue) {
      engine::Log::Warning("Player.TakeInHand: expects a projectile kind name and a catalogue in the scene");
      return;
    }
    // Searches all templates, not just the owned ones, so an object can be put in hand without
    // being unlocked. The first match ends the search.
    for (const auto& ref : catalogue->templates()) {
      const Projectile* t = ref.Get();
      if (t && t->projectileType == *kind && t->upgradeTier == tier) return p.TakeInHand(*t);
    }
    engine::Log::Warning("Player.TakeInHand: no template of that kind and tier");
  });
  Bind<ProjectileManager>("ProjectileManager", "UnlockProjectile", [](ProjectileManager& m, const J& a) {
    CatalogueCall(m, a, &ProjectileManager::UnlockProjectile, "UnlockProjectile");
  });
  Bind<ProjectileManager>("ProjectileManager", "UpgradeProjectile", [](ProjectileManager& m, const J& a) {
    CatalogueCall(m, a, &ProjectileManager::UpgradeProjectile, "UpgradeProjectile");
  });
  Bind<CustomCamera>("CustomCamera", "Shake", [](CustomCamera& c, const J& a) {
    // With no arguments this is Shake(0.5, 3, 10, true, 1). The fourth argument is true unless it
    // is a JSON boolean false: the left side of the "or" covers the missing and mistyped cases, so
    // `a[3].get<bool>()` runs only on a real boolean.
    c.Shake(NumberArg(a, 0, 0.5f), NumberArg(a, 1, 3), static_cast<int>(NumberArg(a, 2, 10)),
            !(a.size() > 3 && a[3].is_boolean()) || a[3].get<bool>(), static_cast<int>(NumberArg(a, 4, 1)));
  });
  Bind<CustomCamera>("CustomCamera", "ChangeFOV", [](CustomCamera& c, const J& a) {
    // Without a first argument the target is the current field of view.
    c.ChangeFOV(NumberArg(a, 0, c.fieldOfView()), NumberArg(a, 1, 0.75f));
  });
  Bind<CustomCamera>("CustomCamera", "ResetFOV", [](CustomCamera& c, const J&) { c.ResetFOV(); });
  Bind<CustomCamera>("CustomCamera", "UpdateCam", [](CustomCamera& c, const J&) { c.UpdateCam(); });
}

}  // namespace

void RegisterThrowingComponents() {
  RegisterInputManager();
  RegisterPlayer();
  RegisterProjectileManager();
  RegisterProjectile();
  RegisterExplosive();
  RegisterSuperBomb();
  RegisterCustomCamera();
  RegisterBindings();
}
