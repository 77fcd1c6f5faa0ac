// Physics cost of the cases the game has, each through our layer (scene objects, bodies, node sync,
// contact dispatch) against the same bodies in bare Bullet, alternating in one run:
//   boxes      500 boxes and spheres falling into a walled room
//   sweeps     small fast bodies thrown at the room's thin walls with continuous detection
//   compounds  bodies of three boxes each (the props' shape) falling and tumbling
//   hulls      convex hulls (the pieces' shape) falling
//   kinematic  moving kinematic capsules (the characters' rigs) sweeping through falling spheres
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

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

// At kDt this is 500 x 0.02 = 10 simulated seconds a run. RunOurs and RunBare both loop over these
// constants, so the two sides always do the same number of equal steps.
constexpr int kSteps = 500;
constexpr float kDt = 0.02f;
constexpr int kRounds = 5;

// One body of a case: its shapes in its own frame, its pose and motion at the start.
struct Item {
  BodyDesc desc;
  // Applied to the dynamic items only, and only when it is not zero.
  Vec3 velocity{0};
};
// The order of items is part of the data: move takes an index into it, and both runners create
// their bodies in that order. move stays null in a case without kinematic items, since it is
// called for those alone.
struct Case {
  const char* name;
  std::vector<Item> items;
  // Kinematic bodies: the pose of item `i` at step `s`.
  std::function<void(size_t i, int s, Vec3& position, Quat& rotation)> move;
};

// The size is the full edge length, which is why AddRoom shifts its boxes by half a thickness.
ShapeDesc Box(const Vec3& size, const Vec3& center = Vec3(0)) {
  ShapeDesc s;
  s.type = ShapeType::Box;
  s.size = size;
  s.center = center;
  return s;
}
ShapeDesc Sphere(float radius) {
  ShapeDesc s;
  s.type = ShapeType::Sphere;
  s.radius = radius;
  return s;
}

// The room: a floor and four walls, 10 m square; `wall` thick.
void AddRoom(std::vector<Item>& items, float wall) {
  const Vec3 at[] = {{0, -wall / 2, 0},
                     {-5 - wall / 2, 3, 0},
                     {5 + wall / 2, 3, 0},
                     {0, 3, -5 - wall / 2},
                     {0, 3, 5 + wall / 2}};
  const Vec3 size[] = {{11, wall, 11}, {wall, 6, 11}, {wall, 6, 11}, {11, 6, wall}, {11, 6, wall}};
  for (int i = 0; i < 5; ++i) {
    Item it;
    it.desc.type = BodyType::Static;
    it.desc.position = at[i];
    it.desc.shapes = {Box(size[i])};
    items.push_back(it);
  }
}

// Lays items out in layers of 10 by 10, one metre apart and 1.2 m between layers, then jitters and
// turns them. Item 237 gets x = 7, z = 3, y = 2, so it starts near (2.5, 3.4, -1.5).
Item Falling(int i, Random& rng, ShapeDesc shape) {
  const int x = i % 10, z = (i / 10) % 10, y = i / 100;
  Item it;
  it.desc.position = Vec3(-4.5f + x, 1 + y * 1.2f, -4.5f + z) + 0.1f * rng.InsideUnitSphere();
  it.desc.rotation = Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), 0);
  it.desc.shapes = {std::move(shape)};
  return it;
}

