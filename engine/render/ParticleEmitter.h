#pragma once
// CPU particle simulation: a fixed pool sized once, so playing never allocates.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

/// A value at points of a particle's life (t 0..1), linear between keys; an empty curve reads as 1.
struct LifeCurve {
  std::vector<Vec2> keys;  ///< (t, value), sorted by t
  float Evaluate(float t) const;
};

/// A colour at points of a particle's life, linear between keys; an empty gradient reads as white.
struct LifeGradient {
  struct Key {
    float t;
    Color color;
  };
  std::vector<Key> keys;  ///< sorted by t
  Color Evaluate(float t) const;
};

enum class EmitShape { Sphere, Hemisphere, Cone };

struct ParticleSettings {
  float duration = 1.0f;  ///< seconds of one emission cycle
  bool looping = false;
  Vec2 startLifetime{1, 1};  ///< random in [x, y]
  Vec2 startSpeed{2, 4};
  Vec2 startSize{0.1f, 0.2f};
  Color startColor = Color::White();
  Color startColor2 = Color::White();  ///< each particle starts at a random mix of the two
  float gravity = 0.0f;                ///< multiplier of 9.81 m/s² downwards
  float drag = 0.0f;                   ///< fraction of speed lost per second
  float rateOverTime = 0.0f;           ///< particles per second while emitting
  struct Burst {
    float time = 0;
    int count = 10;
  };
  std::vector<Burst> bursts;
  int maxParticles = 200;  ///< the pool size; emission beyond it is dropped
  bool worldSpace = true;  ///< false: particles move with the emitter
  EmitShape shape = EmitShape::Sphere;
  float shapeRadius = 0.1f;
  float coneAngle = 25.0f;  ///< degrees from the emitter's +y
  LifeCurve sizeOverLife;
  LifeGradient colorOverLife;  ///< multiplies the start colour
};

struct Particle {
  Vec3 position{0};  ///< world space, or emitter space when not worldSpace
  Vec3 velocity{0};
  float age = 0;
  float lifetime = 1;
  float startSize = 0.1f;
  Color startColor = Color::White();
  float Life01() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

/// One emitter. `Simulate` once per frame; drawing reads `particles()`.
class ParticleEmitter {
 public:
  explicit ParticleEmitter(const ParticleSettings& settings = {}, uint64_t seed = 1);
  /// An emitter without room for particles until its settings are applied (SettingsChanged): what a
  /// component holds before it wakes and knows its own (so a template's copy allocates no pool).
  struct Unsized {};
  explicit ParticleEmitter(Unsized) {}

  /// Replaces the settings; resizes the pool (clears live particles) when maxParticles changes.
  void SetSettings(const ParticleSettings& settings);
  /// The settings to change in place (their lists keep their storage); SettingsChanged() after.
  ParticleSettings& EditSettings() { return settings_; }
  /// Applies settings changed through EditSettings(), as SetSettings does. Allocates only when the
  /// particle capacity changes.
  void SettingsChanged();
  const ParticleSettings& settings() const { return settings_; }
  /// Starts the emitter's own random stream again from `seed`.
  void Seed(uint64_t seed) { random_.Seed(seed); }

  /// Starts (or restarts) an emission cycle at time 0. Live particles stay.
  void Play();
  /// Stops emitting; live particles finish their lives. With `clear` they vanish too.
  void Stop(bool clear = false);
  /// Removes every live particle; emission state is unchanged.
  void Clear();
  /// True from Play until Stop, or until a non-looping cycle ended and its last particle died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }

  /// Advances by `dt` seconds: emits, moves, ages and retires particles. `emitterWorld` places new
  /// particles (and all of them when not worldSpace). O(live particles). Never allocates.
  void Simulate(float dt, const Mat4& emitterWorld);
  /// Emits `count` particles at once (bounded by the pool), as a burst does.
  void Emit(int count, const Mat4& emitterWorld);

  /// The live particles, packed at the front of the pool.
  const Particle* particles() const { return pool_.data(); }
  int aliveCount() const { return alive_; }
  int capacity() const { return static_cast<int>(pool_.size()); }
  float time() const { return time_; }

 private:
  void Spawn(const Mat4& emitterWorld);

  ParticleSettings settings_;
  std::vector<Particle> pool_;
  int alive_ = 0;
  float time_ = 0;
  float rateAccumulator_ = 0;
  size_t nextBurst_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  Random random_;
};

}  // namespace engine
