#include "game/throwing/Blast.h"

#include <vector>

#include "engine/app/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/characters/Character.h"
#include "game/targets/Breakable.h"
#include "game/targets/BreakableShatter.h"
#include "game/throwing/ThrowLinks.h"

namespace throwing {

namespace {
constexpr float kQuietestDamage = 0.1f;
constexpr float kLoudestDamage = 10.0f;
constexpr float kOwnPitch = 999;

// What one collider in the sphere leads to, looked up before any of them is treated: a chained blast
// may break, move or switch off objects further down the list.
struct Target {
  engine::Ref<Breakable> prop;
  engine::Ref<BreakableShatter> pieces;
  engine::Ref<Character> character;
};
}  // namespace

float ExplosionVolume(float pDamage) {
  return engine::Clamp01((pDamage - kQuietestDamage) / (kLoudestDamage - kQuietestDamage));
}

int Blast(std::string_view pName, const engine::Vec3& pCentre, float pDamage, float pForce, float pRadius) {
  VibrateHeavyImpact();
  PlaySound(BrellowTools::AudioManager::SFX_Explosion::Explosion, ExplosionVolume(pDamage), kOwnPitch);

  std::vector<Target> targets;
  for (engine::Collider* collider : engine::Physics::OverlapSphere(pCentre, pRadius)) {
    engine::SceneObject& owner = collider->object();
    Target t{owner.GetComponent<Breakable>(), owner.GetComponent<BreakableShatter>(),
             owner.GetComponentInParent<Character>()};
    if (t.prop || t.pieces || t.character) targets.push_back(t);
  }
  engine::Trace::Line("explosion")
      .Str("name", pName)
      .Num("damage", pDamage)
      .Int("targets", static_cast<int64_t>(targets.size()))
      .Emit();

  for (const Target& t : targets) {
    if (Breakable* prop = t.prop.Get()) prop->TakeExplosionDamage(pDamage, pCentre, pForce, pRadius);
    if (BreakableShatter* pieces = t.pieces.Get()) pieces->Explode(pCentre, pForce, pRadius);
    if (Character* character = t.character.Get()) character->TakeExplosionDamage(pDamage, pCentre, pForce, pRadius);
  }
  return static_cast<int>(targets.size());
}

}  // namespace throwing
