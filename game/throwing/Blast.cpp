#include "game/throwing/Blast.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ScopedDepth.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "game/characters/Character.h"
#include "game/flow/FeelCues.h"
#include "game/flow/GamePort.h"
#include "game/targets/Breakable.h"
#include "game/targets/BreakableShatter.h"
#include "toolkit/AudioTypes.h"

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

// {"Watcher":12,"TV":1}: how many colliders of each prop or character the blast treats, by name in
// the order first found (loose pieces are left out: they take no damage).
std::string HitsJson(const std::vector<Target>& pTargets) {
  std::vector<std::pair<std::string, int>> hits;
  auto count = [&hits](const std::string& pName) {
    for (auto& [name, n] : hits) {
      if (name == pName) return void(++n);
    }
    hits.emplace_back(pName, 1);
  };
  for (const Target& t : pTargets) {
    if (const Breakable* prop = t.prop.Get()) count(prop->object().name());
    if (const Character* character = t.character.Get()) count(character->object().name());
  }
  std::string out = "{";
  for (const auto& [name, n] : hits) {
    if (out.size() > 1) out += ",";
    out += engine::Trace::Quote(name) + ":" + std::to_string(n);
  }
  return out + "}";
}
}  // namespace

float ExplosionVolume(float pDamage) {
  return engine::Clamp01((pDamage - kQuietestDamage) / (kLoudestDamage - kQuietestDamage));
}

int Blast(std::string_view pName, const engine::Vec3& pCentre, float pDamage, float pForce, float pRadius) {
  if (flow::GamePort* game = flow::GamePort::CurrentOrNull()) {
    game->Vibrate(platform::HapticType::HeavyImpact);
    game->PlaySound(
        BrellowTools::AudioManager::AudioEnumName(BrellowTools::AudioManager::SFX_Explosion::Explosion),
        ExplosionVolume(pDamage), kOwnPitch);
  }
  if (auto* cues = flow::FeelCues::CurrentOrNull()) cues->onBlast.Raise(pCentre, pDamage, pRadius);

  // The lists are kept between blasts; a blast set off by this one's damage uses lists of its own.
  static std::vector<engine::Collider*> keptTouching;
  static std::vector<Target> keptTargets;
  static int blasting = 0;
  const engine::ScopedDepth depth(blasting);
  std::vector<engine::Collider*> ownTouching;
  std::vector<Target> ownTargets;
  std::vector<engine::Collider*>& touching = depth.outermost() ? keptTouching : ownTouching;
  std::vector<Target>& targets = depth.outermost() ? keptTargets : ownTargets;
  targets.clear();
  engine::Physics::OverlapSphere(pCentre, pRadius, touching);
  for (engine::Collider* collider : touching) {
    engine::SceneObject& owner = collider->object();
    Target t{owner.GetComponent<Breakable>(), owner.GetComponent<BreakableShatter>(),
             owner.GetComponentInParent<Character>()};
    if (t.prop || t.pieces || t.character) targets.push_back(t);
  }
  if (engine::Trace::enabled()) {
    engine::Trace::Line("explosion")
        .Str("name", pName)
        .Num("damage", pDamage)
        .Int("targets", static_cast<int64_t>(targets.size()))
        .Raw("hits", HitsJson(targets))
        .Emit();
  }

  for (const Target& t : targets) {
    if (Breakable* prop = t.prop.Get()) prop->TakeExplosionDamage(pDamage, pCentre, pForce, pRadius);
    if (BreakableShatter* pieces = t.pieces.Get()) pieces->Explode(pCentre, pForce, pRadius);
    if (Character* character = t.character.Get())
      character->TakeExplosionDamage(pDamage, pCentre, pForce, pRadius);
  }
  return static_cast<int>(targets.size());
}

}  // namespace throwing
