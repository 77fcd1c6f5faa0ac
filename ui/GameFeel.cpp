/*
 * Turns events of play into short effects and keeps two of them, the coin flights and the
 * hit-stop, running from frame to frame. Awake loads the config that the later steps read and
 * builds the dust emitter; Start subscribes to the cues and builds the coin pool. The handlers set
 * things off, and Update then moves the coins and gives the global time scale back. Two sentinels
 * carry state between them: a coin's t below 0 means resting, and _stopUntil at -1 means no stop.
 */
#include "ui/GameFeel.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/FeelCues.h"
#include "game/flow/GameManager.h"
#include "game/flow/Utils.h"
#include "game/throwing/CustomCamera.h"
#include "toolkit/AudioManager.h"
#include "ui/UIManager.h"

namespace {
constexpr const char* kEmissionColor = "_EmissionColor";
// A coin's flight bows upwards by this share of its length.
constexpr float kCoinArc = 0.25f;
}  // namespace

void GameFeel::Reflect(engine::Reflector& r) {
  r.Field("configName", configName);
}

void GameFeel::Awake() {
  _config = GameFeelConfig::Load();
  // With dust off, _dust stays empty and OnPropHit then does nothing.
  if (!_config.dust.on) return;
  engine::SceneObject* holder = object().world().CreateObject("ImpactDust", &node());
  holder->SetLayer(object().layer());
  auto* ps = holder->AddComponent<engine::ParticleSystem>();
  const GameFeelConfig::Dust& d = _config.dust;
  ps->playOnAwake = false;
  ps->looping = false;
  ps->maxParticles = d.maxParticles;
  ps->startLifetime = d.lifetime;
  ps->startSpeed = d.speed;
  ps->startSize = d.size;
  ps->startColor = d.color;
  ps->startColor2 = d.color2;
  ps->gravityModifier = d.gravity;
  ps->drag = 2.5f;
  ps->simulationSpace = engine::ParticleSystem::Space::World;
  ps->shape = engine::EmitShape::Sphere;
  ps->shapeRadius = 0.06f;
  ps->sizeOverLifetime = {{0, 0.6f}, {0.25f, 1.2f}, {1, 1.8f}};
  ps->colorOverLifetime = {
      {0, engine::Color{1, 1, 1, 1}}, {0.6f, engine::Color{1, 1, 1, 0.6f}}, {1, engine::Color{1, 1, 1, 0}}};
  ps->Play();  // applies the fields (the pool is sized here), then rests until the first puff
  ps->Stop();
  _dust = ps;
}

void GameFeel::Start() {
  // The game manager's cues (none without one: nothing to answer).
  flow::FeelCues* found = flow::FeelCues::CurrentOrNull();
  // Without the cues the whole set-up ends here: no button or level sounds, no coin pool and no
  // music either.
  if (!found) return;
  flow::FeelCues& cues = *found;
  engine::Listen(cues.onPropHit, *this,
                 [this](const engine::Vec3& pAt, float pShare) { OnPropHit(pAt, pShare); });
  engine::Listen(cues.onBlast, *this,
                 [this](const engine::Vec3& pCentre, float pDamage, float) { OnBlast(pCentre, pDamage); });
  engine::Listen(cues.onCharacterDown, *this,
                 [this](engine::SceneObject& pCharacter, bool) { OnCharacterDown(pCharacter); });
  engine::Listen(cues.onCoinsEarned, *this, [this](int32_t pAmount) { OnCoinsEarned(pAmount); });
  engine::Listen(cues.onCoinsSpent, *this, [this](int32_t) {
    if (_config.sounds.coins) PlaySound("Coin");
  });
  if (engine::UiSystem* ui = engine::UiSystem::CurrentOrNull()) {
    engine::Listen(ui->onButtonClick, *this, [this] {
      if (_config.sounds.buttons) PlaySound("Ui_Click");
    });
  }
  if (GameManager* gm = GameManager::instance()) {
    engine::Listen(gm->onLevelComplete, *this, [this] {
      if (_config.sounds.levelWon) PlaySound("Level_Complete");
    });
  }
  if (_config.coinBurst.on) MakeCoinPool();
  if (_config.music.on) PlaySound("Music");
}

// Scales the full strength by damage and by nearness, each held to 0..1. With the defaults, damage
// 5 at 9.5 metres gives 0.5 for size and (16 - 9.5) / 13 = 0.5 for nearness, so 2.5 * 0.5 * 0.5 =
// 0.625 degrees.
float GameFeel::ShakeStrength(const GameFeelConfig::Shake& pShake, float pDamage, float pDistance) {
  if (!pShake.on) return 0;
  const float size = std::clamp(pDamage / pShake.fullDamage, 0.0f, 1.0f);
  const float span = pShake.farDistance - pShake.nearDistance;
  // Equal near and far distances would divide by zero; the blast then counts as near at any
  // distance.
  const float near = span > 0 ? std::clamp((pShake.farDistance - pDistance) / span, 0.0f, 1.0f) : 1.0f;
  return pShake.strength * size * near;
}