std::vector<Case> MakeCases() {
  std::vector<Case> cases;
  Random rng(2024);
  {
    Case c{"physics: boxes and spheres", {}, nullptr};
    AddRoom(c.items, 0.5f);
    for (int i = 0; i < 500; ++i) {
      const float size = rng.Range(0.3f, 0.6f);
      c.items.push_back(Falling(i, rng, i % 2 ? Sphere(size * 0.5f) : Box(Vec3(size))));
    }
    cases.push_back(std::move(c));
  }
  {
    Case c{"physics: sweeps (fast small bodies)", {}, nullptr};
    AddRoom(c.items, 0.1f);
    for (int i = 0; i < 200; ++i) {
      Item it = Falling(i, rng, i % 2 ? Sphere(0.04f) : Box(Vec3(0.08f, 0.05f, 0.1f)));
      it.desc.mass = 0.2f;
      it.desc.collisionDetection = CollisionDetectionMode::ContinuousDynamic;
      it.velocity =
          25.0f * SafeNormalize(Vec3(rng.Range(-1.0f, 1.0f), rng.Range(-0.3f, 0.3f), rng.Range(-1.0f, 1.0f)));
      c.items.push_back(it);
    }
    cases.push_back(std::move(c));
  }
  {
    Case c{"physics: compounds", {}, nullptr};
    AddRoom(c.items, 0.5f);
    for (int i = 0; i < 250; ++i) {
      Item it = Falling(i, rng, Box(Vec3(0.5f, 0.06f, 0.5f), Vec3(0, 0.2f, 0)));
      it.desc.shapes.push_back(Box(Vec3(0.06f, 0.4f, 0.06f), Vec3(-0.2f, 0, -0.2f)));
      it.desc.shapes.push_back(Box(Vec3(0.06f, 0.4f, 0.06f), Vec3(0.2f, 0, 0.2f)));
      it.desc.mass = 3;
      c.items.push_back(it);
    }
    cases.push_back(std::move(c));
  }
  {
    Case c{"physics: hulls", {}, nullptr};
    AddRoom(c.items, 0.5f);
    for (int i = 0; i < 300; ++i) {
      ShapeDesc hull;
      hull.type = ShapeType::ConvexHull;
      for (int p = 0; p < 12; ++p)
        hull.points.push_back(0.25f * rng.InsideUnitSphere() + Vec3(0, 0, p % 2 ? 0.1f : -0.1f));
      Item it = Falling(i, rng, hull);
      it.desc.mass = 0.5f;
      c.items.push_back(it);
    }
    cases.push_back(std::move(c));
  }
  {
    Case c{"physics: kinematic", {}, nullptr};
    AddRoom(c.items, 0.5f);
    for (int i = 0; i < 40; ++i) {
      ShapeDesc capsule;
      capsule.type = ShapeType::Capsule;
      capsule.radius = 0.15f;
      capsule.height = 0.9f;
      Item it;
      it.desc.type = BodyType::Kinematic;
      it.desc.shapes = {capsule};
      c.items.push_back(it);
    }
    for (int i = 0; i < 300; ++i) {
      c.items.push_back(Falling(i, rng, Sphere(0.15f)));
      c.items.back().desc.position.y += 2.5f;  // above the rigs
    }
    // Eight rigs of five limbs each, swinging in circles, like characters in their idle loops; the
    // second half of the run they stand still (an idle rig).
    c.move = [](size_t i, int s, Vec3& position, Quat& rotation) {
      const size_t rigIndex = i / 5;  // whole rigs
      const float rig = float(rigIndex), limb = float(i % 5);
      const float t = float(std::min(s, kSteps / 2)) * kDt;
      const Vec3 centre(-3.5f + rig, 0.6f + 0.3f * limb, 0);
      position = centre + Vec3(0.4f * std::cos(t * 2 + limb), 0, 0.4f * std::sin(t * 2 + limb));
      rotation = Euler(30 * std::sin(t * 3 + limb), t * 60, 0);
    };
    cases.push_back(std::move(c));
  }
  return cases;
}

// The count is static, shared by all the instances and by successive runs; the benchmark clears it
// before each case.
struct Counter : Component {
  static inline int contacts = 0;
  void OnContact(const Contact&) override { ++contacts; }
};

template <typename T>
T* AddCollider(SceneObject& o) {
  return o.AddComponent<T>();
}

void AddShape(World& world, SceneObject& owner, const ShapeDesc& s, bool own) {
  SceneObject* o = &owner;
  if (!own) {
    o = world.CreateObject("Part");
    o->node().SetParent(&owner.node(), false);
    o->node().SetLocalPose(s.center, s.rotation);
  }
  switch (s.type) {
    case ShapeType::Box:
      AddCollider<BoxCollider>(*o)->SetSize(s.size);
      break;
    case ShapeType::Sphere:
      AddCollider<SphereCollider>(*o)->SetRadius(s.radius);
      break;
    case ShapeType::Capsule: {
      auto* c = AddCollider<CapsuleCollider>(*o);
      c->SetRadius(s.radius);
      c->SetHeight(s.height);
      c->SetDirection(s.direction);
      break;
    }
    case ShapeType::ConvexHull:
      AddCollider<MeshCollider>(*o)->SetPoints(s.points);
      break;
  }
}

