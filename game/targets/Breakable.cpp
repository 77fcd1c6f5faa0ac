#include "game/targets/Breakable.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Contact.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/flow/FeelCues.h"
#include "game/flow/GamePort.h"
#include "game/flow/Utils.h"
#include "game/targets/BreakReports.h"
#include "game/targets/BreakableParent.h"
#include "game/targets/BreakableShatter.h"
#include "toolkit/AudioTypes.h"

namespace {

constexpr const char* kEmissionKeyword = "_EMISSION";
constexpr const char* kEmissionColor = "_EmissionColor";
const engine::Color kGlowColor{0.5f, 0.5f, 0.5f, 1.0f};
constexpr float kGlowSeconds = 0.1f;
// A hit of at least a tenth of full strength makes the prop glow.
constexpr float kGlowDivisor = 10.0f;
constexpr float kCrackShare = 0.5f;
// The cracked look tilts each piece in place by up to this many degrees per axis.
constexpr float kCrackJitter = 3.0f;
// Loose pieces leave with a random velocity: sideways within ±2.5 m/s, upwards 0.5 to 2 m/s.
constexpr float kPieceSideSpeed = 2.5f;
constexpr float kPieceUpMin = 0.5f;
constexpr float kPieceUpMax = 2.0f;
// Break sound loudness: full strength / 40, clamped to [0, 1].
constexpr float kFullVolumeHitpoints = 40.0f;
constexpr float kOwnPitch = 999.0f;
constexpr float kRedOutlineWidth = 5.0f;
// What a hit shows on top of the rules above. Contacts below this impulse are things settling
// (resting props, pieces landing softly): they show nothing.
constexpr float kShownImpulse = 0.5f;
// A hit too light to glow still flashes, dimmer and shorter, so a hit never looks like nothing.
const engine::Color kFlashColor{0.22f, 0.2f, 0.16f, 1.0f};
constexpr float kFlashSeconds = 0.06f;
// The prop wears its damage in steps: darker, with more and wider crack lines, each fifth of its
// strength lost (the renderer draws the lines from the material's "_Damage", 0 to 1).
constexpr const char* kDamageProperty = "_Damage";
constexpr int kDamageSteps = 5;

// Objects are marked active in the hierarchy top-down while a template wakes, so "active" below the
// prop is read from the objects' own flags up to the prop instead.
bool ActiveBelow(const engine::SceneObject& pObject, const engine::SceneObject& pRoot) {
  for (const engine::Node* n = &pObject.node(); n; n = n->parent()) {
    if (!n->object().activeSelf()) return false;
    if (&n->object() == &pRoot) return true;
  }
  return false;
}

// Each of the renderer's own material copies; a renderer without a material slot gets a default one.
// Walked slot by slot, so a glow in the middle of play builds no list.
template <typename Fn>
void ForEachOwnMaterial(engine::MeshRenderer& pRenderer, Fn&& fn) {
  const size_t count = std::max<size_t>(pRenderer.materialCount(), 1);
  for (size_t i = 0; i < count; ++i) fn(&pRenderer.material(i));
}

}  // namespace

bool IsActiveBelow(const engine::SceneObject& pObject, const engine::SceneObject& pRoot) {
  return ActiveBelow(pObject, pRoot);
}

void Breakable::Reflect(engine::Reflector& r) {
  r.Field("hitpoints", hitpoints);
  r.Field("important", important);
  r.Field("isInLevel", isInLevel);
}