int GameFeel::DustCount(const GameFeelConfig::Dust& pDust, float pShare) {
  if (!pDust.on) return 0;
  // The fraction is cut off and the cap comes last: with the defaults a share of 0.25 gives 8 + 10
  // = 18 particles, while 0.5 gives 8 + 20 = 28, held to 24.
  const float extra = static_cast<float>(pDust.countPerShare) * std::clamp(pShare, 0.0f, 1.0f);
  return std::min(pDust.count + static_cast<int>(extra), pDust.maxCount);
}

void GameFeel::OnPropHit(const engine::Vec3& pAt, float pShare) {
  if (engine::ParticleSystem* ps = _dust.Get()) ps->EmitAt(DustCount(_config.dust, pShare), pAt);
}

void GameFeel::OnBlast(const engine::Vec3& pCentre, float pDamage) {
  CustomCamera* camera = CustomCamera::instance();
  if (!camera) return;
  const engine::Camera* cam = camera->mainCam.Get();
  // With no camera to measure from, the distance counts as 0 and the blast shakes at its strongest
  // for its damage.
  const float distance = cam ? glm::distance(cam->node().position(), pCentre) : 0.0f;
  const float strength = ShakeStrength(_config.shake, pDamage, distance);
  // A faint shake reads as a wobble of the whole room: below a tenth of a degree nothing moves.
  if (strength < 0.1f) return;
  camera->Shake(_config.shake.duration, strength, _config.shake.vibrato, true, 1);
}

int64_t GameFeel::HitStopUntil(const GameFeelConfig::HitStop& pStop, int64_t pNow, int64_t pUntil) {
  if (!pStop.on || pStop.frames <= 0) return pUntil;
  // Taking the later end makes overlapping stops extend, not add up: 4 frames asked for at frame
  // 100 end at 104, and a second knockdown at 102 moves the end to 106.
  return std::max(pUntil, pNow + pStop.frames);
}

void GameFeel::StartHitStop() {
  const auto now = static_cast<int64_t>(engine::Time::Current().frameCount);
  const int64_t until = HitStopUntil(_config.hitStop, now, _stopUntil);
  // Nothing changes when the stop is off or when a second character falls in the same frame.
  if (until == _stopUntil) return;
  // The scale is saved only on entry. Saved again during a running stop, it would be the stop's
  // own scale, and EndHitStop would leave the world frozen or slowed.
  if (_stopUntil < 0) _scaleBefore = engine::Time::Current().timeScale;
  _stopUntil = until;
  // The frames after this one run at the stop's scale: this frame's physics steps were counted already.
  engine::Time::Current().timeScale = _config.hitStop.timeScale;
}

void GameFeel::EndHitStop() {
  // A call with no stop under way must leave the time scale alone, since _scaleBefore may be out
  // of date by then.
  if (_stopUntil < 0) return;
  _stopUntil = -1;
  engine::Time::Current().timeScale = _scaleBefore;
}

void GameFeel::OnDisable() {
  EndHitStop();
}

void GameFeel::OnCharacterDown(engine::SceneObject& pCharacter) {
  StartHitStop();
  if (!_config.knockdown.on) return;
  auto* mr = pCharacter.GetComponentInChildren<engine::SkinnedMeshRenderer>();
  // The character made its own material copy, emission on, when it put its look on.
  if (!mr || !mr->HasOwnMaterial(0)) return;
  engine::Material* material = &mr->material(0);
  // The flash reads its starting colour from the material, so an earlier flash has to be settled
  // first; started midway, the new one would swing back to a half-lit colour and stay there.
  Utils::ResetTween(material);
  engine::Tweens::Current()
      .To(
          {material, *mr}, [material] { return material->GetColor(kEmissionColor); },
          [material](const engine::Color& c) { material->SetColor(kEmissionColor, c); },
          _config.knockdown.flashColor, _config.knockdown.flashSeconds)
      .SetEase(engine::Ease::Linear)
      .SetLoops(2, engine::LoopType::Yoyo)
      .SetUnscaled();  // it flashes while the hit-stop holds the world still
}

