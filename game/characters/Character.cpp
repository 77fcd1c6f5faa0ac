#include "game/characters/Character.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Batcher.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/characters/ActiveBelow.h"
#include "game/characters/CharacterLook.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/CharacterParticle.h"
#include "game/characters/ThrowerPort.h"
#include "game/flow/FeelCues.h"
#include "game/flow/GamePort.h"

namespace {

constexpr float kFirstWait = 0.5f;      // lying still before the knock-down effect
constexpr float kBlendTime = 0.25f;     // blend from the rag doll back to the animated pose
constexpr float kHardHitShare = 25.0f;  // a hit of at least full strength / 25 knocks down

void PlayFx(const engine::Ref<engine::ParticleSystem>& pFx) {
  if (engine::ParticleSystem* ps = pFx.Get()) ps->Play();
}
void StopFx(const engine::Ref<engine::ParticleSystem>& pFx, bool pClear = false) {
  if (engine::ParticleSystem* ps = pFx.Get()) ps->Stop(pClear);
}

std::string_view LastSegment(std::string_view pName) {
  const size_t slash = pName.find_last_of('/');
  return slash == std::string_view::npos ? pName : pName.substr(slash + 1);
}

}  // namespace

void Character::Reflect(engine::Reflector& r) {
  r.Field("hp", hp);
  r.Field("getupDelay", getupDelay);
  r.Field("forceCharacterType", forceCharacterType);
  r.Enum("forcedCharacterType", forcedCharacterType, kCharacterTypesNames);
  r.Field("armature", armature);
  r.Field("armatureRoot", armatureRoot);
  r.Field("animatedArmatureRoot", animatedArmatureRoot);
  r.Field("head", head);
  r.Field("knowkoutFX", knowkoutFX);
  r.Field("knowdownFX", knowdownFX);
  r.Field("exclamationFX", exclamationFX);
  r.Field("cursingFX", cursingFX);
  r.Enum("action", action, kActionsNames);
  r.Field("animatorControllers", animatorControllers);
}

engine::Animator* Character::animator() const {
  return _animator.Get();
}

void Character::Awake() {
  _mr = object().GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
  _animator = object().GetComponentInChildren<engine::Animator>(true);

  const std::string_view actionName = kActionsNames[static_cast<size_t>(action)];
  if (engine::Animator* anim = _animator.Get()) {
    for (const std::string& name : animatorControllers) {
      if (LastSegment(name) != actionName) continue;
      anim->SetController(name);
      if (action == Actions::Sleeping) PlayFx(knowkoutFX);
    }
  }

  _rigidbodies = characters::ActiveBelow<engine::RigidBody>(object());
  _colliders = characters::ActiveBelow<engine::Collider>(object());
  ActivatePhysics(false);
  ActivateColliders(false);

  _bones.clear();
  _animatedBones.clear();
  if (engine::SceneObject* root = armatureRoot.Get()) characters::ActiveNodesBelow(*root, *root, _bones);
  if (engine::SceneObject* root = animatedArmatureRoot.Get())
    characters::ActiveNodesBelow(*root, *root, _animatedBones);
  if (_bones.size() != _animatedBones.size()) {
    engine::Log::Error("Character '" + object().Path() + "': the rag doll has " +
                       std::to_string(_bones.size()) + " bones and the animated skeleton " +
                       std::to_string(_animatedBones.size()) + "; only the common ones follow the animation");
  }
  _particleActivators = characters::ActiveBelow<CharacterParticle>(object());

  if (engine::SceneObject* h = head.Get()) {
    for (const auto* fx : {&knowkoutFX, &knowdownFX, &exclamationFX, &cursingFX}) {
      if (engine::ParticleSystem* ps = fx->Get()) ps->node().SetParent(&h->node(), true);
    }
  }
  _maxHp = hp;
}

