/*
 * Registers the throwing components by type and exposes some of their operations as named bindings
 * such as "Player.Shoot". A call looks up the scene's singleton, reads its JSON arguments with
 * names and ranges, and reaches the operation only if they are accepted; otherwise the object is
 * left alone. Calls that name a projectile kind also turn the text into a `ProjectileTypes` value,
 * and the two purchase calls share one helper for this.
 */
#include "game/throwing/Register.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/BindingArgs.h"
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
// `pMaxArgs` 0: the operation takes no arguments; otherwise it checks them itself.
template <class T, class Fn>
void Bind(const char* pType, const char* pName, Fn pFn, size_t pMaxArgs = engine::Bindings::kAnyArgs) {
  const std::string name = std::string(pType) + "." + pName;
  // The handler captures `name` and `pFn` by value because it runs after this function has
  // returned.
  engine::Bindings::Current().Register(
      name,
      [name, pFn](const engine::BindingCall& pCall) {
        // Looked up at each call, not at registration, so bindings can be made before a scene
        // exists and follow whichever singleton is current.
        if (T* t = T::instance())
          pFn(*t, pCall.args);
        else
          engine::Log::Warning(name + ": not in the scene");
      },
      pMaxArgs);
}

// A kind by name and the rewarded flag: ("Anvil", false).
template <class Op>
void CatalogueCall(ProjectileManager& pManager, const nlohmann::json& pArgs, Op pOperation,
                   const char* pName) {
  // The full operation name is put in front of messages, so a refused call can be traced to its
  // binding.
  const std::string op = std::string("ProjectileManager.") + pName;
  std::string name;
  bool rewarded = false;
  if (!engine::BindingArgs(op, pArgs, 2).String(0, "kind", name).Bool(1, "rewarded", rewarded, true).ok())
    return;
  // The match is exact and case-sensitive: "Anvil" is accepted, "anvil" is refused with a warning.
  const auto kind = ParseProjectileTypes(name);
  if (!kind) {
    engine::Log::Warning(op + ": expects a projectile kind name, not '" + name + "'; the call is refused");
    return;
  }
  (pManager.*pOperation)(*kind, rewarded);
}

