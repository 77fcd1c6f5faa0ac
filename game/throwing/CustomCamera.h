#pragma once
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

/// Owns the game's main camera: keeps the rig (this component's node) at a fixed offset from the
/// player, smoothed over frames, returns the camera to its base pose on the game's reset, and offers
/// small effects (rotation shake, field-of-view change, clear and fog colours). A scene singleton.
class CustomCamera : public engine::Component {
 public:
  /// The game's main camera. When the scene names none, the first camera of the scene is taken, so
  /// the camera can sit under the thrower's node and turn with it while the rig lives elsewhere.
  engine::Ref<engine::Camera> mainCam;
  float speed = 8;  ///< follow rate: fraction of the remaining distance per second

  /// The claimed camera; before one woke, the first `CustomCamera` of the scene is claimed and returned.
  static CustomCamera* instance();

  void Reflect(engine::Reflector& r) override;
  void Awake() override;
  void Start() override;
  /// The follow step, after all per-frame work.
  void LateUpdate() override;
  void OnDestroy() override;

  /// Shakes the camera node's rotation for `pDuration` s, `pStrength` degrees per axis, `pVibrato`
  /// oscillations, `pLoop` times (-1: endless); it ends back at the base rotation.
  void Shake(float pDuration, float pStrength, int pVibrato, bool pFadeOut, int pLoop);
  /// Tweens the field of view to `pFov` degrees over `pDuration` s with an overshooting ease-out.
  void ChangeFOV(float pFov, float pDuration);
  void ResetFOV();
  void ChangeBackgroundColor(const engine::Color& pColor);
  void ChangeFogColor(const engine::Color& pColor);
  /// Takes the current pose as the new base pose and offset to the player.
  void UpdateCam();
  /// Back to the base pose (the game's reset); the field of view stays.
  void Reset();

  /// The main camera's field of view in degrees (60 without a camera).
  float fieldOfView() const;
  engine::Camera* camera() const;
  engine::Vec3 basePosition() const { return _basePos; }
  engine::Quat baseRotation() const { return _baseRot; }

 private:
  engine::Node* _transform = nullptr;
  engine::Node* CamNode() const;
  /// Finds the camera when none is named and takes the base pose once one is known.
  void CaptureBase();
  bool _baseCaptured = false;
  engine::Vec3 _basePos{0};
  engine::Quat _baseRot{1, 0, 0, 0};
  float _baseFov = 60;
  engine::Ref<engine::SceneObject> _target;
  engine::Vec3 _offset{0};
};

/// Registers `CustomCamera` under its type name.
void RegisterCustomCamera();