void Breakable::Awake() {
  _hp = _maxHP = hitpoints;
  engine::SceneObject& self = object();
  _rb = self.GetComponent<engine::RigidBody>();
  _mr = self.GetComponent<engine::MeshRenderer>();

  std::vector<engine::MeshRenderer*> renderers;
  self.GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
  _shatterMRs.clear();
  for (engine::MeshRenderer* mr : renderers) {
    _shatterMRs.emplace_back(mr);
    ForEachOwnMaterial(*mr, [](engine::Material* m) {
      m->EnableKeyword(kEmissionKeyword);
      // Made now, so showing damage later only changes a value in place.
      m->SetFloat(kDamageProperty, 0.0f);
    });
  }

  std::vector<engine::Collider*> colliders;
  self.GetComponents<engine::Collider>(colliders);
  _colliders.assign(colliders.begin(), colliders.end());

  _quickOutlines.clear();
  _quickOutlines.emplace_back(self.AddComponent<engine::Outline>());

  _breakableParent = self.GetComponentInParent<BreakableParent>(true);
  if (!_breakableParent) {
    // Without a group the break still happens: pieces stay beside the prop, the small-object sound plays.
    engine::Log::Warning("prop '" + self.Path() + "' belongs to no BreakableParent");
  }

  _visualShatters.clear();
  _shatters.clear();
  const std::string& propName = self.name();
  for (engine::Node* child : self.node().children()) {
    engine::SceneObject& group = child->object();
    if (group.name().find(propName) == std::string::npos) continue;
    if (!group.GetComponentInChildren<engine::RigidBody>(true)) continue;
    if (group.node().childCount() == 0) {
      engine::Log::Warning("prop '" + self.Path() + "': shatter group '" + group.name() + "' has no pieces");
      continue;
    }
    _visualShatters.emplace_back(&group);
    engine::SceneObject& pieces = group.node().GetChild(0)->object();
    BreakableShatter* shatter = pieces.GetComponent<BreakableShatter>();
    if (!shatter) shatter = pieces.AddComponent<BreakableShatter>();
    _shatters.emplace_back(shatter);
    _quickOutlines.emplace_back(group.AddComponent<engine::Outline>());
  }
  for (const auto& outline : _quickOutlines) {
    if (engine::Outline* o = outline.Get()) {
      o->Refresh();  // its renderers found now, at the load: a crack only switches it on
      o->SetEnabled(false);
    }
  }

  std::vector<engine::ParticleSystem*> effects;
  self.GetComponentsInChildren<engine::ParticleSystem>(effects, true);
  _breakFXs.clear();
  for (engine::ParticleSystem* fx : effects) {
    if (ActiveBelow(fx->object(), self)) _breakFXs.emplace_back(fx);
  }
  // The pieces will join the group's parent when the prop breaks: room for them there now, at the load.
  if (engine::Node* piecesParent = PiecesParent()) piecesParent->ReserveMoreChildren(_shatters.size());
}

engine::Node* Breakable::PiecesParent() const {
  const BreakableParent* parent = _breakableParent.Get();
  return parent ? parent->node().parent() : node().parent();
}

BreakableParent* Breakable::breakableParent() const {
  return _breakableParent.Get();
}

bool Breakable::IsHardHit(float pDamage, float pMaxHP) {
  // A correctly rounded division: a hit of exactly a tenth (the float nearest to it) always glows,
  // where multiplying by 0.1f would miss it for many whole hit points (9 and 18 among them).
  return pDamage >= pMaxHP / kGlowDivisor;
}

void Breakable::OnContact(const engine::Contact& pContact) {
  const float damage = glm::length(pContact.impulse);
  const bool wasBroken = _broke;
  TakeDamage(damage);
  if (!wasBroken && damage >= kShownImpulse) {
    const engine::Vec3 at = pContact.points.empty() ? node().position() : pContact.points[0].point;
    ShowHit(damage, at);
  }
}

bool Breakable::IsShownHit(float pDamage) {
  return pDamage >= kShownImpulse;
}

int Breakable::DamageStage(float pHp, float pMaxHP) {
  if (pMaxHP <= 0) return 0;
  const float lost = std::clamp(1.0f - pHp / pMaxHP, 0.0f, 1.0f);
  return std::min(static_cast<int>(lost * kDamageSteps), kDamageSteps - 1);
}

