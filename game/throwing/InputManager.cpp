/*
 * Feeds pointer and joystick events to the player. A press stores the pointer's viewport x; each
 * drag step turns the player by the change since the stored value and stores the new one; a
 * release throws only if no drag step came before it. Joystick taps and drags skip that path and
 * hand the stick's horizontal value straight to the player.
 */
#include "game/throwing/InputManager.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"
#include "engine/ui/Joystick.h"
#include "game/flow/GamePort.h"
#include "game/flow/SceneSingleton.h"
#include "game/flow/Screens.h"
#include "game/throwing/CustomCamera.h"
#include "game/throwing/Player.h"

namespace {
engine::Ref<InputManager> gInstance;
}

InputManager* InputManager::instance() {
  return gInstance.Get();
}

void InputManager::Reflect(engine::Reflector& r) {
  r.Field("joystick", joystick);
}

void InputManager::Awake() {
  Subscribe();
  InitSingleton(*this, gInstance);
}

void InputManager::Start() {
  Subscribe();
}

// Runs at wake and again at start. The two stored subscription fields keep a source found the
// first time from being listened to twice, which would run each handler twice per event.
void InputManager::Subscribe() {
  if (!joystick) {
    if (engine::World* world = engine::World::CurrentOrNull())
      joystick = world->FindFirst<engine::Joystick>();
  }
  if (engine::Joystick* stick = joystick.Get(); stick && !_subscribedJoystick) {
    engine::Listen(stick->onTap, *this, [this] { OnJoystickTap(); });
    engine::Listen(stick->onDrag, *this, [this] { OnJoystickDrag(); });
    engine::Listen(stick->onRelease, *this, [this] { OnJoystickRelease(); });
    _subscribedJoystick = stick;
  }
  if (flow::GamePort* game = flow::GamePort::CurrentOrNull(); game && !_onReset) {
    _onReset = &game->ResetEvent();
    engine::Listen(*_onReset, *this, [this] { Reset(); });
  }
}

void InputManager::OnDestroy() {
  ReleaseSingleton(*this, gInstance);
}

float InputManager::PointerViewportX() const {
  const engine::Input* input = engine::Input::CurrentOrNull();
  if (!input) return 0;
  const CustomCamera* rig = CustomCamera::instance();
  if (const engine::Camera* cam = rig ? rig->camera() : nullptr) {
    return cam->ScreenToViewportPoint(engine::Vec3(input->position(), 0)).x;
  }
  return input->viewportPosition().x;
}

void InputManager::OnTap() {
  _horizontalTapPosition = PointerViewportX();
}

void InputManager::OnDrag() {
  _dragging = true;
  // Only the step since the last event counts: from 0.50 to 0.52 passes -0.02, which the player
  // scales by 750 to a 15 degree turn left.
  const float x = PointerViewportX();
  // The room follows the finger: moving it right turns the player left.
  if (Player* player = Player::instance()) player->SetRotation(-(x - _horizontalTapPosition));
  _horizontalTapPosition = PointerViewportX();
  if (Screens* ui = Screens::CurrentOrNull(); ui && ui->tuto()) ui->TutoSwipeDone();
}

void InputManager::OnRelease() {
  // A press that moved is never a tap, however small the movement.
  if (_dragging) {
    // Cleared here so that the next press can count as a tap again.
    _dragging = false;
    return;
  }
  flow::GamePort* game = flow::GamePort::CurrentOrNull();
  if (!game) return;
  if (game->CurrentState() == GameState::Title) game->Play();
  // The state is read again after Play, so a tap on the title screen also throws if play has begun
  // by then.
  if (game->CurrentState() == GameState::InGame) {
    if (Player* player = Player::instance()) player->Shoot();
    if (Screens* ui = Screens::CurrentOrNull(); ui && ui->tuto()) ui->TutoTapDone();
  }
}

void InputManager::OnJoystickTap() {
  const engine::Joystick* stick = joystick.Get();
  if (Player* player = Player::instance(); player && stick) player->SetJoystickRotation(stick->Horizontal());
}

void InputManager::OnJoystickDrag() {
  OnJoystickTap();
}

void InputManager::OnJoystickRelease() {}

void InputManager::Reset() {
  if (engine::Joystick* stick = joystick.Get()) stick->Reset();
}

void RegisterInputManager() {
  engine::RegisterComponent<InputManager>("InputManager");
}
