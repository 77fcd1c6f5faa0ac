#pragma once
// A particle effect at its node: the fields describe the emission, the pooled ParticleEmitter runs
// it (simulated every frame in scaled time, after the frame's updates) and the renderer draws its
// particles as camera-facing soft quads. Field changes take effect at the next Play().
#include <vector>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Component, public Drawable {
 public:
  bool InUiLayer() const override;
  enum class Space { Local, World };
  struct BurstField {
    float time = 0;
    int32_t count = 10;
    void Reflect(Reflector& r);
  };
  struct ColorKey {
    float t = 0;
    Color color = Color::White();
    void Reflect(Reflector& r);
  };

  float duration = 1.0f;
  bool looping = false;
  bool playOnAwake = true;
  Vec2 startLifetime{0.6f, 1.0f};
  Vec2 startSpeed{2, 4};
  Vec2 startSize{0.08f, 0.16f};
  Color startColor = Color::White();
  Color startColor2 = Color::White();
  float gravityModifier = 0.0f;
  float drag = 0.0f;
  float rateOverTime = 0.0f;
  std::vector<BurstField> bursts;
  int32_t maxParticles = 100;
  Space simulationSpace = Space::World;
  EmitShape shape = EmitShape::Sphere;
  float shapeRadius = 0.1f;
  float coneAngle = 25.0f;
  std::vector<Vec2> sizeOverLifetime;       ///< (t, multiplier) keys
  std::vector<ColorKey> colorOverLifetime;  ///< multiplies the start colour

  void Reflect(Reflector& r) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { DetachFromRenderer(); }
  void LateUpdate() override;
  void Collect(DrawQueue& queue) override;

  /// Starts a new emission cycle (applying the current fields). Pool storage is kept.
  void Play();
  /// Emits `pCount` particles at once at the world point `pAt` (bounded by the pool), whether or not
  /// a cycle is playing: one pooled system serves puffs anywhere. Never allocates.
  void EmitAt(int pCount, const Vec3& pAt);
  /// Stops emitting; live particles finish unless `clear`.
  void Stop(bool clear = false);
  void Clear() { emitter_.Clear(); }
  bool isPlaying() const { return emitter_.isPlaying(); }
  int particleCount() const { return emitter_.aliveCount(); }
  const ParticleEmitter& emitter() const { return emitter_; }

 private:
  void FillSettings(ParticleSettings& s) const;
  ParticleEmitter emitter_{ParticleEmitter::Unsized{}};
  bool awoken_ = false;
};

}  // namespace engine
