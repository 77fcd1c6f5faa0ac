// The whole game's frame against bare physics: the largest level with every prop broken into loose
// pieces, 600 frames through the game's frame loop (physics, contacts, props, managers, tweens,
// routines) against the same bodies stepped in a bare Bullet world, in one run; plus the heap
// allocations of the steady frames.
#include "app/Registry.h"
#include "bench/Bench.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BulletBaseline.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "game/characters/Character.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/targets/Breakable.h"

using namespace engine;

namespace {

// Copies every live collider of the scene into a bare world: dynamic bodies with their share of the
// body's mass, everything else static (kinematic props do not move until they break).
void Mirror(World& world, BulletBaseline& bare) {
  for (Collider* c : world.FindAll<Collider>()) {
    if (!c->isActiveAndEnabled() || c->isTrigger()) continue;
    const ShapeDesc s = c->Describe(c->node());
    RigidBody* rb = c->attachedRigidbody();
    float mass = 0;
    if (rb && !rb->isKinematic()) {
      std::vector<Collider*> siblings;
      rb->object().GetComponentsInChildren<Collider>(siblings);
      mass = rb->mass() / static_cast<float>(std::max<size_t>(1, siblings.size()));
    }
    const Vec3 p = c->node().TransformPoint(s.center / c->node().lossyScale());
    const Quat r = c->node().rotation() * s.rotation;
    if (s.type == ShapeType::Sphere) {
      bare.AddSphere(p, s.radius, mass);
    } else if (s.type == ShapeType::Box) {
      bare.AddBox(p, r, s.size, mass);
    } else {
      // Capsules and hulls as their bounding boxes.
      Vec3 size{s.radius * 2, s.height, s.radius * 2};
      if (s.type == ShapeType::ConvexHull && !s.points.empty()) {
        Vec3 lo = s.points[0], hi = s.points[0];
        for (const Vec3& q : s.points) {
          lo = glm::min(lo, q);
          hi = glm::max(hi, q);
        }
        size = hi - lo;
      }
      bare.AddBox(p, r, glm::max(size, Vec3(0.02f)), mass);
    }
  }
}

}  // namespace

RUMPUS_BENCH(frame, "the largest level fully broken: 600 whole-game frames vs the same bodies in bare Bullet") {
  Log::SetConsoleEnabled(false);
  RegisterAllComponents();
  MemoryStore store;
  EngineOptions options;
  options.physics = true;
  EngineContext engine(options);
  World& world = engine.world();
  PhysicsSystem& physics = engine.physics();
  FrameLoop& loop = engine.loop();
  if (!StartGame(store)) return 1;
  for (int i = 0; i < 5; ++i) loop.Frame(1.0 / 60.0);

  // The largest level by props.
  LevelManager* lm = LevelManager::instance();
  size_t best = 0;
  int bestIndex = 1;
  const int levelCount = static_cast<int>(lm->levelDesign().levels()->size());
  for (int i = 1; i <= levelCount; ++i) {
    lm->ChangeLevelDebug(i);
    for (int f = 0; f < 30; ++f) loop.Frame(1.0 / 60.0);
    if (lm->loadedLevel() && lm->loadedLevel()->props().size() > best) {
      best = lm->loadedLevel()->props().size();
      bestIndex = i;
    }
  }
  lm->ChangeLevelDebug(bestIndex);
  for (int f = 0; f < 30; ++f) loop.Frame(1.0 / 60.0);
  for (const auto& ref : lm->loadedLevel()->props()) {
    if (Breakable* b = ref.Get(); b && !b->broke()) b->Break();
  }
  // The people of the room are animated kinematic rigs the bare world has no counterpart for: the
  // comparison is about the room and its loose pieces.
  for (Character* c : world.FindAll<Character>()) c->object().SetActive(false);
  for (int f = 0; f < 120; ++f) loop.Frame(1.0 / 60.0);  // the pieces fly and land

  const int frames = 600;
  BulletBaseline bare(physics.world().settings());
  Mirror(world, bare);
  const size_t bodies = physics.world().BodyCount();
  const unsigned long long a0 = bench::Allocations();
  bench::TraceAllocations(true);
  const double ours = bench::BestSeconds(1, [&] {
    for (int f = 0; f < frames; ++f) loop.Frame(1.0 / 60.0);
  });
  bench::TraceAllocations(false);
  const unsigned long long allocs = bench::Allocations() - a0;
  // 600 frames of 1/60 s take 500 physics steps of 0.02 s.
  const int steps = frames * 5 / 6;
  const double raw = bench::BestSeconds(1, [&] {
    for (int s = 0; s < steps; ++s) bare.Step(Time::fixedDeltaTime);
  });
  std::printf("frame: level %d with %zu props broken, %zu bodies: game %.1f ms, bare Bullet %.1f ms, ratio %.2f "
              "(goal <= 1.25)\n",
              bestIndex, best, bodies, ours * 1e3, raw * 1e3, ours / raw);
  std::printf("frame: heap allocations in %d steady frames: %llu (%.2f per frame, goal 0)\n", frames, allocs,
              double(allocs) / frames);
  world.Clear();
  ShutdownGame();
  return 0;
}
