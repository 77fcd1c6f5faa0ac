#include "game/throwing/CustomCamera.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GamePort.h"
#include "game/flow/SceneSingleton.h"
#include "game/throwing/Player.h"

namespace {
engine::Ref<CustomCamera> gInstance;
constexpr float kShakeRandomness = 90;
constexpr float kResetFovSeconds = 0.75f;
}  // namespace

CustomCamera* CustomCamera::instance() {
  if (!gInstance.Get()) {
    // Other components may ask before the camera woke (wake order within a scene is not fixed).
    if (engine::World* world = engine::World::CurrentOrNull()) gInstance = world->FindFirst<CustomCamera>();
  }
  return gInstance.Get();
}

engine::Camera* CustomCamera::camera() const {
  return mainCam.Get();
}

void CustomCamera::Reflect(engine::Reflector& r) {
  r.Field("mainCam", mainCam);
  r.Field("speed", speed);
}

engine::Node* CustomCamera::CamNode() const {
  const engine::Camera* cam = mainCam.Get();
  return cam ? &cam->node() : nullptr;
}

float CustomCamera::fieldOfView() const {
  const engine::Camera* cam = mainCam.Get();
  return cam ? cam->fieldOfView : 60.0f;
}

void CustomCamera::Awake() {
  if (!InitSingleton(*this, gInstance)) return;
  _transform = &node();
  _basePos = _transform->position();
  CaptureBase();
}

void CustomCamera::CaptureBase() {
  if (_baseCaptured) return;
  if (!mainCam) {
    if (engine::World* world = engine::World::CurrentOrNull()) mainCam = world->FindFirst<engine::Camera>();
  }
  const engine::Node* cam = CamNode();
  if (!cam) return;
  _baseRot = cam->localRotation();
  _baseFov = fieldOfView();
  _baseCaptured = true;
}

void CustomCamera::Start() {
  // A camera that woke after the rig (elsewhere in the scene) is known by now.
  CaptureBase();
  if (flow::GamePort* game = flow::GamePort::CurrentOrNull())
    engine::Listen(game->ResetEvent(), *this, [this] { Reset(); });
  Player* player = Player::instance();
  _target = player ? &player->object() : nullptr;
  _offset = _target ? _transform->position() - _target->node().position() : engine::Vec3(0);
}

void CustomCamera::OnDestroy() {
  ReleaseSingleton(*this, gInstance);
}

void CustomCamera::LateUpdate() {
  const engine::SceneObject* target = _target.Get();
  if (!target) return;
  const float t = engine::Clamp01(engine::Time::Current().deltaTime * speed);
  const engine::Vec3 current = _transform->position();
  const engine::Vec3 remaining = target->node().position() + _offset - current;
  // Already in place (a rig carried by the player): leave the node alone, since going through the
  // parent's inverse would only add rounding noise to the view.
  if (remaining == engine::Vec3(0)) return;
  _transform->SetPosition(current + remaining * t);
}

void CustomCamera::Shake(float pDuration, float pStrength, int pVibrato, bool pFadeOut, int pLoop) {
  engine::Node* cam = CamNode();
  if (!cam) return;
  // Bound to the rig, which keeps the base pose; the camera itself is reached through its handle.
  engine::Tweens::Current()
      .ShakeRotation(
          {cam, *this}, [this] { return CamNode() ? CamNode()->localRotation() : _baseRot; },
          [this](const engine::Quat& q) {
            if (engine::Node* c = CamNode()) c->SetLocalRotation(q);
          },
          pDuration, engine::Vec3(pStrength), pVibrato, kShakeRandomness, pFadeOut)
      .SetLoops(pLoop)
      .OnComplete([this] {
        if (engine::Node* c = CamNode()) c->SetLocalRotation(_baseRot);
      });
}

void CustomCamera::ChangeFOV(float pFov, float pDuration) {
  engine::Camera* cam = mainCam.Get();
  if (!cam) return;
  engine::Tweens::Current()
      .To(
          {cam, *cam}, [cam] { return cam->fieldOfView; }, [cam](float v) { cam->fieldOfView = v; }, pFov,
          pDuration)
      .SetEase(engine::Ease::OutBack);
}

void CustomCamera::ResetFOV() {
  ChangeFOV(_baseFov, kResetFovSeconds);
}

void CustomCamera::ChangeBackgroundColor(const engine::Color& pColor) {
  if (engine::Camera* cam = mainCam.Get()) cam->backgroundColor = pColor;
}

void CustomCamera::ChangeFogColor(const engine::Color& pColor) {
  engine::RenderSettings::Current().fogColor = pColor;
}

void CustomCamera::UpdateCam() {
  _basePos = _transform->position();
  if (const engine::Node* cam = CamNode()) _baseRot = cam->localRotation();
  if (const engine::SceneObject* target = _target.Get()) _offset = _basePos - target->node().position();
}

void CustomCamera::Reset() {
  if (engine::Node* cam = CamNode()) {
    engine::Tweens& tweens = engine::Tweens::Current();
    tweens.Complete(cam, true);
    // An endless shake cannot be completed: stop it, the pose is set right below.
    tweens.Kill(cam);
    cam->SetLocalRotation(_baseRot);
  }
  _transform->SetPosition(_basePos);
}

void RegisterCustomCamera() {
  engine::RegisterComponent<CustomCamera>("CustomCamera");
}
