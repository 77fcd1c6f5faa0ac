/*
 * Switches a throwable between an inert model in hand and a free body in flight, and turns its
 * contacts into damage, misses and feedback. Awake records the pose values that Recycle restores,
 * and both end in the same inert state. Shoot stores the layer masks by which OnContact sorts what
 * was hit, so they must be set before the collider goes on. `_collided` separates the first
 * contact of a throw from later ones until Recycle clears it.
 */
#include "game/throwing/Projectile.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GamePort.h"
#include "game/targets/Breakable.h"
#include "game/targets/IDamageable.h"
#include "game/throwing/LevelPort.h"
#include "toolkit/AudioTypes.h"

namespace {
using BrellowTools::AudioManager::AudioEnumName;
using BrellowTools::AudioManager::SFX_Throw;
constexpr float kAimRaise = 0.1f;
constexpr float kGravityDelay = 0.2f;
constexpr float kOwnValue = 999;  // the sound's own volume or pitch
constexpr float kLightestMass = 0.1f;
constexpr float kHeaviestMass = 4.0f;
}  // namespace

void Projectile::Reflect(engine::Reflector& r) {
  r.Enum("projectileType", projectileType, kProjectileTypesNames);
  r.Field("upgradeTier", upgradeTier);
  r.Enum("throwHeaviness", throwHeaviness, kThrowHeavinessNames);
  r.Enum("impactSound", impactSound, BrellowTools::AudioManager::kSFX_ImpactNames);
}

void Projectile::Awake() {
  _transform = &node();
  // Enlarged once, before the scale is recorded: a template scale of 2 is kept as 2.5, and Recycle
  // restores 2.5 without growing it again on each reuse.
  _transform->SetLocalScale(_transform->localScale() * 1.25f);
  _madeRotation = _transform->localRotation();
  _madeScale = _transform->localScale();
  _rb = object().GetComponent<engine::RigidBody>();
  _collider = object().GetComponent<engine::Collider>();
  MakeInert();
}

void Projectile::MakeInert() {
  if (engine::RigidBody* rb = _rb.Get()) {
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
    rb->SetUseGravity(false);
    rb->SetIsKinematic(true);
  }
  if (engine::Collider* c = _collider.Get()) c->SetEnabled(false);
}

void Projectile::Recycle() {
  if (!_transform) return;  // never woken: as its template made it
  _transform->SetLocalPose(engine::Vec3(0), _madeRotation);
  _transform->SetLocalScale(_madeScale);
  MakeInert();
  _breakableLayerMask = _characterLayerMask = 0;
  _collided = false;
}

engine::RigidBody* Projectile::rigidbody() const {
  return _rb.Get();
}
engine::Collider* Projectile::mainCollider() const {
  return _collider.Get();
}

void Projectile::Shoot(const engine::Vec3& pDestination, float pForce, uint32_t pBreakableLayerMask,
                       uint32_t pCharacterLayerMask) {
  _breakableLayerMask = pBreakableLayerMask;
  _characterLayerMask = pCharacterLayerMask;
  // Must come before the launch below, which pushes along the node's forward direction.
  _transform->LookAt(pDestination + engine::kUp * kAimRaise);
  if (engine::RigidBody* rb = _rb.Get()) {
    rb->SetUseGravity(true);
    rb->SetIsKinematic(false);
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
  }
  if (engine::Collider* c = _collider.Get()) c->SetEnabled(true);
  // A velocity change ignores mass, so a force of 18 launches light and heavy objects alike at 18
  // m/s. The body must already be non-kinematic to take it.
  if (engine::RigidBody* rb = _rb.Get())
    rb->AddForce(_transform->forward() * pForce, engine::ForceMode::VelocityChange);
  SFX_Throw sound = SFX_Throw::Throw_Light;
  switch (throwHeaviness) {
    case ThrowHeaviness::Heavy:
      sound = SFX_Throw::Throw_Heavy;
      break;
    case ThrowHeaviness::Medium:
      sound = SFX_Throw::Throw_Medium;
      break;
    case ThrowHeaviness::Light:
      sound = SFX_Throw::Throw_Light;
      break;
  }
  if (flow::GamePort* game = flow::GamePort::CurrentOrNull())
    game->PlaySound(AudioEnumName(sound), kOwnValue, kOwnValue);
}

float Projectile::ImpactVolume(float pMass) {
  // Linear between the two masses: 2.05 kg gives 1.95 / 3.9 = 0.5. The clamp also turns the 0
  // passed for an absent body into silence.
  return engine::Clamp01((pMass - kLightestMass) / (kHeaviestMass - kLightestMass));
}

void Projectile::OnContact(const engine::Contact& pContact) {
  engine::RigidBody* rb = _rb.Get();
  if (rb && !rb->useGravity()) rb->SetUseGravity(true);
  if (engine::SceneObject* other = pContact.other.Get()) {
    const int layer = other->layer();
    // A layer outside 0 to 31 yields no bit, which avoids an invalid shift and makes the object
    // count as neither character nor breakable.
    const uint32_t bit = layer >= 0 && layer < 32 ? 1u << layer : 0u;
    if (_characterLayerMask & bit) {
      // Every contact with a character hurts it, not only the first one.
      if (IDamageable* character = other->GetComponentInParent<IDamageable>()) {
        // The pair's impulse carries the sign of whichever body came first; the one this object took
        // points away from the character (along the normal towards this receiver), so the character,
        // pushed by its opposite, flies along the throw.
        engine::Vec3 impulse = pContact.impulse;
        // Flipping changes the direction only, not the damage: impulse (0, 0, 5) with normal (0,
        // 0, -1) has a dot product of -5 and becomes (0, 0, -5), still of length 5. Without
        // contact points the sign stays as given.
        if (!pContact.points.empty() && glm::dot(impulse, pContact.points[0].normal) < 0) impulse = -impulse;
        character->TakeDamage(glm::length(impulse), impulse);
      }
    } else if (!(_breakableLayerMask & bit)) {
      // Reads the flag before it is set further down, so a throw that first meets a wall is a
      // miss, while one that touches the floor after hitting a prop or character is not.
      if (!_collided) Missed();
    } else if (const Breakable* prop = other->GetComponentInParent<Breakable>(true); prop && prop->broke()) {
      // Hitting what is already in pieces is a miss each time, however often it happens.
      Missed();
    }
  }
  if (!_collided) {
    _collided = true;
    if (flow::GamePort* game = flow::GamePort::CurrentOrNull()) {
      game->Vibrate(platform::HapticType::LightImpact);
      game->PlaySound(AudioEnumName(impactSound), ImpactVolume(rb ? rb->mass() : 0.0f), kOwnValue);
    }
  }
}

void Projectile::Missed() {
  if (throwing::LevelPort* level = throwing::LevelPort::CurrentOrNull()) level->MissedThrow();
}

void Projectile::GravityAfterTime() {
  engine::Routines::Start(*this, GravityRoutine());
}

engine::Routine Projectile::GravityRoutine() {
  float elapsed = 0;
  // Adds up frame times and ends on the first frame that reaches the delay: with frames of 0.03 s
  // that is the seventh, at 0.21 s.
  while (elapsed < kGravityDelay) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::Current().deltaTime;
  }
  // The body is looked up after the wait, as it may have gone in the meantime.
  if (engine::RigidBody* rb = _rb.Get()) rb->SetUseGravity(true);
}

void RegisterProjectile() {
  engine::RegisterComponent<Projectile>("Projectile");
}
