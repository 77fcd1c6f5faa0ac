/*
 * Runs the cycle of taking an object in hand, aiming, throwing it and waiting for the next, and
 * turns the thrower within its yaw limit. Objects come from the pool through Hold, pass to the
 * level's root in Shoot, and return to the pool at a reset or before the level goes. `_canShoot`
 * tells whether `_currentProjectile` is really in hand, because that reference still names the
 * object after a throw. Swipes turn the node by tween and the joystick by steps in Update; both
 * end in ClampYaw.
 */
#include "game/throwing/Player.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Joystick.h"
#include "game/flow/GamePort.h"
#include "game/flow/SceneSingleton.h"
#include "game/flow/Utils.h"
#include "game/throwing/CustomCamera.h"
#include "game/throwing/InputManager.h"
#include "game/throwing/LevelPort.h"
#include "game/throwing/Projectile.h"
#include "game/throwing/ProjectileManager.h"

namespace {
engine::Ref<Player> gInstance;

void SetJoystickInput(float pValue) {
  InputManager* input = InputManager::instance();
  if (engine::Joystick* stick = input ? input->joystick.Get() : nullptr) stick->SetInput(pValue);
}
}  // namespace

Player* Player::instance() {
  return gInstance.Get();
}

void Player::Reflect(engine::Reflector& r) {
  r.Field("throwForce", throwForce);
  r.Field("shootInterval", shootInterval);
  r.Field("rotationSpeed", rotationSpeed);
  r.Field("maxHorizontalAngle", maxHorizontalAngle);
  r.Field("projectileContainer", projectileContainer);
  r.Field("targetLayerMask", targetLayerMask);
  r.Field("breakableLayerMask", breakableLayerMask);
  r.Field("characterLayerMask", characterLayerMask);
  r.Field("handSize", handSize);
}

void Player::Awake() {
  if (!InitSingleton(*this, gInstance)) return;
  _transform = &node();
  characters::ThrowerPort::Install(*this);
}

void Player::Start() {
  if (flow::GamePort* game = flow::GamePort::CurrentOrNull()) {
    engine::Listen(game->ResetEvent(), *this, [this] { Reset(); });
  }
  // The pool is attached and the lists are filled before the first object is taken; with empty
  // lists SpawnProjectile would only log an error and leave the hand empty.
  _pool.Attach(node());
  UpdateCurrentProjectiles();
  SpawnProjectile();
}

void Player::OnDestroy() {
  characters::ThrowerPort::Uninstall(*this);
  ReleaseSingleton(*this, gInstance);
}

engine::Vec3 Player::PlayerPosition() const {
  return node().position();
}

float Player::SignedYaw(float pDegrees) {
  const float y = engine::WrapAngle360(pDegrees);
  return y > 180 ? y - 360 : y;
}

float Player::yaw() const {
  return SignedYaw(node().localEulerAngles().y);
}

Projectile* Player::currentProjectile() const {
  return _currentProjectile.Get();
}

void Player::UpdateCurrentProjectiles() {
  projectilePrefabs.clear();
  explosivePrefabs.clear();
  const ProjectileManager* catalogue = ProjectileManager::instance();
  if (!catalogue) return;
  for (const auto& p : catalogue->currentProjectiles) {
    // Empty references are dropped here, which lets the loop below dereference every entry
    // unchecked.
    if (p) projectilePrefabs.push_back(p);
  }
  for (const auto& p : projectilePrefabs) {
    for (ProjectileTypes kind : catalogue->explosives) {
      if (p->projectileType == kind) explosivePrefabs.push_back(p);
    }
  }
}