double RunOurs(const Case& c, float& checksum) {
  EngineOptions options;
  options.physics = true;
  options.physicsSettings = PhysicsSettings{};
  EngineContext engine(options);
  World& world = engine.world();
  PhysicsSystem& physics = engine.physics();
  std::vector<SceneObject*> objects;
  std::vector<std::pair<size_t, SceneObject*>> kinematic;
  for (size_t i = 0; i < c.items.size(); ++i) {
    const Item& it = c.items[i];
    SceneObject* o = world.CreateObject("Body");
    o->node().SetPose(it.desc.position, it.desc.rotation);
    const bool own = it.desc.shapes.size() == 1 && it.desc.shapes[0].center == Vec3(0);
    for (const ShapeDesc& s : it.desc.shapes) AddShape(world, *o, s, own);
    if (it.desc.type == BodyType::Static) continue;
    auto* rb = o->AddComponent<RigidBody>();
    rb->SetMass(it.desc.mass);
    rb->SetCollisionDetectionMode(it.desc.collisionDetection);
    if (it.desc.type == BodyType::Kinematic) {
      rb->SetIsKinematic(true);
      kinematic.emplace_back(i, o);
    } else {
      o->AddComponent<Counter>();
      objects.push_back(o);
    }
  }
  physics.Flush();
  for (size_t i = 0, d = 0; i < c.items.size(); ++i) {
    if (c.items[i].desc.type != BodyType::Dynamic) continue;
    if (c.items[i].velocity != Vec3(0))
      objects[d]->GetComponent<RigidBody>()->SetVelocity(c.items[i].velocity);
    ++d;
  }
  Vec3 p;
  Quat q;
  const double seconds = bench::BestSeconds(1, [&] {
    for (int s = 0; s < kSteps; ++s) {
      for (auto& [i, o] : kinematic) {
        c.move(i, s, p, q);
        o->node().SetPose(p, q);
      }
      physics.SyncFromNodes();
      physics.Step(kDt);
      physics.AfterStep();
    }
  });
  checksum = 0;
  for (SceneObject* o : objects) checksum += o->node().position().y;
  return seconds;
}

// The counterpart of RunOurs: same items, order, velocities and step count. It calls move inside
// the timed part too, so the cost of computing poses falls on both sides.
double RunBare(const Case& c, float& checksum) {
  BulletBaseline bare{PhysicsSettings{}};
  std::vector<int> dynamic;
  std::vector<std::pair<size_t, int>> kinematic;
  for (size_t i = 0; i < c.items.size(); ++i) {
    const Item& it = c.items[i];
    const int id = bare.AddBody(it.desc);
    if (it.desc.type == BodyType::Kinematic) kinematic.emplace_back(i, id);
    if (it.desc.type != BodyType::Dynamic) continue;
    dynamic.push_back(id);
    if (it.velocity != Vec3(0)) bare.SetVelocity(id, it.velocity, Vec3(0));
  }
  Vec3 p;
  Quat q;
  const double seconds = bench::BestSeconds(1, [&] {
    for (int s = 0; s < kSteps; ++s) {
      for (auto& [i, id] : kinematic) {
        c.move(i, s, p, q);
        bare.MoveKinematic(id, p, q);
      }
      bare.Step(kDt);
    }
  });
  checksum = 0;
  for (int id : dynamic) checksum += bare.Position(id).y;
  return seconds;
}

}  // namespace

RUMPUS_BENCH(physics, "the game's physics cases, our layer vs bare Bullet, 500 steps each") {
  for (const Case& c : MakeCases()) {
    double ours = 1e30, bare = 1e30;
    float oursSum = 0, bareSum = 0;
    Counter::contacts = 0;
    // Alternate the two a few times and keep each one's best run, so both see the same machine load.
    for (int round = 0; round < kRounds; ++round) {
      ours = std::min(ours, RunOurs(c, oursSum));
      bare = std::min(bare, RunBare(c, bareSum));
    }
    size_t dynamic = 0;
    for (const Item& it : c.items) dynamic += it.desc.type == BodyType::Dynamic;
    std::printf(
        "%s: %zu bodies x %d steps: ours %.1f ms, bare Bullet %.1f ms, ratio %.3f (goal <= 1.15); mean "
        "final height ours %.3f m, bare %.3f m, contact calls %d\n",
        c.name, c.items.size(), kSteps, ours * 1e3, bare * 1e3, ours / bare, oursSum / float(dynamic),
        bareSum / float(dynamic), Counter::contacts / kRounds);
    bench::AddRow({c.name, ours, bare, 1.15, -1});
  }
  return 0;
}