void GameFeel::MakeCoinPool() {
  UIManager* ui = UIManager::instance();
  engine::Canvas* canvas = ui ? ui->mainCanvas.Get() : nullptr;
  // Leaving here keeps _coins empty, which OnCoinsEarned takes as no burst; its sound still plays.
  if (!canvas) return;
  engine::World& world = object().world();
  engine::SceneObject* layer = world.CreateObject("CoinBurst", &canvas->node());
  layer->SetLayer(canvas->object().layer());
  auto* fill = layer->AddComponent<engine::RectNode>();
  // The layer stretches over the whole canvas and the coins anchor to its zero corner, so their
  // anchoredPosition can take canvas coordinates directly.
  fill->anchorMin = {0, 0};
  fill->anchorMax = {1, 1};
  fill->sizeDelta = {0, 0};
  _coins.resize(static_cast<size_t>(_config.coinBurst.count));
  for (Coin& c : _coins) {
    engine::SceneObject* o = world.CreateObject("Coin", &layer->node());
    o->SetLayer(layer->layer());
    auto* rect = o->AddComponent<engine::RectNode>();
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->sizeDelta = engine::Vec2(_config.coinBurst.size);
    auto* image = o->AddComponent<engine::UiImage>();
    image->picture = "coin";
    image->raycastTarget = false;
    o->SetActive(false);
    c.object = o;
    c.rect = rect;
  }
}

const engine::ParticleSystem* GameFeel::dust() const {
  return _dust.Get();
}

int GameFeel::coinsInFlight() const {
  // Coins still waiting out their delay count too, since their t is already 0.
  return static_cast<int>(
      std::count_if(_coins.begin(), _coins.end(), [](const Coin& c) { return c.t >= 0; }));
}

void GameFeel::OnCoinsEarned(int32_t pAmount) {
  if (pAmount <= 0) return;
  if (_config.sounds.coins) PlaySound("Coins_Collect");
  UIManager* ui = UIManager::instance();
  const engine::Text* counter = ui ? ui->hud().coinTxt.Get() : nullptr;
  const engine::Canvas* canvas = ui ? ui->mainCanvas.Get() : nullptr;
  if (_coins.empty() || !counter || !canvas) return;
  engine::Vec2 from = canvas->size() * 0.5f;
  if (const engine::Text* gained = ui->endOfLevel().gainedCoinTxt.Get();
      gained && gained->object().activeInHierarchy()) {
    if (const auto* r = gained->object().GetComponent<engine::RectNode>()) from = r->CanvasRect().center();
  }
  const auto* counterRect = counter->object().GetComponent<engine::RectNode>();
  const engine::Vec2 to = counterRect ? counterRect->CanvasRect().center() : canvas->size();
  // Spread the coins round the start in a fixed pattern (no draw on the game's random source).
  const float spread = _config.coinBurst.spread;
  // Each payment launches the whole pool, whatever the amount; coins still flying from an earlier
  // one are pulled back and start again.
  for (size_t i = 0; i < _coins.size(); ++i) {
    Coin& c = _coins[i];
    const float a = static_cast<float>(i) * 2.39996f;  // the golden angle: evenly scattered
    // The square root spreads the coins evenly over the disc instead of crowding its middle: of 12
    // coins with spread 140, the first sits about 29 units out and the last about 137.
    const float r = spread * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(_coins.size()));
    c.from = from + engine::Vec2(std::cos(a), std::sin(a)) * r;
    c.to = to;
    c.delay = _config.coinBurst.stagger * static_cast<float>(i);
    c.t = 0;
    if (engine::SceneObject* o = c.object.Get()) o->SetActive(false);
  }
}

void GameFeel::Update() {
  // Counted in frames because scaled time may stand still during the stop; the coins below use
  // unscaled time for the same reason.
  if (_stopUntil >= 0 && static_cast<int64_t>(engine::Time::Current().frameCount) >= _stopUntil) EndHitStop();
  const float dt = engine::Time::Current().unscaledDeltaTime;
  const float flight = _config.coinBurst.seconds;
  for (Coin& c : _coins) {
    if (c.t < 0) continue;
    engine::SceneObject* o = c.object.Get();
    engine::RectNode* rect = c.rect.Get();
    if (!o || !rect) {
      c.t = -1;
      continue;
    }
    if (c.delay > 0) {
      c.delay -= dt;
      continue;
    }
    c.t += dt / flight;
    if (c.t >= 1) {
      c.t = -1;
      o->SetActive(false);
      continue;
    }
    if (!o->activeSelf()) o->SetActive(true);
    const float e = 1 - (1 - c.t) * (1 - c.t);  // out-quad: quick off, easing into the counter
    const engine::Vec2 line = c.to - c.from;
    // The offset is at right angles to the line, zero at both ends and largest at e = 0.5: a line
    // of (400, 0) is bowed by (0, 100) there.
    const engine::Vec2 bow = engine::Vec2(-line.y, line.x) * (kCoinArc * 4 * e * (1 - e));
    rect->anchoredPosition = c.from + line * e + bow;
    const float scale = 1.0f - 0.45f * e;
    o->node().SetLocalScale(engine::Vec3(scale, scale, 1));
  }
}

void GameFeel::PlaySound(const char* pId) const {
  if (auto* audio = BrellowTools::AudioManager::AudioManager::Instance()) audio->Play(pId);
}

void RegisterGameFeel() {
  engine::RegisterComponent<GameFeel>("GameFeel");
}
