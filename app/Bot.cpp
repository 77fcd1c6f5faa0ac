#include "app/Bot.h"

#include <cmath>
#include <limits>

#include "app/Registry.h"
#include "engine/app/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/targets/Breakable.h"
#include "game/throwing/Player.h"

using namespace engine;

namespace {
constexpr int kEndScreenFrames = 150;   // 2.5 s on the end-of-level screen before going on
constexpr int kGiveUpThrows = 30;       // throws at one prop before aiming at others
constexpr int kFramesBetweenThrows = 2;  // pointer up, then a frame of rest
uint64_t Key(const Object& o) { return (uint64_t(o.handle().index) << 32) | o.handle().generation; }
}  // namespace

void Bot::Press(Vec2 screen) {
  Input::CurrentOrNull()->InjectDown(screen);
  held_ = screen;
}

void Bot::Release() {
  Input::CurrentOrNull()->InjectUp(held_);
  releaseIn_ = -1;
}

void Bot::Tick() {
  Input* input = Input::CurrentOrNull();
  GameManager* gm = GameManager::instance();
  if (!input || !gm || !gm->startedUp()) return;
  const int state = static_cast<int>(gm->state);
  if (state != lastState_) {
    if (gm->state == GameState::LevelComplete) ++completed_;
    if (gm->state == GameState::Title && completed_ >= levels_) done_ = true;
    lastState_ = state;
    stateFrames_ = 0;
  }
  ++stateFrames_;
  if (done_) return;

  // A drag in progress moves once a frame, then lets go.
  if (dragFrames_ > 0) {
    --dragFrames_;
    const Vec2 p = dragFrames_ == 0 ? dragTo_ : held_ + (dragTo_ - held_) * 0.5f;
    input->InjectMove(p);
    held_ = p;
    if (dragFrames_ == 0) releaseIn_ = 1;
    return;
  }
  if (releaseIn_ > 0 && --releaseIn_ == 0) {
    Release();
    waitFrames_ = waitAfterRelease_;
    return;
  }
  if (releaseIn_ > 0) return;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  const Vec2 screen = input->screenSize();
  switch (gm->state) {
    case GameState::Title:
      if (stateFrames_ > 10) {
        // A tap in the middle of the play area starts the level.
        Press({screen.x * 0.5f, screen.y * 0.45f});
        releaseIn_ = 1;
        waitAfterRelease_ = 20;
      }
      break;
    case GameState::InGame:
      if (!AimAndShoot()) Turn();
      break;
    case GameState::LevelComplete:
    case GameState::Gameover:
      if (stateFrames_ == kEndScreenFrames) gm->Reset();
      break;
    default:
      break;
  }
}

bool Bot::AimAndShoot() {
  Player* player = Player::instance();
  LevelManager* lm = LevelManager::instance();
  Camera* cam = Camera::main();
  if (!player || !lm || !cam || !lm->loadedLevel()) return true;
  if (!player->canShoot()) return true;  // the shoot interval runs: wait
  const Vec2 screen = Input::CurrentOrNull()->screenSize();
  const Vec2 centre = screen * Vec2(0.5f, 0.5f);
  Breakable* best = nullptr;
  Vec2 bestPoint{0};
  float bestDist = std::numeric_limits<float>::max();
  for (const auto& ref : lm->loadedLevel()->props()) {
    Breakable* b = ref.Get();
    if (!b || b->broke() || !b->isInLevel || !b->object().activeInHierarchy()) continue;
    if (throwsAt_[Key(*b)] >= kGiveUpThrows) continue;
    const Vec3 p = cam->WorldToScreenPoint(ObjectCentre(b->object()));
    if (p.z <= 0 || p.x < screen.x * 0.06f || p.x > screen.x * 0.94f || p.y < screen.y * 0.12f ||
        p.y > screen.y * 0.88f) {
      continue;
    }
    // The weakest prop in view first (it breaks soonest), the nearest to the centre among equals.
    const float d = b->hp() * 1000.0f + glm::distance(Vec2(p.x, p.y), centre);
    if (d < bestDist) {
      bestDist = d;
      best = b;
      bestPoint = {p.x, p.y};
    }
  }
  if (!best) return false;
  ++throwsAt_[Key(*best)];
  {
    RaycastHit hit;
    const bool any = Physics::Raycast(cam->ScreenPointToRay(bestPoint), 100.0f, player->targetLayerMask.Value(), hit);
    engine::Trace::Line("bot")
        .Str("aim", best->object().name())
        .Str("hits", any && hit.collider ? hit.collider->object().Path() : "")
        .Emit();
  }
  Press(bestPoint);
  releaseIn_ = 1;
  waitAfterRelease_ = kFramesBetweenThrows;
  return true;
}

void Bot::Turn() {
  Player* player = Player::instance();
  LevelManager* lm = LevelManager::instance();
  if (!player || !lm || !lm->loadedLevel()) return;
  // Turn towards the nearest intact prop by yaw; when every prop was given up on, forgive them.
  const Vec3 from = player->node().position();
  float bestYaw = 0, bestAbs = std::numeric_limits<float>::max();
  bool any = false;
  for (const auto& ref : lm->loadedLevel()->props()) {
    Breakable* b = ref.Get();
    if (!b || b->broke() || !b->isInLevel) continue;
    if (throwsAt_[Key(*b)] >= kGiveUpThrows) continue;
    const Vec3 d = ObjectCentre(b->object()) - from;
    const float yaw = std::atan2(d.x, d.z) * kRad2Deg;
    const float rel = WrapAngle180(yaw - player->yaw());
    if (std::fabs(rel) < bestAbs) {
      bestAbs = std::fabs(rel);
      bestYaw = rel;
      any = true;
    }
  }
  if (!any) {
    throwsAt_.clear();
    return;
  }
  // A drag to the right turns left: the drag moves the room under the finger.
  const Vec2 screen = Input::CurrentOrNull()->screenSize();
  const float dx = std::clamp(-bestYaw / Player::kSwipeDegrees, -0.3f, 0.3f);
  const Vec2 start{screen.x * 0.5f, screen.y * 0.45f};
  Press(start);
  dragTo_ = start + Vec2(dx * screen.x, 0);
  dragFrames_ = 2;
  waitAfterRelease_ = 35;  // let the turn tween finish before aiming again
}