// Dense rooms: 500 and then 1,000 hull pieces (the broken props' shape, 0.15 to 0.4 m) dropped into
// a room of the game's size (10 m square) and left to settle, through our layer with settled bodies
// sleeping; then the cost of a step with the pile at rest. Settled pieces sleep, and a sleeping piece should
// cost the step next to nothing: the goal is 1,000 pieces at rest under 1.5 times the cost of 500.
namespace {

Case DenseRoom(int pieces) {
  Random rng(77);
  Case c{"dense", {}, nullptr};
  AddRoom(c.items, 0.5f);
  for (int i = 0; i < pieces; ++i) {
    ShapeDesc hull;
    hull.type = ShapeType::ConvexHull;
    // A shard: a block with its corners knocked about, as the generators cut the props.
    const Vec3 half = 0.5f * Vec3(rng.Range(0.15f, 0.4f), rng.Range(0.08f, 0.25f), rng.Range(0.15f, 0.4f));
    for (int p = 0; p < 8; ++p) {
      const Vec3 corner(p & 1 ? half.x : -half.x, p & 2 ? half.y : -half.y, p & 4 ? half.z : -half.z);
      hull.points.push_back(corner * rng.Range(0.7f, 1.0f));
    }
    Item it = Falling(i, rng, hull);
    const int layer = i / 100;  // ten layers of a hundred
    it.desc.position.y = 0.4f + 0.45f * float(layer);
    it.desc.mass = 0.4f;
    it.desc.angularDamping = 0.2f;  // the pieces' angular drag
    c.items.push_back(it);
  }
  return c;
}

struct Resting {
  double stepSeconds = 0;
  double bareSeconds = 0;  ///< the same settled pile in a bare Bullet world, asleep as ours
  size_t asleep = 0, dynamic = 0;
  int settleSteps = 0;
};

Resting RestingStep(const Case& c) {
  EngineOptions options;
  options.physics = true;
  options.physicsSettings = PhysicsSettings{};
  options.physicsSettings->sleepSettled = true;
  EngineContext engine(options);
  World& world = engine.world();
  PhysicsSystem& physics = engine.physics();
  std::vector<SceneObject*> pieces;
  for (const Item& it : c.items) {
    SceneObject* o = world.CreateObject("Body");
    o->node().SetPose(it.desc.position, it.desc.rotation);
    AddShape(world, *o, it.desc.shapes[0], true);
    if (it.desc.type == BodyType::Static) continue;
    auto* rb = o->AddComponent<RigidBody>();
    rb->SetMass(it.desc.mass);
    rb->SetAngularDrag(it.desc.angularDamping);
    pieces.push_back(o);
  }
  physics.Flush();
  auto step = [&] {
    physics.SyncFromNodes();
    physics.Step(kDt);
    physics.AfterStep();
  };
  Resting r;
  r.dynamic = pieces.size();
  auto asleep = [&] {
    size_t n = 0;
    for (SceneObject* o : pieces) n += o->GetComponent<RigidBody>()->IsSleeping();
    return n;
  };
  // Up to a minute of game time for the pile to settle.
  for (; r.settleSteps < 3000; ++r.settleSteps) {
    step();
    if (r.settleSteps % 50 == 0 && asleep() == pieces.size()) break;
  }
  r.asleep = asleep();
  // The pile as it lies, in a bare world with the same settings: what Bullet itself costs at rest.
  const PhysicsWorld& ours = physics.world();
  BulletBaseline bare(ours.settings());
  for (BodyId id : ours.Bodies()) bare.AddBody(ours.Describe(id), ours.IsSleeping(id));
  const int rounds = std::getenv("RUMPUS_DENSE_REST") ? 200 : 5;
  auto per100 = [](const std::function<void()>& fn) {
    return bench::BestSeconds(1,
                              [&] {
                                for (int s = 0; s < 100; ++s) fn();
                              }) /
           100;
  };
  r.stepSeconds = r.bareSeconds = 1e9;
  for (int round = 0; round < rounds; ++round) {  // alternating, so both see the same machine
    r.stepSeconds = std::min(r.stepSeconds, per100(step));
    r.bareSeconds = std::min(r.bareSeconds, per100([&] { bare.Step(kDt); }));
  }
  return r;
}

}  // namespace

RUMPUS_BENCH(dense, "500 and 1,000 hull pieces settled in a 10 m room: the cost of a step at rest") {
  const Resting half = RestingStep(DenseRoom(500));
  const Resting full = RestingStep(DenseRoom(1000));
  for (const Resting* r : {&half, &full})
    std::printf(
        "dense: %zu pieces settled in %d steps, %zu asleep; a step at rest %.3f ms (bare Bullet %.3f ms)\n",
        r->dynamic, r->settleSteps, r->asleep, r->stepSeconds * 1e3, r->bareSeconds * 1e3);
  std::printf("dense: 1,000 pieces at rest cost %.2f times 500 (goal < 1.5); in bare Bullet %.2f times\n",
              full.stepSeconds / half.stepSeconds, full.bareSeconds / half.bareSeconds);
  bench::AddRow({"dense: 1000 vs 500 pieces at rest", full.stepSeconds, half.stepSeconds, 1.5, -1});
  bench::AddRow({"dense: the same piles in bare Bullet", full.bareSeconds, half.bareSeconds, 0, -1});
  return 0;
}