void Character::Start() {
  // The effects below wake after this component, and waking resets them: the sleeping effect asked
  // for at wake starts here if it did not survive that.
  if (action == Actions::Sleeping && !_fall) {
    if (engine::ParticleSystem* ps = knowkoutFX.Get(); ps && !ps->isPlaying()) ps->Play();
  }
  if (flow::GamePort* game = flow::GamePort::CurrentOrNull())
    engine::Listen(game->PlayEvent(), *this, [this] { Play(); });

  engine::MeshPtr mesh;
  if (forceCharacterType) {
    _characterType = forcedCharacterType;
    if (CharacterManager* cm = CharacterManager::instance()) mesh = cm->GetCharacterMesh(_characterType);
  } else if (CharacterManager* cm = CharacterManager::instance()) {
    const CharacterData data = cm->GetRandomCharacter();
    _characterType = data.characterType;
    mesh = data.mesh;
  }
  // Without a roster the look asset named after the kind serves; without any look the template's
  // own mesh stays rather than none.
  if (!mesh) mesh = LoadCharacterLook(CharacterTypesName(_characterType));
  // The look is worn in a colourway of its own: no two people of a room dressed alike.
  const LookColourways& colourways = LoadLookColourways(CharacterTypesName(_characterType));
  if (CharacterManager* cm = CharacterManager::instance(); cm && colourways.Count() > 1) {
    _colourway = cm->WearColourway(_characterType, colourways);
    _wearsColourway = true;
  }
  if (engine::SkinnedMeshRenderer* mr = _mr.Get()) {
    if (mesh) mr->SetMesh(mesh);
    if (mr->materialCount() > 0) {
      // Its own material, made now: the colourway and a flash when it is knocked down change values only.
      engine::Material& m = mr->material(0);
      m.EnableKeyword("_EMISSION");
      for (size_t r = 0; r < kLookRoles.size(); ++r) {
        const auto& palette = colourways.palettes[r];
        if (_wearsColourway && !palette.empty())
          m.SetColor(engine::kRoleColourNames[r], palette[_colourway.index[r]]);
      }
    }
  }
  // Which look the level gave this character (the owned looks are drawn on at random).
  engine::Trace::Line("look")
      .Str("name", object().name())
      .Str("look", std::string(CharacterTypesName(_characterType)))
      .Str("colourway", _wearsColourway ? _colourway.Code() : std::string())
      .Emit();
  for (const auto& ref : _particleActivators) {
    if (CharacterParticle* p = ref.Get()) p->Activate(_characterType);
  }
}

void Character::LateUpdate() {
  Animate();
}

void Character::OnDestroy() {
  if (!_wearsColourway) return;
  if (CharacterManager* cm = CharacterManager::instance()) cm->ReleaseColourway(_characterType, _colourway);
  _wearsColourway = false;
}

void Character::Animate() {
  if (_fall) {
    engine::SceneObject* arm = armature.Get();
    engine::SceneObject* root = armatureRoot.Get();
    if (arm && root) {
      const engine::Vec3 p = root->node().position();
      arm->node().SetPosition(engine::Vec3(p.x, 0.0f, p.z));
    }
  } else if (!_getup) {
    const size_t n = std::min(_bones.size(), _animatedBones.size());
    for (size_t i = 0; i < n; ++i) {
      engine::SceneObject* bone = _bones[i].Get();
      const engine::SceneObject* source = _animatedBones[i].Get();
      if (bone && source)
        bone->node().SetLocalPose(source->node().localPosition(), source->node().localRotation());
    }
  }
}

void Character::ActivatePhysics(bool pActive) {
  for (const auto& ref : _rigidbodies) {
    if (engine::RigidBody* rb = ref.Get()) {
      rb->SetIsKinematic(!pActive);
      rb->SetUseGravity(pActive);
    }
  }
}

void Character::ActivateColliders(bool pActive) {
  for (const auto& ref : _colliders) {
    if (engine::Collider* c = ref.Get()) c->SetIsTrigger(!pActive);
  }
}

void Character::Play() {
  ActivateColliders(true);
  engine::Routines::Stop(_changeMovesRoutine);
  _changeMovesRoutine = engine::Routines::Start(*this, ChangeMoves());
}

engine::Routine Character::ChangeMoves() {
  for (;;) {
    co_await engine::WaitSeconds{engine::Random::Shared().Range(4.0f, 5.5f)};
    if (engine::Animator* anim = _animator.Get()) anim->SetTrigger("SwitchBasicMove");
  }
}

void Character::TakeDamage(float pDamage, engine::Vec3 pForceVector) {
  hp -= pDamage;
  // Every hit shows, also one too light to knock the character down.
  TraceEvent("hit");
  if (hp <= 0 || pDamage >= _maxHp / kHardHitShare) ActivateRagdoll(pForceVector);
}

void Character::TakeExplosionDamage(float pDamage, const engine::Vec3& pPosition, float pForce,
                                    float pRadius) {
  hp -= pDamage;
  ActivateRagdoll(engine::Vec3(0));
  for (const auto& ref : _rigidbodies) {
    if (engine::RigidBody* rb = ref.Get())
      rb->AddExplosionForce(pForce * 0.5f, pPosition, pRadius, 1.0f, engine::ForceMode::Force);
  }
}