void Breakable::ShowHit(float pDamage, const engine::Vec3& pAt) {
  // The glow of a hard hit is already running; a lighter one flashes.
  if (!IsHardHit(pDamage, _maxHP)) Glow(kFlashColor, kFlashSeconds);
  ShowDamageStage();
  const float share = _maxHP > 0 ? std::clamp(pDamage / _maxHP, 0.0f, 1.0f) : 1.0f;
  if (flow::GamePort* game = flow::GamePort::CurrentOrNull())
    game->PlaySound(
        BrellowTools::AudioManager::AudioEnumName(BrellowTools::AudioManager::SFX_Impact::Prop_Hit),
        HitVolume(share), kOwnPitch);
  if (engine::Trace::enabled()) {
    engine::Trace::Line("hit")
        .Str("prop", object().name())
        .Num("damage", pDamage)
        .Int("stage", _damageStage)
        .Str("shows", IsHardHit(pDamage, _maxHP) ? "glow" : "flash")
        .Bool("broke", _broke)
        .Emit();
  }
  if (auto* cues = flow::FeelCues::CurrentOrNull()) cues->onPropHit.Raise(pAt, share);
}

void Breakable::ShowDamageStage() {
  const int stage = _broke ? 0 : DamageStage(_hp, _maxHP);
  if (stage == _damageStage) return;
  _damageStage = stage;
  // Loose pieces fly clean: the lines are drawn where the prop stood.
  const float shown = static_cast<float>(stage) / static_cast<float>(kDamageSteps - 1);
  for (const auto& ref : _shatterMRs) {
    if (engine::MeshRenderer* mr = ref.Get()) {
      ForEachOwnMaterial(*mr, [shown](engine::Material* m) { m->SetFloat(kDamageProperty, shown); });
    }
  }
}

float Breakable::HitVolume(float pShare) {
  // A tap is heard, a blow that takes a third of the prop or more is at full loudness.
  constexpr float kQuietest = 0.35f;
  constexpr float kFullShare = 0.33f;
  return std::clamp(kQuietest + (1.0f - kQuietest) * pShare / kFullShare, 0.0f, 1.0f);
}

void Breakable::TakeDamage(float pDamage) {
  _hp -= pDamage;
  if (IsHardHit(pDamage, _maxHP)) Glow(kGlowColor, kGlowSeconds);
  if (!_broke && _hp <= 0) {
    Break();
    return;
  }
  // A broken prop stays broken: a later hit must not bring back its cracked look.
  if (!_broke && !_cracked && _hp <= _maxHP * kCrackShare) Crack();
}

void Breakable::TakeExplosionDamage(float pDamage, const engine::Vec3& pPosition, float pForce,
                                    float pRadius) {
  _hp -= pDamage;
  if (IsHardHit(pDamage, _maxHP)) Glow(kGlowColor, kGlowSeconds);
  if (_broke || _hp <= 0) {
    Explode(pPosition, pForce, pRadius);
    ShowDamageStage();
    return;
  }
  if (!_cracked && _hp <= _maxHP * kCrackShare) Crack();
  ShowDamageStage();
}

void Breakable::Explode(const engine::Vec3& pPosition, float pForce, float pRadius) {
  Break();
  for (const auto& ref : _shatters) {
    if (BreakableShatter* s = ref.Get()) s->Explode(pPosition, pForce, pRadius);
  }
}

void Breakable::Glow(const engine::Color& pColor, float pSeconds) {
  engine::Tweens& tweens = engine::Tweens::Current();
  for (const auto& ref : _shatterMRs) {
    engine::MeshRenderer* mr = ref.Get();
    if (!mr) continue;
    ForEachOwnMaterial(*mr, [&](engine::Material* material) {
      // A glow still running on this material ends first, so the colour always returns to its base.
      Utils::ResetTween(material);
      // The renderer owns its material copies: the tween is bound to the renderer and goes with it.
      tweens
          .To(
              {material, *mr}, [material] { return material->GetColor(kEmissionColor); },
              [material](const engine::Color& c) { material->SetColor(kEmissionColor, c); }, pColor, pSeconds)
          .SetEase(engine::Ease::Linear)
          .SetLoops(2, engine::LoopType::Yoyo);
    });
  }
}

