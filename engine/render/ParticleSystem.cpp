/*
 * Connects a component's editable fields to the emitter that runs the effect. The fields are only
 * a description: Play copies them into the emitter's settings, has them applied and restarts the
 * cycle. After that LateUpdate steps the emitter, and Collect queues it while particles live.
 * Awake makes the same copy and also seeds the emitter; Play and EmitAt call it themselves if it
 * has not run.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/scene/SceneObject.h"

#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/Reflect.h"

namespace engine {
namespace {
// Both lists follow the order of their enums, Space and EmitShape; keep them in step.
constexpr std::string_view kSpaceNames[] = {"Local", "World"};
constexpr std::string_view kShapeNames[] = {"Sphere", "Hemisphere", "Cone"};
// Shared by all systems and stepped before each seeding, so the order of waking decides which
// stream a system gets.
uint64_t g_seed = 0x9e3779b97f4a7c15ull;
}  // namespace

void ParticleSystem::BurstField::Reflect(Reflector& r) {
  r.Field("time", time);
  r.Field("count", count);
}

void ParticleSystem::ColorKey::Reflect(Reflector& r) {
  r.Field("t", t);
  r.Field("color", color);
}

void ParticleSystem::Reflect(Reflector& r) {
  r.Field("duration", duration);
  r.Field("looping", looping);
  r.Field("playOnAwake", playOnAwake);
  r.Field("startLifetime", startLifetime);
  r.Field("startSpeed", startSpeed);
  r.Field("startSize", startSize);
  r.Field("startColor", startColor);
  r.Field("startColor2", startColor2);
  r.Field("gravityModifier", gravityModifier);
  r.Field("drag", drag);
  r.Field("rateOverTime", rateOverTime);
  r.Field("bursts", bursts);
  r.Field("maxParticles", maxParticles);
  r.Enum("simulationSpace", simulationSpace, kSpaceNames);
  r.Enum("shape", shape, kShapeNames);
  r.Field("shapeRadius", shapeRadius);
  r.Field("coneAngle", coneAngle);
  r.Field("sizeOverLifetime", sizeOverLifetime);
  r.Field("colorOverLifetime", colorOverLifetime);
}

// Fills `s` in place, so its lists keep their storage (a replayed effect allocates nothing).
void ParticleSystem::FillSettings(ParticleSettings& s) const {
  s.duration = duration;
  s.looping = looping;
  s.startLifetime = startLifetime;
  s.startSpeed = startSpeed;
  s.startSize = startSize;
  s.startColor = startColor;
  s.startColor2 = startColor2;
  s.gravity = gravityModifier;
  s.drag = drag;
  s.rateOverTime = rateOverTime;
  s.bursts.clear();
  for (const BurstField& b : bursts) s.bursts.push_back({b.time, b.count});
  s.maxParticles = maxParticles;
  s.worldSpace = simulationSpace == Space::World;
  s.shape = shape;
  s.shapeRadius = shapeRadius;
  s.coneAngle = coneAngle;
  s.sizeOverLife.keys = sizeOverLifetime;
  s.colorOverLife.keys.clear();
  for (const ColorKey& k : colorOverLifetime) s.colorOverLife.keys.push_back({k.t, k.color});
}

void ParticleSystem::Awake() {
  // Each system draws from its own stream, seeded in creation order: effects never disturb the
  // shared random source the game's rules use, and a headless run still repeats exactly.
  // The emitter, untouched until now, takes its settings in place (their lists keep their storage).
  FillSettings(emitter_.EditSettings());
  emitter_.Seed(g_seed += 0x9e3779b97f4a7c15ull);
  // The emitter starts without a pool, and this call sizes it; anything emitted earlier would be
  // dropped.
  emitter_.SettingsChanged();
  awoken_ = true;
}

void ParticleSystem::OnEnable() {
  AttachToRenderer();
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  if (!awoken_) Awake();
  // Fields may have changed since they were last copied. Particles in flight survive this unless
  // maxParticles gives a different capacity.
  FillSettings(emitter_.EditSettings());
  emitter_.SettingsChanged();
  emitter_.Play();
}

void ParticleSystem::EmitAt(int pCount, const Vec3& pAt) {
  if (!awoken_) Awake();
  // The matrix holds only a translation, so the node's rotation and scale play no part: in world
  // space a cone opens straight up.
  emitter_.Emit(pCount, glm::translate(Mat4(1.0f), pAt));
}

void ParticleSystem::Stop(bool clear) {
  emitter_.Stop(clear);
}

void ParticleSystem::LateUpdate() {
  // The count is tested as well, because Stop ends isPlaying at once and EmitAt does not start it,
  // yet their particles must still move and die.
  if (emitter_.isPlaying() || emitter_.aliveCount() > 0)
    emitter_.Simulate(Time::Current().deltaTime, node().LocalToWorld());
}

void ParticleSystem::Collect(DrawQueue& queue) {
  // The item holds a pointer to the emitter, not a copy, so the emitter must outlive the use of
  // the queue.
  if (emitter_.aliveCount() > 0) queue.AddParticles({&emitter_, node().LocalToWorld()});
}

bool ParticleSystem::InUiLayer() const {
  return object().layer() == kUiLayer;
}

}  // namespace engine
