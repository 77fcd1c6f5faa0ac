#include "app/Bot.h"

#include <string_view>

#include "services/Advertisement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/Registry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/InputArea.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/CharacterManager.h"
#include "game/flow/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/targets/Breakable.h"
#include "game/throwing/Player.h"
#include "game/throwing/ProjectileManager.h"
#include "ui/CharacterShop.h"
#include "ui/ProjectileShop.h"
#include "ui/UIManager.h"

using namespace engine;

namespace {
constexpr int kReactFrames = 15;       // a control is looked at for 0.25 s before it is pressed
constexpr int kRestAfterControl = 10;  // frames of rest after pressing a control
// Throws at one prop that take less than a twentieth of its hit points off before aiming at others:
// a prop the throws do not reach (a shelf board or a fallen shard in the way) waits until the others
// are done.
constexpr int kGiveUpThrows = 6;
constexpr float kProgressShare = 0.05f;
constexpr int kFramesBetweenThrows = 2;
constexpr float kAimRaise =
    0.1f;  // a throw flies at the point this far above the aimed one  // pointer up, then a frame of rest
// Points tried on a prop's bounds, as fractions of the half size from the centre: the centre, the
// top middle, then the sides at mid height and near the top.
constexpr Vec3 kAimSamples[] = {{0, 0, 0},       {0, 0.8f, 0},    {0.5f, 0, 0},    {-0.5f, 0, 0},
                                {0, 0, 0.5f},    {0, 0, -0.5f},   {0.5f, 0.7f, 0}, {-0.5f, 0.7f, 0},
                                {0, 0.7f, 0.5f}, {0, 0.7f, -0.5f}};
/// A prop at its present share of hit points (in steps of kProgressShare): a throw that harms it
/// enough starts a new count. Throws at a prop hidden behind something count on their own, whatever
/// its hit points do (a shard resting on it wears them down without a throw reaching it).
uint64_t AimKey(const Breakable& b, bool hidden = false) {
  const float step = std::max(b.hitpoints * kProgressShare, 1e-3f);
  const auto share = hidden ? 0xffffffu : static_cast<uint64_t>(std::max(b.hp(), 0.0f) / step) & 0xfffffe;
  return (uint64_t(b.object().handle().index) << 40) ^ (uint64_t(b.object().handle().generation) << 24) ^
         share;
}

/// Whether the bot has given up on `b` for now: kGiveUpThrows throws that did not harm it enough.
bool GivenUp(const std::unordered_map<uint64_t, int>& throwsAt, const Breakable& b) {
  for (const uint64_t key : {AimKey(b), AimKey(b, true)}) {
    if (const auto it = throwsAt.find(key); it != throwsAt.end() && it->second >= kGiveUpThrows) return true;
  }
  return false;
}

/// The shown nodes directly under each live UI layer, bottom layer first, with the state of their
/// fade group when they have one: "UI/Main/HUD, UI/Main/LevelComplete (alpha 0.40, inert)".
std::string DescribeShown() {
  std::string out;
  std::vector<Canvas*> canvases;
  Canvas::SortedLive(canvases);
  for (const Canvas* c : canvases) {
    for (const Node* child : c->object().node().children()) {
      const SceneObject& o = child->object();
      if (!o.activeInHierarchy()) continue;
      if (!out.empty()) out += ", ";
      out += o.Path();
      if (const auto* g = o.GetComponent<FadeGroup>(); g && g->isActiveAndEnabled()) {
        char text[48];
        std::snprintf(text, sizeof text, " (alpha %.2f%s)", g->alpha, g->interactable ? "" : ", inert");
        out += text;
      }
    }
  }
  return out.empty() ? "nothing" : out;
}

/// What a press at `screen` lands on: the element's path, or "nothing".
std::string DescribeHit(Vec2 screen) {
  UiSystem* ui = UiSystem::CurrentOrNull();
  const UiHit hit = ui ? ui->HitTest(screen) : UiHit{};
  return hit.element ? hit.element->Path() : "nothing";
}
}  // namespace

void Bot::Press(Vec2 screen) {
  Input::CurrentOrNull()->InjectDown(screen);
  held_ = screen;
}

bool Bot::PressPlayArea(Vec2 screen) {
  if (UiSystem* ui = UiSystem::CurrentOrNull()) {
    const UiHit hit = ui->HitTest(screen);
    if (!hit.control || !dynamic_cast<InputArea*>(hit.control)) return false;
  }
  Press(screen);
  return true;
}