void Breakable::Crack() {
  _cracked = true;
  if (engine::MeshRenderer* mr = _mr.Get()) mr->SetEnabled(false);
  engine::Random& random = engine::Random::Shared();
  for (const auto& ref : _visualShatters) {
    engine::SceneObject* group = ref.Get();
    if (!group) continue;
    group->SetActive(true);
    const float x = random.Range(-kCrackJitter, kCrackJitter);
    const float y = random.Range(-kCrackJitter, kCrackJitter);
    const float z = random.Range(-kCrackJitter, kCrackJitter);
    group->node().SetLocalEulerAngles({x, y, z});
  }
}

void Breakable::Break() {
  if (_broke) return;
  _broke = true;

  if (engine::RigidBody* rb = _rb.Get())
    rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
  if (engine::MeshRenderer* mr = _mr.Get()) mr->SetEnabled(false);
  for (const auto& ref : _colliders) {
    if (engine::Collider* c = ref.Get()) c->SetEnabled(false);
  }

  for (const auto& ref : _breakFXs) {
    if (engine::ParticleSystem* fx = ref.Get()) fx->Play();
  }

  for (const auto& ref : _visualShatters) {
    if (engine::SceneObject* group = ref.Get()) group->SetActive(false);
  }

  // Loose pieces live on beside the group (under its parent) so they outlast the prop's own node.
  BreakableParent* parent = _breakableParent.Get();
  engine::Node* piecesParent = PiecesParent();
  engine::Random& random = engine::Random::Shared();
  for (const auto& ref : _shatters) {
    BreakableShatter* shatter = ref.Get();
    if (!shatter) continue;
    engine::SceneObject& pieces = shatter->object();
    pieces.SetActive(true);
    pieces.node().SetParent(piecesParent, true);
    const float x = random.Range(-kPieceSideSpeed, kPieceSideSpeed);
    const float y = random.Range(kPieceUpMin, kPieceUpMax);
    const float z = random.Range(-kPieceSideSpeed, kPieceSideSpeed);
    shatter->AddForce({x, y, z});
  }

  // When this break brings the group down, the group's breaks are counted before this one.
  if (important && parent) parent->TakeDamage();

  targets::BreakReports* reports = targets::BreakReports::CurrentOrNull();
  const bool counted = isInLevel && reports && reports->PropBroken();
  engine::Trace::Line("break").Str("prop", object().name()).Bool("counted", counted).Emit();

  PlayBreakSound();
  ShowDamageStage();
}

void Breakable::PlayBreakSound() {
  const BreakableParent* parent = _breakableParent.Get();
  const bool furniture = parent && parent->breakableType == BreakableTypes::Furniture;
  using namespace BrellowTools::AudioManager;
  if (flow::GamePort* game = flow::GamePort::CurrentOrNull())
    game->PlaySound(furniture ? AudioEnumName(SFX_FurnitureBreak::Furniture_Break)
                              : AudioEnumName(SFX_SmallBreak::Small_Object_Break),
                    std::clamp(_maxHP / kFullVolumeHitpoints, 0.0f, 1.0f), kOwnPitch);
}

void Breakable::RedOutline() {
  for (const auto& ref : _quickOutlines) {
    engine::Outline* o = ref.Get();
    if (!o) continue;
    o->SetEnabled(true);
    o->mode = engine::Outline::Mode::OutlineAll;
    o->width = kRedOutlineWidth;
    o->color = engine::Color{1, 0, 0, 1};
  }
}