void Player::SpawnProjectile() {
  const throwing::LevelPort* level = throwing::LevelPort::CurrentOrNull();
  // Explosives are favoured only during play: the title screen and a missing level or game manager
  // use the full list, whatever the progression.
  const flow::GamePort* game = flow::GamePort::CurrentOrNull();
  const bool lateInLevel = level && level->levelProgression() >= kExplosiveProgression && game &&
                           game->CurrentState() == GameState::InGame;
  // Without an owned explosive the late pool would be empty: hand out any owned object instead.
  const std::vector<engine::Ref<Projectile>>& pool =
      lateInLevel && !explosivePrefabs.empty() ? explosivePrefabs : projectilePrefabs;
  if (pool.empty()) {
    engine::Log::Error("Player: no throwable object is owned, nothing to take in hand.");
    return;
  }
  const int index = engine::Random::Shared().Range(0, static_cast<int>(pool.size()));
  if (const Projectile* proto = pool[static_cast<size_t>(index)].Get()) Hold(*proto);
}

void Player::Hold(const Projectile& pTemplate) {
  engine::SceneObject* holder = projectileContainer.Get();
  Projectile* held = _pool.Take(pTemplate, holder ? holder->node() : node());
  _currentProjectile = held;
  // When the pool gives nothing, throwing stays off and Shoot returns at once.
  _canShoot = held != nullptr;
  if (!held) return;
  engine::SceneObject* copy = &held->object();
  // Read before the shrinking below, since Shoot puts this value back at the throw.
  _fullScale = copy->node().localScale();
  if (handSize > 0) {
    _handRenderers.clear();
    copy->GetComponentsInChildren<engine::MeshRenderer>(_handRenderers, false);
    engine::Bounds shown;
    for (const engine::MeshRenderer* mr : _handRenderers) shown.Encapsulate(mr->worldBounds());
    const engine::Vec3 size = shown.Size();
    const float longest = std::max({size.x, size.y, size.z});
    // Shrinks only, and evenly on all axes: with a hand size of 0.3, an object whose longest side
    // is 0.6 is held at half its scale, while one of 0.2 keeps its own.
    if (longest > handSize) copy->node().SetLocalScale(_fullScale * (handSize / longest));
  }
}

void Player::TakeBackThrown() {
  // During the shoot interval the current reference names an object already in flight, so nothing
  // is spared and that one goes back too.
  _pool.GiveBackAllBut(_canShoot ? _currentProjectile.Get() : nullptr);
}

void Player::PrepareThrowables() {
  // Comes before the reservation below, which is sized by the number of free objects in the pool.
  _pool.Prepare(projectilePrefabs);
  // A throw puts its object (and an explosive's effect, when it goes off) into the level's root.
  const throwing::LevelPort* level = throwing::LevelPort::CurrentOrNull();
  if (engine::Node* root = level ? level->LevelRoot() : nullptr)
    root->ReserveMoreChildren(2 * _pool.freeCount());
}

void Player::TakeInHand(const Projectile& pTemplate) {
  // The object in hand was never thrown, so it simply goes; an awaited one is no longer awaited.
  if (_canShoot) {
    if (Projectile* p = _currentProjectile.Get()) _pool.Give(*p);
  }
  _currentProjectile.Reset();
  // A pending interval would otherwise end later and replace the chosen object with a random one.
  engine::Routines::Stop(_shootIntervalRoutine);
  Hold(pTemplate);
}

void Player::Shoot() {
  if (!_canShoot) return;
  Projectile* projectile = _currentProjectile.Get();
  const CustomCamera* rig = CustomCamera::instance();
  const engine::Camera* cam = rig ? rig->camera() : nullptr;
  const engine::Input* input = engine::Input::CurrentOrNull();
  if (!projectile || !cam || !input) return;
  engine::RaycastHit hit;
  // A ray that hits nothing returns before any state has changed, so the object stays in hand and
  // the next tap can try again.
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(input->position()), kAimDistance,
                                targetLayerMask.Value(), hit)) {
    return;
  }
  // Thrown objects belong to the level, so they go away with it at the next reset.
  throwing::LevelPort* level = throwing::LevelPort::CurrentOrNull();
  projectile->node().SetParent(level ? level->LevelRoot() : nullptr, true);
  // It leaves the hand at its own size, before its body takes its shape for the flight.
  projectile->node().SetLocalScale(_fullScale);
  projectile->Shoot(hit.point, throwForce, breakableLayerMask.Value(), characterLayerMask.Value());
  engine::Trace::Line("throw")
      .Str("projectile", ProjectileTypesName(projectile->projectileType))
      .Int("tier", projectile->upgradeTier)
      // To a hundredth of a degree: traces are compared as text.
      .Num("yaw", std::round(static_cast<double>(yaw()) * 100.0) / 100.0)
      .Emit();
  _canShoot = false;
  // The handle is kept so that Reset and TakeInHand can cancel the wait.
  _shootIntervalRoutine = engine::Routines::Start(*this, ShootInterval());
  if (level) level->ProjectileThrown();
}