void Bot::Release() {
  Input::CurrentOrNull()->InjectUp(held_);
  releaseIn_ = -1;
}

bool Bot::LeaveScreens() {
  UiSystem* ui = UiSystem::CurrentOrNull();
  World* world = World::CurrentOrNull();
  if (!ui || !world) return false;
  int found = -1;
  Vec2 at{0};
  for (int i = 0; i < static_cast<int>(std::size(kBotExits)); ++i) {
    SceneObject* control = world->FindPath(kBotExits[i].control);
    if (!control) continue;
    if (std::string_view(kBotExits[i].control) == kClaimControl && !WantsClaim()) continue;
    if (const std::optional<Vec2> p = ui->TapPoint(*control)) {
      found = i;
      at = *p;
      break;
    }
  }
  if (found != exit_) {
    exit_ = found;
    exitFrames_ = 0;
  }
  // A control is pressed once while it stays pressable (the screen may take a moment to go away).
  if (found < 0 || found != pressedExit_) pressedExit_ = -1;
  if (found < 0 || found == pressedExit_ || ++exitFrames_ < kReactFrames) return false;
  pressedExit_ = found;
  Trace::Line("bot").Str("press", kBotExits[found].control).Emit();
  Press(at);
  releaseIn_ = 1;
  waitAfterRelease_ = kRestAfterControl;
  return true;
}

bool Bot::WantsClaim() const {
  // The multiplied coins on every fourth level (the second, the sixth...), through a rewarded video
  // watched to the end; the levels between leave room for the paced interstitials.
  const auto* ads = BrellowTools::NiloManager::Advertisement::Instance();
  return completed_ % 4 == 2 && ads && ads->IsRewardedVideoAvailable();
}

void Bot::GiveUp(int state) {
  const Vec2 screen = Input::CurrentOrNull()->screenSize();
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.0f", kStuckSeconds);
  Log::Error("bot: stuck in " + std::string(GameStateName(static_cast<GameState>(state))) + " for " +
             seconds + " s; shown: " + DescribeShown() + "; a tap on the play area lands on " +
             DescribeHit({screen.x * 0.5f, screen.y * 0.45f}));
  failed_ = true;
  done_ = true;
}

