#pragma once
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Joystick;
}

/// Turns touches into the player's two actions. The play area (a full-screen layer of the screens)
/// reports press, drag and release: a drag turns the player by the horizontal distance moved, and a
/// release that did not end a drag is a tap, which starts play from the title screen and throws. The
/// steering joystick sets the player's yaw directly. A scene singleton.
class InputManager : public engine::Component {
 public:
  /// The steering joystick; when the scene names none, the first joystick of the scene (may be absent).
  engine::Ref<engine::Joystick> joystick;

  /// The scene's input router, or nullptr before it woke.
  static InputManager* instance();

  void Reflect(engine::Reflector& r) override;
  /// Subscribes to the joystick's events and the game's reset, then claims the singleton.
  void Awake() override;
  /// Subscribes to what was not there yet at wake (a game manager or joystick that woke later).
  void Start() override;
  void OnDestroy() override;

  /// Press on the play area: remembers where the pointer is.
  void OnTap();
  /// Each drag step on the play area: turns the player by the horizontal movement.
  void OnDrag();
  /// Release on the play area: a tap unless the press was a drag.
  void OnRelease();
  void OnJoystickTap();
  void OnJoystickDrag();
  void OnJoystickRelease();
  /// Puts the joystick back to the centre.
  void Reset();

  bool dragging() const { return _dragging; }

 private:
  /// The primary pointer's horizontal position in viewport units (0 left, 1 right).
  float PointerViewportX() const;
  void Subscribe();

  float _horizontalTapPosition = 0;
  bool _dragging = false;
  engine::GameEvent* _onReset = nullptr;
  engine::Ref<engine::Joystick> _subscribedJoystick;
};

/// Registers `InputManager` under its type name.
void RegisterInputManager();
