#pragma once
// The game's feel director: it answers the moments of play (flow::Cues, the game manager's level
// won, every button click) with what its config asks for: a puff of dust where a prop is hit, the
// camera shaking at a blast (stronger the closer and the bigger), a flash and a hit-stop (the world
// still for a few frames, counted in frames) on a character knocked down, click, coin and level-won sounds,
// coins flying to the counter when they are paid, and the looping music. Everything it shows comes from pools
// made when it wakes: answering a cue in play never allocates. It adds effects only; no rule of play reads
// what it does (the hit-stop delays play by its frames, and changes nothing else).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "ui/GameFeelConfig.h"

namespace engine {
class ParticleSystem;
class RectNode;
class SceneObject;
}  // namespace engine

class GameFeel : public engine::Component {
 public:
  /// The config asset it reads when it wakes ("GameFeel" under config/).
  std::string configName = "GameFeel";

  void Reflect(engine::Reflector& r) override;
  /// Reads the config, makes the dust system (its pool sized by the config).
  void Awake() override;
  /// Listens to the cues, the game manager and the clicks; makes the coin pool on the main canvas;
  /// starts the music.
  void Start() override;
  /// Moves the flying coins; ends the hit-stop at its last frame.
  void Update() override;
  /// Gives the time scale back when it goes during a hit-stop.
  void OnDisable() override;

  const GameFeelConfig& config() const { return _config; }
  /// The degrees a blast of `pDamage` at `pDistance` metres from the camera shakes it by.
  static float ShakeStrength(const GameFeelConfig::Shake& pShake, float pDamage, float pDistance);
  /// How many dust particles a hit that took `pShare` of the prop's strength throws up.
  static int DustCount(const GameFeelConfig::Dust& pDust, float pShare);
  /// The last frame of a hit-stop asked for at frame `pNow` while one runs to `pUntil` (-1: none runs):
  /// it lasts the config's frames from the next one on; stops that overlap end with the later one.
  /// `pUntil` when the stop is off.
  static int64_t HitStopUntil(const GameFeelConfig::HitStop& pStop, int64_t pNow, int64_t pUntil);
  /// Whether the world is stopped for a knockdown now (tests).
  bool hitStopped() const { return _stopUntil >= 0; }
  /// Coins now flying (tests).
  int coinsInFlight() const;
  const engine::ParticleSystem* dust() const;

 private:
  struct Coin {
    engine::Ref<engine::SceneObject> object;
    engine::Ref<engine::RectNode> rect;
    engine::Vec2 from{0}, to{0};
    float delay = 0, t = -1;  ///< t < 0: resting in the pool
  };
  void OnPropHit(const engine::Vec3& pAt, float pShare);
  void OnBlast(const engine::Vec3& pCentre, float pDamage);
  void OnCharacterDown(engine::SceneObject& pCharacter);
  void StartHitStop();
  void EndHitStop();
  void OnCoinsEarned(int32_t pAmount);
  void MakeCoinPool();
  void PlaySound(const char* pId) const;

  GameFeelConfig _config;
  engine::Ref<engine::ParticleSystem> _dust;
  std::vector<Coin> _coins;
  int64_t _stopUntil = -1;  ///< the last frame of the hit-stop under way (-1: none)
  float _scaleBefore = 1;   ///< the time scale it gives back
};

void RegisterGameFeel();