void Bot::Tick() {
  Input* input = Input::CurrentOrNull();
  GameManager* gm = GameManager::instance();
  if (!input || !gm || !gm->startedUp()) return;
  const int state = static_cast<int>(gm->state);
  if (state != lastState_) {
    if (gm->state == GameState::LevelComplete) ++completed_;
    shoppedThisTitle_ = false;
    if (gm->state == GameState::Title && completed_ >= levels_) done_ = true;
    lastState_ = state;
    stateFrames_ = 0;
    stateSeconds_ = 0;
  }
  ++stateFrames_;
  stateSeconds_ += Time::Current().unscaledDeltaTime;
  if (done_) return;
  if (stateSeconds_ >= kStuckSeconds) {
    GiveUp(state);
    return;
  }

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
  if (Shop()) return;
  if (LeaveScreens()) return;
  const Vec2 screen = input->screenSize();
  switch (gm->state) {
    case GameState::Title:
      if (stateFrames_ > 10 && PlanShopping()) break;
      // A tap in the middle of the play area starts the level.
      if (stateFrames_ > 10 && PressPlayArea({screen.x * 0.5f, screen.y * 0.45f})) {
        releaseIn_ = 1;
        waitAfterRelease_ = 20;
      }
      break;
    case GameState::InGame:
      if (!AimAndShoot()) Turn();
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
  const uint32_t mask = player->targetLayerMask.Value();
  auto onScreen = [&](const Vec3& p) {
    return p.z > 0 && p.x >= screen.x * 0.06f && p.x <= screen.x * 0.94f && p.y >= screen.y * 0.12f &&
           p.y <= screen.y * 0.88f;
  };
  const SceneObject* handObject = player->projectileContainer.Get();
  const bool haveHand = handObject != nullptr;
  const Vec3 hand = haveHand ? handObject->node().position() : Vec3(0);
  Breakable* best = nullptr;
  Vec2 bestPoint{0};
  int bestView = 2;
  float bestScore = std::numeric_limits<float>::max();
  for (const auto& ref : lm->loadedLevel()->props()) {
    Breakable* b = ref.Get();
    if (!b || b->broke() || !b->isInLevel || !b->object().activeInHierarchy()) continue;
    if (GivenUp(throwsAt_, *b)) continue;
    const Vec3 c = cam->WorldToScreenPoint(ObjectCentre(b->object()));
    if (!onScreen(c)) continue;
    // Aim where a ray meets the prop first: its centre may be in the air (between a table's legs)
    // or behind something. The throw leaves from the hand, below the camera, and flies at a point a
    // little above the aimed one, so a point is good only when that path meets the prop too: over a
    // flat plate it would fly on into whoever sits behind it. A prop in plain reach of a throw beats
    // one only seen, and that one beats one only a throw at its centre may reach.
    Vec2 point{c.x, c.y};
    int view = 2;  // 0: a throw meets it, 1: only seen, 2: neither
    const Bounds box = ObjectBounds(b->object());
    const Vec3 half = box.Size() * 0.5f;
    auto isProp = [&](const SceneObject* o) {
      return o && (o == &b->object() || o->node().IsChildOf(&b->object().node()));
    };
    for (const Vec3& f : kAimSamples) {
      const Vec3 p =
          cam->WorldToScreenPoint(box.Empty() ? ObjectCentre(b->object()) : box.Center() + half * f);
      if (!onScreen(p)) continue;
      RaycastHit hit;
      if (!Physics::Raycast(cam->ScreenPointToRay({p.x, p.y}), 100.0f, mask, hit) || !isProp(hit.object()))
        continue;
      if (view == 2) {
        point = {p.x, p.y};
        view = 1;
      }
      const Vec3 to = hit.point + Vec3(0, kAimRaise, 0) - hand;
      const float length = glm::length(to);
      RaycastHit path;
      if (haveHand && length > 1e-3f && Physics::Raycast(hand, to / length, length + 0.5f, mask, path) &&
          !isProp(path.object())) {
        continue;
      }
      point = {p.x, p.y};
      view = 0;
      break;
    }
    // The weakest prop first (it breaks soonest), the nearest to the centre among equals.
    const float score = view * 1e6f + b->hp() * 1000.0f + glm::distance(point, centre);
    if (score < bestScore) {
      bestScore = score;
      best = b;
      bestPoint = point;
      bestView = view;
    }
  }
  if (!best) return false;
  ++throwsAt_[AimKey(*best, bestView == 2)];
  // Something of the UI over the prop: the throw waits (and the prop is given up on in time).
  if (!PressPlayArea(bestPoint)) return true;
  {
    RaycastHit hit;
    const bool any = Physics::Raycast(cam->ScreenPointToRay(bestPoint), 100.0f, mask, hit);
    if (engine::Trace::enabled()) {
      engine::Trace::Line("bot")
          .Str("aim", best->object().name())
          .Str("hits", any && hit.collider ? hit.collider->object().Path() : "")
          .Emit();
    }
  }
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
    if (GivenUp(throwsAt_, *b)) continue;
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
  if (!PressPlayArea(start)) return;
  dragTo_ = start + Vec2(dx * screen.x, 0);
  dragFrames_ = 2;
  waitAfterRelease_ = 35;  // let the turn tween finish before aiming again
}

namespace {
constexpr const char* kObjectsShop = "UI/Main/Title/Safe/ObjectsShop";
constexpr const char* kLooksShop = "UI/Main/Title/Safe/LooksShop";
constexpr const char* kObjects = "UI/Shop/ProjectileShop/Safe/";
constexpr const char* kLooks = "UI/Shop/CharacterShop/Safe/";
constexpr int kShopGiveUpFrames = 120;  // a control that does not show within 2 s ends the visit

int32_t Coins() {
  const LevelManager* lm = LevelManager::instance();
  return lm ? lm->coins : 0;
}

/// Something the throwables' shop sells: a kind not owned, or an owned one below the top tier.
bool ProjectilesToBuy(const UIManager& ui) {
  for (const auto& ref : ui.projectileShop().cells()) {
    if (const UIProjectileBtn* c = ref.Get(); c && (c->locked || c->upgradeTier < 2)) return true;
  }
  return false;
}

bool LooksToBuy(const UIManager& ui) {
  for (const auto& ref : ui.characterShop().cells()) {
    if (const UICharacterBtn* c = ref.Get(); c && c->locked && !c->rewardedOnly) return true;
  }
  return false;
}

/// A cell of the page in view the visit should select: a locked one first, else an upgradable one.
const SceneObject* CellToSelect(const UIManager& ui) {
  UiSystem* sys = UiSystem::CurrentOrNull();
  if (!sys) return nullptr;
  const SceneObject* upgradable = nullptr;
  for (const auto& ref : ui.projectileShop().cells()) {
    const UIProjectileBtn* c = ref.Get();
    if (!c || !sys->TapPoint(c->object())) continue;
    if (c->locked) return &c->object();
    if (!upgradable && c->upgradeTier < 2) upgradable = &c->object();
  }
  return upgradable;
}
}  // namespace

bool Bot::PlanShopping() {
  if (shoppedThisTitle_) return false;
  const UIManager* ui = UIManager::instance();
  const ProjectileManager* pm = ProjectileManager::instance();
  const CharacterManager* cm = CharacterManager::instance();
  if (!ui) return false;
  shoppedThisTitle_ = true;
  if (pm && Coins() >= pm->price() && ProjectilesToBuy(*ui))
    shop_ = 1;
  else if (cm && Coins() >= cm->price() && LooksToBuy(*ui))
    shop_ = 2;
  else
    return false;
  shopStep_ = 0;
  shopFrames_ = 0;
  return Shop();
}

bool Bot::Shop() {
  if (shop_ == 0) return false;
  UiSystem* sys = UiSystem::CurrentOrNull();
  World* world = World::CurrentOrNull();
  UIManager* ui = UIManager::instance();
  if (!sys || !world || !ui) {
    shop_ = 0;
    return false;
  }
  const char* base = shop_ == 1 ? kObjects : kLooks;
  // The steps of a visit: open the shop, (select a cell,) press the coin button, close the shop. The
  // control's path is kept in a buffer of the bot's own, so a visit's frames allocate nothing.
  std::string& control = shopControl_;
  control.clear();
  const SceneObject* cell = nullptr;
  bool closing = false;
  if (shopStep_ == 0) {
    control.assign(shop_ == 1 ? kObjectsShop : kLooksShop);
  } else if (shop_ == 1 && shopStep_ == 1) {
    cell = CellToSelect(*ui);
  } else if (shopStep_ == (shop_ == 1 ? 2 : 1)) {
    // Presses wait for the action groups to be redrawn after a selection.
    if ((ui->projectileShop().btnsPending() || ui->characterShop().btnsPending())) return true;
    const ProjectileManager* pm = ProjectileManager::instance();
    const CharacterManager* cm = CharacterManager::instance();
    const int32_t price = shop_ == 1 ? (pm ? pm->price() : 0) : (cm ? cm->price() : 0);
    if (Coins() < price) {
      control.clear();
    } else if (shop_ == 2) {
      control.assign(base).append("UnlockRandom/Coins");
    } else {
      const UIProjectileBtn* selected = ui->projectileShop().selected();
      control.assign(base).append(selected && selected->locked ? "Unlock/Coins" : "Upgrade/Coins");
    }
  } else {
    control.assign(base).append("Top/Close");
    closing = true;
  }
  SceneObject* o = cell              ? const_cast<SceneObject*>(cell)
                   : control.empty() ? nullptr
                                     : world->FindPath(control);
  const std::optional<Vec2> at = o ? sys->TapPoint(*o) : std::nullopt;
  if (!at) {
    // Nothing to press on this step: go on to closing; a shop that never closes is left to the exits.
    if (++shopFrames_ > kShopGiveUpFrames || (!cell && control.empty() && !closing)) {
      if (closing)
        shop_ = 0;
      else
        shopStep_ = shop_ == 1 ? 3 : 2;
      shopFrames_ = 0;
    }
    return shop_ != 0;
  }
  if (++shopFrames_ < kReactFrames) return true;
  if (cell && Trace::enabled()) control = cell->Path();
  Trace::Line("bot").Str("press", control).Emit();
  Press(*at);
  releaseIn_ = 1;
  waitAfterRelease_ = kRestAfterControl;
  shopFrames_ = 0;
  if (closing)
    shop_ = 0;
  else
    ++shopStep_;
  return true;
}