void Character::ActivateRagdoll(const engine::Vec3& pForceVector) {
  if (_fall) return;
  _fall = true;
  // A hit during the blend back: the bone tweens must not keep dragging the falling bodies.
  if (_getup) {
    for (const auto& ref : _bones) {
      if (engine::SceneObject* b = ref.Get()) engine::Tweens::Current().Kill(&b->node());
    }
    _getup = false;
  }
  if (engine::SceneObject* root = armatureRoot.Get()) root->node().SetParent(&node(), true);
  ActivatePhysics(true);
  if (pForceVector != engine::Vec3(0) && !_rigidbodies.empty()) {
    if (engine::RigidBody* rb = _rigidbodies.front().Get())
      rb->AddForce(-pForceVector, engine::ForceMode::VelocityChange);
  }
  engine::Animator* anim = _animator.Get();
  if (anim) anim->SetTrigger("Down");
  StopFx(cursingFX, true);
  StopFx(exclamationFX);
  if (action == Actions::Sitting && anim) anim->SetBool("StopSitting", true);
  if (action == Actions::Sleeping) StopFx(knowkoutFX);
  TraceEvent("fall");
  if (auto* cues = flow::FeelCues::CurrentOrNull()) cues->onCharacterDown.Raise(object(), hp <= 0);
  if (hp <= 0) {
    PlayFx(knowkoutFX);
    engine::Routines::Stop(_getUpRoutine);
    TraceEvent("knockout");
    return;
  }
  engine::Routines::Stop(_getUpRoutine);
  _getUpRoutine = engine::Routines::Start(*this, GetUpRoutine());
}

engine::Routine Character::GetUpRoutine() {
  co_await engine::WaitSeconds{kFirstWait};
  PlayFx(knowdownFX);
  co_await engine::WaitSeconds{getupDelay};
  StopFx(knowdownFX);
  if (hp <= 0) {
    PlayFx(knowkoutFX);
    TraceEvent("knockout");
    co_return;
  }
  engine::SceneObject* root = armatureRoot.Get();
  engine::SceneObject* arm = armature.Get();
  engine::Animator* anim = _animator.Get();
  const engine::Vec3 forward = root ? engine::SafeNormalize(root->node().forward()) : engine::kForward;
  const float angle = std::acos(std::clamp(glm::dot(forward, engine::kUp), -1.0f, 1.0f)) * engine::kRad2Deg;

  const bool taunt = hp <= _maxHp * 0.5f || action == Actions::Sleeping || action == Actions::Sitting;
  if (taunt) {
    if (anim) anim->SetInteger("RandomTauntIndex", engine::Random::Shared().Range(0, 3));
    if (const characters::ThrowerPort* player = characters::ThrowerPort::CurrentOrNull(); player && arm) {
      // Looks straight at the player (up kept towards the sky): at the player's eye height it leans back.
      const engine::Vec3 to = player->PlayerPosition() - arm->node().position();
      if (glm::length(to) > 1e-4f) arm->node().SetRotation(engine::LookRotation(to, engine::kUp));
    }
    PlayFx(exclamationFX);
  }
  if (anim) {
    anim->SetBool("GetUpOnBack", angle < 90.0f);
    anim->SetBool("Freakout", taunt);
    anim->SetTrigger("GetUp");
    // Take the get-up transition now rather than at the animator's next update: the blend below
    // aims at the animated pose of this frame, which is then the first get-up pose (lying on the
    // back or on the front, as the rag doll does) instead of the one fall pose.
    anim->Evaluate(0.0f);
  }
  PlayFx(cursingFX);
  if (root && arm) root->node().SetParent(&arm->node(), true);
  // Standing, the bones follow the animation: bodies that stayed dynamic would gather speed under
  // gravity between the per-frame copies and hit thrown objects with it.
  ActivatePhysics(false);
  _fall = false;
  _getup = true;
  co_await engine::EndOfFrame{};
  CrossFadeAnim();
  co_await engine::WaitSeconds{kBlendTime};
  _getup = false;
  TraceEvent("getup");
}

void Character::CrossFadeAnim() {
  const size_t count = std::min(_bones.size(), _animatedBones.size());
  engine::Tweens& tweens = engine::Tweens::Current();
  for (size_t i = 0; i < count; ++i) {
    engine::SceneObject* bone = _bones[i].Get();
    const engine::SceneObject* source = _animatedBones[i].Get();
    if (!bone || !source) continue;
    // Bound to the bone: a bone removed mid-blend takes its tweens with it.
    engine::Node* n = &bone->node();
    tweens
        .To(
            {n, *bone}, [n] { return n->localPosition(); },
            [n](const engine::Vec3& v) { n->SetLocalPosition(v); }, source->node().localPosition(),
            kBlendTime)
        .SetEase(engine::Ease::Linear);
    tweens
        .To(
            {n, *bone}, [n] { return n->localRotation(); },
            [n](const engine::Quat& q) { n->SetLocalRotation(q); }, source->node().localRotation(),
            kBlendTime)
        .SetEase(engine::Ease::Linear);
  }
}

void Character::TraceEvent(const char* pEvent) const {
  // Hit points to a thousandth: traces are compared as text, and float noise says nothing.
  const double shown = std::round(static_cast<double>(hp) * 1000.0) / 1000.0;
  engine::Trace::Line("character").Str("name", object().name()).Num("hp", shown).Str("event", pEvent).Emit();
}
