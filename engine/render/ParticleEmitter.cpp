/*
 * Simulates particles in a fixed pool and evaluates the keyed curves over their lives. The live
 * particles fill the first alive_ entries: Spawn appends there, and Simulate closes the gap of a
 * dead one. Each step moves the existing particles before it emits, so new ones first age in the
 * next step. After settings are edited in place, SettingsChanged must run before the next step,
 * since it sorts the bursts and sizes the pool.
 */
#include "engine/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keys (0, 1) and (1, 0) give 0.75 at t = 0.25; beyond the ends the nearest key's value holds. Two
// keys at the same t make a step: exactly there the earlier one counts, just after it the later.
float LifeCurve::Evaluate(float t) const {
  if (keys.empty()) return 1.0f;
  if (t <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].x) {
      const float span = keys[i].x - keys[i - 1].x;
      return LerpUnclamped(keys[i - 1].y, keys[i].y, span > 0 ? (t - keys[i - 1].x) / span : 1.0f);
    }
  }
  return keys.back().y;
}

Color LifeGradient::Evaluate(float t) const {
  if (keys.empty()) return Color::White();
  if (t <= keys.front().t) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].t) {
      const float span = keys[i].t - keys[i - 1].t;
      return Color::Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].t) / span : 1.0f);
    }
  }
  return keys.back().color;
}

ParticleEmitter::ParticleEmitter(const ParticleSettings& settings, uint64_t seed) : random_(seed) {
  SetSettings(settings);
}

void ParticleEmitter::SetSettings(const ParticleSettings& settings) {
  settings_ = settings;
  SettingsChanged();
}

void ParticleEmitter::SettingsChanged() {
  const int capacity = std::max(1, settings_.maxParticles);
  // Simulate walks the bursts with one forward index, so an entry out of time order would hold
  // back those behind it.
  std::sort(settings_.bursts.begin(), settings_.bursts.end(),
            [](const auto& a, const auto& b) { return a.time < b.time; });
  if (static_cast<int>(pool_.size()) != capacity) {
    pool_.assign(static_cast<size_t>(capacity), Particle{});
    alive_ = 0;
  }
}

void ParticleEmitter::Play() {
  time_ = 0;
  rateAccumulator_ = 0;
  nextBurst_ = 0;
  playing_ = emitting_ = true;
}

void ParticleEmitter::Stop(bool clear) {
  playing_ = emitting_ = false;
  if (clear) Clear();
}

void ParticleEmitter::Clear() {
  alive_ = 0;
}

void ParticleEmitter::Spawn(const Mat4& world) {
  // A full pool returns before any random number is drawn, so dropped particles do not advance the
  // random stream.
  if (alive_ >= capacity()) return;
  const ParticleSettings& s = settings_;
  Particle& p = pool_[static_cast<size_t>(alive_++)];
  Vec3 dir{0, 1, 0};
  Vec3 offset{0};
  switch (s.shape) {
    case EmitShape::Sphere:
      dir = random_.OnUnitSphere();
      offset = dir * (s.shapeRadius * random_.Value());
      break;
    case EmitShape::Hemisphere:
      dir = random_.OnUnitSphere();
      dir.y = std::fabs(dir.y);
      offset = dir * (s.shapeRadius * random_.Value());
      break;
    case EmitShape::Cone: {
      const float angle = s.coneAngle * kDeg2Rad * std::sqrt(random_.Value());
      const float around = random_.Range(0.0f, 2 * kPi);
      dir = {std::sin(angle) * std::cos(around), std::cos(angle), std::sin(angle) * std::sin(around)};
      // The square root makes up for area growing with the radius: a random 0.25 gives half the
      // radius, which encloses a quarter of the disc.
      const float r = s.shapeRadius * std::sqrt(random_.Value());
      offset = {r * std::cos(around), 0, r * std::sin(around)};
      break;
    }
  }
  const float speed = random_.Range(s.startSpeed.x, s.startSpeed.y);
  if (s.worldSpace) {
    // With w = 1 the offset is also translated; with w = 0 the direction is not. Normalising then
    // removes the emitter's scale from the speed.
    p.position = Vec3(world * Vec4(offset, 1));
    p.velocity = SafeNormalize(Vec3(world * Vec4(dir, 0))) * speed;
  } else {
    p.position = offset;
    p.velocity = dir * speed;
  }
  p.age = 0;
  p.lifetime = std::max(1e-3f, random_.Range(s.startLifetime.x, s.startLifetime.y));
  p.startSize = random_.Range(s.startSize.x, s.startSize.y);
  p.startColor = Color::Lerp(s.startColor, s.startColor2, random_.Value());
}

void ParticleEmitter::Emit(int count, const Mat4& world) {
  for (int i = 0; i < count; ++i) Spawn(world);
}

void ParticleEmitter::Simulate(float dt, const Mat4& world) {
  if (dt < 0) dt = 0;
  const ParticleSettings& s = settings_;
  // Age and move; retire by swapping the last live particle in (order does not matter for soft quads).
  Vec3 gravity{0, -9.81f * s.gravity, 0};
  // Velocities are in emitter space here, so gravity is carried into it; particles of a tilted
  // emitter still fall towards the world's down.
  if (!s.worldSpace) gravity = Vec3(glm::inverse(world) * Vec4(gravity, 0));
  // A drag of 2 over 0.1 s keeps 0.8 of the velocity. The clamp makes a long step stop particles
  // instead of reversing them.
  const float keep = std::max(0.0f, 1.0f - s.drag * dt);
  for (int i = 0; i < alive_;) {
    Particle& p = pool_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The index stays put, because the particle moved into this entry has not been aged yet.
      p = pool_[static_cast<size_t>(--alive_)];
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    ++i;
  }
  if (emitting_) {
    const float before = time_;
    time_ += dt;
    float cycleEnd = s.duration;
    // One step may cross several cycles: looping with duration 1, going from 0.9 to 2.2 finishes
    // the current cycle, runs one whole cycle and ends 0.2 into the next, firing the bursts of
    // each.
    while (true) {
      const float until = std::min(time_, cycleEnd);
      while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= until) {
        Emit(s.bursts[nextBurst_].count, world);
        ++nextBurst_;
      }
      if (!s.looping || time_ < cycleEnd || s.duration <= 0) break;
      nextBurst_ = 0;
      // A new cycle: bursts are timed relative to the cycle's start.
      time_ -= s.duration;
      cycleEnd = s.duration;
    }
    // A one-shot counts only the time up to its end: with duration 1, a step from 0.9 to 1.1 emits
    // for 0.1 s.
    const float emitTime = s.looping ? dt : std::max(0.0f, std::min(time_, s.duration) - before);
    rateAccumulator_ += s.rateOverTime * emitTime;
    // The fraction carries over: 10 per second at 0.016 s adds 0.16 a step, so the seventh step
    // emits the first particle.
    const int n = static_cast<int>(rateAccumulator_);
    rateAccumulator_ -= static_cast<float>(n);
    Emit(n, world);
    if (!s.looping && time_ >= s.duration) emitting_ = false;
  }
  if (!emitting_ && alive_ == 0) playing_ = false;
}

}  // namespace engine