engine::Routine Player::ShootInterval() {
  co_await engine::WaitSeconds{shootInterval};
  SpawnProjectile();
}

void Player::SetRotation(float pAngleValue) {
  _joystickRotation = false;
  _horizontalAngle = pAngleValue * kSwipeDegrees;
  engine::Node* n = _transform;
  engine::Vec3 euler = n->localEulerAngles();
  // The goal is counted from the yaw at this moment, not from an earlier swipe's goal: at 10
  // degrees, a value of -0.02 asks for -15 and gives -5. It may lie past the limit, as 45 plus 15
  // gives 60; the clamp then holds the node at 50.
  euler.y += _horizontalAngle;
  // Bound to the player: its turn (and the step callback reaching `this`) ends with it.
  engine::Tweens::Current()
      .To(
          {n, *this}, [n] { return n->localRotation(); },
          [n](const engine::Quat& q) { n->SetLocalRotation(q); }, engine::Euler(euler), kSwipeSeconds)
      .OnUpdate([this] {
        // Clamping first keeps the yaw reported below within the limit, so the joystick gets a
        // value from -1 to 1: 25 degrees of 50 gives 0.5.
        ClampYaw();
        const float y = yaw();
        if (maxHorizontalAngle != 0) SetJoystickInput(y / maxHorizontalAngle);
        if (throwing::LevelPort* level = throwing::LevelPort::CurrentOrNull()) level->SetMaxFOV(y);
      });
}

void Player::SetJoystickRotation(float pAngleRatio) {
  // A swipe tween still running would keep writing the rotation that Update now steers.
  engine::Tweens::Current().Kill(_transform);
  _joystickRotation = true;
  _horizontalJoystickAngle = maxHorizontalAngle * pAngleRatio;
}

void Player::Update() {
  if (_joystickRotation) {
    // The fraction of the remaining turn made in this frame: at speed 6, a frame of 0.05 s covers
    // 0.3 of it. The cap at 1 stops a frame longer than a sixth of a second from overshooting the
    // goal.
    const float t = std::min(engine::Time::Current().deltaTime * rotationSpeed, 1.0f);
    _transform->SetLocalRotation(
        engine::Slerp(_transform->localRotation(), engine::Euler(0, _horizontalJoystickAngle, 0), t));
  }
  ClampYaw();
}

void Player::ClampYaw() {
  engine::Vec3 euler = _transform->localEulerAngles();
  // The limits are symmetric around zero, so the angle must be signed first: 350 is -10 and
  // passes, whereas unsigned it would be cut to 50. A yaw of 300 reads as -60 and becomes -50.
  const float y = SignedYaw(euler.y);
  const float clamped = std::clamp(y, -maxHorizontalAngle, maxHorizontalAngle);
  if (clamped == y) return;
  euler.y = clamped;
  _transform->SetLocalEulerAngles(euler);
}

// The joystick mode is left as it is; with its goal angle at 0, Update goes on steering straight
// ahead.
void Player::Reset() {
  _horizontalAngle = 0;
  _horizontalJoystickAngle = 0;
  Utils::ResetTween(_transform);
  _transform->SetLocalRotation(engine::kIdentity);
  // The object in hand and those thrown into the level go back for later throws.
  _pool.GiveBackAllBut(nullptr);
  _currentProjectile.Reset();
  engine::Routines::Stop(_shootIntervalRoutine);
  // Cleared before the new object is taken, so that if none can be had, a tap doesn't throw.
  _canShoot = false;
  SpawnProjectile();
}

void RegisterPlayer() {
  engine::RegisterComponent<Player>("Player");
}