// Operations without arguments pass 0 as the limit; the others keep the default and check their
// arguments in the handler.
void RegisterBindings() {
  using J = nlohmann::json;
  Bind<InputManager>(
      "InputManager", "OnTap", [](InputManager& m, const J&) { m.OnTap(); }, 0);
  Bind<InputManager>(
      "InputManager", "OnDrag", [](InputManager& m, const J&) { m.OnDrag(); }, 0);
  Bind<InputManager>(
      "InputManager", "OnRelease", [](InputManager& m, const J&) { m.OnRelease(); }, 0);
  Bind<Player>(
      "Player", "Shoot", [](Player& p, const J&) { p.Shoot(); }, 0);
  // A swipe of this many screen widths (the turn is kept within the player's limits).
  Bind<Player>("Player", "SetRotation", [](Player& p, const J& a) {
    float widths = 0;
    if (engine::BindingArgs("Player.SetRotation", a, 1).Number(0, "widths", -100, 100, widths).ok())
      p.SetRotation(widths);
  });
  Bind<Player>("Player", "SetJoystickRotation", [](Player& p, const J& a) {
    float ratio = 0;
    // `ratio` runs from -1 to 1, unlike the swipe above, which counts screen widths and allows
    // -100 to 100.
    if (engine::BindingArgs("Player.SetJoystickRotation", a, 1).Number(0, "ratio", -1, 1, ratio).ok()) {
      p.SetJoystickRotation(ratio);
    }
  });
  Bind<Player>(
      "Player", "UpdateCurrentProjectiles", [](Player& p, const J&) { p.UpdateCurrentProjectiles(); }, 0);
  // ("Dynamite", 1): a copy of that kind and tier from the catalogue in hand at once.
  Bind<Player>("Player", "TakeInHand", [](Player& p, const J& a) {
    std::string name;
    int32_t tier = 0;
    if (!engine::BindingArgs("Player.TakeInHand", a, 2)
             .String(0, "kind", name)
             .Int(1, "tier", 0, 100, tier, true)
             .ok()) {
      return;
    }
    const auto kind = ParseProjectileTypes(name);
    const ProjectileManager* catalogue = ProjectileManager::instance();
    // Both lookups are tested together, so the one warning covers an unknown kind and a scene
    // without a catalogue.
    if (!kind || !catalogue) {
      engine::Log::Warning("Player.TakeInHand: expects a projectile kind name and a catalogue in the scene");
      return;
    }
    // Walks the whole catalogue, not the owned set, so a kind the player has not unlocked can be
    // taken too. The first match leaves the handler; the warning below is reached only when no
    // template has both the kind and the tier.
    for (const auto& ref : catalogue->templates()) {
      const Projectile* t = ref.Get();
      if (t && t->projectileType == *kind && t->upgradeTier == tier) return p.TakeInHand(*t);
    }
    engine::Log::Warning("Player.TakeInHand: no template of that kind and tier");
  });
  Bind<ProjectileManager>("ProjectileManager", "UnlockProjectile", [](ProjectileManager& m, const J& a) {
    // The returned template is dropped inside CatalogueCall, so a refusal by the manager, such as
    // too few coins, gives the caller of the binding no result.
    CatalogueCall(m, a, &ProjectileManager::UnlockProjectile, "UnlockProjectile");
  });
  Bind<ProjectileManager>("ProjectileManager", "UpgradeProjectile", [](ProjectileManager& m, const J& a) {
    CatalogueCall(m, a, &ProjectileManager::UpgradeProjectile, "UpgradeProjectile");
  });
  // (duration s, strength degrees, vibrato swings a second, fade out, loops: -1 without end).
  Bind<CustomCamera>("CustomCamera", "Shake", [](CustomCamera& c, const J& a) {
    // These starting values are what Shake receives for whatever the argument reader does not
    // replace: half a second, 3 degrees, 10 swings a second, fading out, one loop.
    float duration = 0.5f, strength = 3;
    int32_t vibrato = 10, loops = 1;
    bool fadeOut = true;
    if (engine::BindingArgs("CustomCamera.Shake", a, 5)
            .Number(0, "duration", 0, 60, duration, true)
            .Number(1, "strength", 0, 180, strength, true)
            .Int(2, "vibrato", 0, 100, vibrato, true)
            .Bool(3, "fadeOut", fadeOut, true)
            .Int(4, "loops", -1, 1000, loops, true)
            .ok()) {
      c.Shake(duration, strength, vibrato, fadeOut, loops);
    }
  });
  Bind<CustomCamera>("CustomCamera", "ChangeFOV", [](CustomCamera& c, const J& a) {
    // Starts from the camera's present field of view, so a call that leaves `fov` untouched asks
    // for the angle it already has.
    float fov = c.fieldOfView(), seconds = 0.75f;
    if (engine::BindingArgs("CustomCamera.ChangeFOV", a, 2)
            .Number(0, "fieldOfView", 1, 179, fov, true)
            .Number(1, "duration", 0, 60, seconds, true)
            .ok()) {
      c.ChangeFOV(fov, seconds);
    }
  });
  Bind<CustomCamera>(
      "CustomCamera", "ResetFOV", [](CustomCamera& c, const J&) { c.ResetFOV(); }, 0);
  Bind<CustomCamera>(
      "CustomCamera", "UpdateCam", [](CustomCamera& c, const J&) { c.UpdateCam(); }, 0);
}

}  // namespace

// The bindings need no live component at this point, since each handler finds its singleton when
// called. A new throwing component needs its own registration here before scenes can name it.
void RegisterThrowing() {
  RegisterInputManager();
  RegisterPlayer();
  RegisterProjectileManager();
  RegisterProjectile();
  RegisterExplosive();
  RegisterSuperBomb();
  RegisterCustomCamera();
  RegisterBindings();
}
