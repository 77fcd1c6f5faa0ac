/*
 * Gives a thrown object a delayed blast. The first contact while enabled starts the fuse routine,
 * which waits, moves the effect out to the object's parent, plays it, sets off the shared blast
 * and then may switch the object off. Recycling undoes this from the effect pose stored on waking.
 */
#include "game/throwing/Explosive.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/throwing/Blast.h"

void Explosive::Reflect(engine::Reflector& r) {
  Projectile::Reflect(r);
  r.Field("explosionEffect", explosionEffect);
  r.Field("explosionForce", explosionForce);
  r.Field("explosionRadius", explosionRadius);
  r.Field("damage", damage);
  r.Field("percentageAffected", percentageAffected);
  r.Field("explosionTimer", explosionTimer);
  r.Field("remainAfterExplosion", remainAfterExplosion);
}

void Explosive::Awake() {
  Projectile::Awake();
  if (const engine::ParticleSystem* fx = explosionEffect.Get()) {
    const engine::Node& n = fx->node();
    _effectPosition = n.localPosition();
    _effectRotation = n.localRotation();
    _effectScale = n.localScale();
    _effectActive = fx->object().activeSelf();
  }
}

void Explosive::Recycle() {
  Projectile::Recycle();
  // Until this is cleared, a reused object ignores every contact, since its fuse counts as lit.
  _exploded = false;
  engine::ParticleSystem* fx = explosionEffect.Get();
  if (!fx || fx->object().isDestroying()) return;
  fx->Stop(true);
  // The fuse may have moved the effect out, and the stored pose is local to this node, so reparent
  // first.
  fx->node().SetParent(&node(), false);
  fx->node().SetLocalPose(_effectPosition, _effectRotation);
  fx->node().SetLocalScale(_effectScale);
  fx->object().SetActive(_effectActive);
}

void Explosive::OnContact(const engine::Contact& pContact) {
  Projectile::OnContact(pContact);
  if (enabled() && !_exploded) engine::Routines::Start(*this, Fuse());
}

engine::Routine Explosive::Fuse() {
  // Lit at once, so the contacts before the blast do nothing more.
  _exploded = true;
  co_await engine::WaitSeconds{explosionTimer};
  if (engine::ParticleSystem* fx = explosionEffect.Get()) {
    // The effect stays behind in the level (keeping its place) when the object goes.
    fx->node().SetParent(node().parent(), true);
    fx->object().SetActive(true);
    fx->Play();
  }
  // Props and characters are hit inside this call, before the object switches off.
  throwing::Blast(object().name(), node().position(), damage, explosionForce, explosionRadius);
  if (!remainAfterExplosion) object().SetActive(false);
}

void RegisterExplosive() {
  engine::RegisterComponent<Explosive>("Explosive");
}
