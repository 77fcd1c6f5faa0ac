// Physics cost: 500 dynamic boxes and spheres falling into a walled room for 600 steps, through our
// layer (scene objects, bodies, node sync, contact dispatch) against the same bodies in bare Bullet.
#include <cstdio>

#include "bench/Bench.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Random.h"
#include "engine/physics/BulletBaseline.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr int kBodies = 500;
constexpr int kSteps = 600;
constexpr float kDt = 0.02f;

struct Spec {
  bool sphere;
  Vec3 position;
  Quat rotation;
  float size;
};

std::vector<Spec> MakeSpecs() {
  Random rng(2024);
  std::vector<Spec> specs;
  for (int i = 0; i < kBodies; ++i) {
    const int x = i % 10, z = (i / 10) % 10, y = i / 100;
    specs.push_back(Spec{i % 2 == 1, Vec3(-4.5f + x, 1 + y * 1.2f, -4.5f + z) + 0.1f * rng.InsideUnitSphere(),
                         Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), 0), rng.Range(0.3f, 0.6f)});
  }
  return specs;
}

// The room: a floor and four walls, 10 m square.
struct Slab {
  Vec3 position, size;
};
const Slab kRoom[] = {{{0, -0.25f, 0}, {11, 0.5f, 11}},
                      {{-5.25f, 3, 0}, {0.5f, 6, 11}},
                      {{5.25f, 3, 0}, {0.5f, 6, 11}},
                      {{0, 3, -5.25f}, {11, 6, 0.5f}},
                      {{0, 3, 5.25f}, {11, 6, 0.5f}}};

struct Counter : Component {
  static inline int contacts = 0;
  void OnContact(const Contact&) override { ++contacts; }
};

double RunOurs(const std::vector<Spec>& specs, float& checksum) {
  Counter::contacts = 0;
  EngineOptions options;
  options.physics = true;
  options.physicsSettings = PhysicsSettings{};
  EngineContext engine(options);
  World& world = engine.world();
  PhysicsSystem& physics = engine.physics();
  for (const Slab& s : kRoom) {
    SceneObject* o = world.CreateObject("Wall");
    o->node().SetPosition(s.position);
    o->AddComponent<BoxCollider>()->SetSize(s.size);
  }
  std::vector<SceneObject*> objects;
  for (const Spec& s : specs) {
    SceneObject* o = world.CreateObject(s.sphere ? "Ball" : "Crate");
    o->node().SetPose(s.position, s.rotation);
    if (s.sphere)
      o->AddComponent<SphereCollider>()->SetRadius(s.size * 0.5f);
    else
      o->AddComponent<BoxCollider>()->SetSize(Vec3(s.size));
    o->AddComponent<RigidBody>();
    o->AddComponent<Counter>();
    objects.push_back(o);
  }
  physics.Flush();
  const double seconds = bench::BestSeconds(1, [&] {
    for (int i = 0; i < kSteps; ++i) {
      physics.SyncFromNodes();
      physics.Step(kDt);
      physics.AfterStep();
    }
  });
  checksum = 0;
  for (SceneObject* o : objects) checksum += o->node().position().y;
  return seconds;
}

double RunRaw(const std::vector<Spec>& specs, float& checksum) {
  BulletBaseline raw{PhysicsSettings{}};
  for (const Slab& s : kRoom) raw.AddBox(s.position, kIdentity, s.size, 0);
  std::vector<int> ids;
  for (const Spec& s : specs)
    ids.push_back(s.sphere ? raw.AddSphere(s.position, s.size * 0.5f, 1) : raw.AddBox(s.position, s.rotation, Vec3(s.size), 1));
  const double seconds = bench::BestSeconds(1, [&] {
    for (int i = 0; i < kSteps; ++i) raw.Step(kDt);
  });
  checksum = 0;
  for (int id : ids) checksum += raw.Position(id).y;
  return seconds;
}

}  // namespace

int RunPhysicsBench() {
  const std::vector<Spec> specs = MakeSpecs();
  double ours = 1e30, raw = 1e30;
  float oursSum = 0, rawSum = 0;
  // Alternate the two a few times and keep each one's best run, so both see the same machine load.
  for (int round = 0; round < 3; ++round) {
    ours = std::min(ours, RunOurs(specs, oursSum));
    raw = std::min(raw, RunRaw(specs, rawSum));
  }
  std::printf("physics: %d bodies x %d steps: ours %.1f ms, bare Bullet %.1f ms, ratio %.3f (goal <= 1.15)\n",
              kBodies, kSteps, ours * 1e3, raw * 1e3, ours / raw);
  std::printf("physics: mean final height ours %.3f m, bare %.3f m, contact handler calls per run %d\n", oursSum / kBodies,
              rawSum / kBodies, Counter::contacts);
  return 0;
}

RUMPUS_BENCH(physics, "500 bodies into a walled room, 600 steps: our layer vs bare Bullet") {
  return RunPhysicsBench();
}
