/*
 * Steps a ParticleEmitter by hand and checks how particles are born, age and die. Play only starts
 * the emitter; particles appear and move in Simulate, which takes the time step and the emitter's
 * transform. All particles live in a pool sized by maxParticles, which must never grow or move
 * while playing.
 */
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

ParticleSettings Burst(int count, int maxParticles) {
  ParticleSettings s;
  s.duration = 1;
  s.looping = false;
  s.startLifetime = {0.5f, 0.5f};
  // One burst at time 0, so all the particles come out in the first Simulate and expire together.
  s.bursts = {{0, count}};
  s.maxParticles = maxParticles;
  return s;
}

TEST(ParticleEmitter, BurstThenDiesAndStopsPlaying) {
  ParticleEmitter e(Burst(30, 100));
  EXPECT_FALSE(e.isPlaying());
  e.Play();
  e.Simulate(0.01f, Mat4{1});
  EXPECT_EQ(e.aliveCount(), 30);
  EXPECT_TRUE(e.isPlaying());
  for (int i = 0; i < 30; ++i) e.Simulate(0.02f, Mat4{1});  // 0.61 s: past the lifetime
  EXPECT_EQ(e.aliveCount(), 0);
  for (int i = 0; i < 30; ++i) e.Simulate(0.02f, Mat4{1});  // past the duration
  EXPECT_FALSE(e.isPlaying());
}

TEST(ParticleEmitter, PoolIsFixedWhilePlaying) {
  ParticleSettings s = Burst(500, 64);  // asks for more than the pool holds
  s.looping = true;
  // Together with the burst this asks for far more than 64 particles, so the pool stays full and
  // emission has to be cut off at its capacity.
  s.rateOverTime = 1000;
  ParticleEmitter e(s);
  const Particle* pool = e.particles();
  e.Play();
  for (int i = 0; i < 200; ++i) {
    e.Simulate(1.0f / 60, Mat4{1});
    ASSERT_LE(e.aliveCount(), 64);
  }
  EXPECT_EQ(e.capacity(), 64);
  EXPECT_EQ(e.particles(), pool);  // same storage: nothing was reallocated
  EXPECT_EQ(e.aliveCount(), 64);
}

TEST(ParticleEmitter, RateGravityAndStop) {
  ParticleSettings s;
  s.looping = true;
  s.rateOverTime = 50;
  s.startLifetime = {10, 10};
  // No starting speed and no spawn radius leave gravity as the only cause of motion.
  s.startSpeed = {0, 0};
  s.gravity = 1;
  s.shapeRadius = 0;
  ParticleEmitter e(s);
  e.Play();
  for (int i = 0; i < 50; ++i) e.Simulate(0.02f, Mat4{1});  // one second
  EXPECT_NEAR(e.aliveCount(), 50, 1);
  EXPECT_LT(e.particles()[0].velocity.y, -9.0f);  // the oldest fell for about a second
  e.Stop();
  e.Simulate(0.5f, Mat4{1});
  EXPECT_NEAR(e.aliveCount(), 50, 1);  // stopping keeps live particles
  EXPECT_TRUE(!e.isEmitting());
  e.Clear();
  EXPECT_EQ(e.aliveCount(), 0);
  e.Simulate(0.02f, Mat4{1});
  EXPECT_FALSE(e.isPlaying());
}

TEST(ParticleEmitter, LocalSpaceFollowsEmitterWorldSpaceDoesNot) {
  for (bool world : {true, false}) {
    ParticleSettings s = Burst(5, 10);
    s.worldSpace = world;
    s.startSpeed = {0, 0};
    s.shapeRadius = 0;
    ParticleEmitter e(s);
    e.Play();
    e.Simulate(0.01f, TRS({5, 0, 0}, kIdentity, Vec3{1}));
    const Vec3 p = e.particles()[0].position;
    EXPECT_NEAR(p.x, world ? 5.0f : 0.0f, 1e-5f);  // local particles are stored relative to the emitter
  }
}

TEST(ParticleEmitter, CurvesInterpolate) {
  LifeCurve c{{{0, 1}, {0.5f, 2}, {1, 0}}};
  // Halfway between the keys at 0 and 0.5, so halfway between 1 and 2. Past the last key the curve
  // holds its last value, and a curve with no keys gives 1.
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 1.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 1.0f);
  EXPECT_FLOAT_EQ(c.Evaluate(2.0f), 0.0f);
  EXPECT_FLOAT_EQ(LifeCurve{}.Evaluate(0.3f), 1.0f);
  LifeGradient g{{{0, Color::White()}, {1, Color{1, 1, 1, 0}}}};
  EXPECT_FLOAT_EQ(g.Evaluate(0.5f).a, 0.5f);
}

}  // namespace
}  // namespace engine
