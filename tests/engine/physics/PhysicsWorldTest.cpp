/*
 * Runs small scenes through PhysicsWorld and compares poses, velocities, contacts and query
 * results with values worked out by hand. A test adds bodies, sets velocities, forces or kinematic
 * targets, steps the world by kDt and then reads the outcome back through body ids. Contacts are
 * read after each single step, because a later step brings its own list. Tests that loop over
 * cases mostly replace the world for each one, and the ids of the old world go with it. The
 * determinism test builds separate worlds and compares hashes of their results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// Seconds per step, so 50 steps make one simulated second and Steps(60) covers 1.2 s.
constexpr float kDt = 0.02f;

// The tolerance applies to each axis separately, not to the distance between the points. A NaN
// component fails, since no comparison with NaN holds.
void ExpectVecNear(const Vec3& a, const Vec3& b, float eps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Layers 1 "A" and 2 "B" do not collide; "Ghost" collides with nothing.
PhysicsSettings TestSettings() {
  return PhysicsSettings::FromJson(
      nlohmann::json::parse(
          R"({"layers": ["Default", "A", "B", "Ghost"], "ignore": [["A", "B"], ["Ghost", "*"]]})"),
      "test");
}

// The size is the full edge length, so a box of 0.4 resting on the floor has its middle at y =
// 0.2. The centre is an offset in the body's own frame, which lets one body carry several shapes.
ShapeDesc BoxShape(Vec3 size, Vec3 center = Vec3(0)) {
  ShapeDesc s;
  s.type = ShapeType::Box;
  s.size = size;
  s.center = center;
  return s;
}

ShapeDesc SphereShape(float radius, Vec3 center = Vec3(0)) {
  ShapeDesc s;
  s.type = ShapeType::Sphere;
  s.radius = radius;
  s.center = center;
  return s;
}

// gtest builds a new fixture for each test, so every test starts with an empty world and the
// layers of TestSettings().
class PhysicsWorldTest : public ::testing::Test {
 protected:
  std::unique_ptr<PhysicsWorld> world = std::make_unique<PhysicsWorld>(TestSettings());

  BodyId Add(BodyType type, Vec3 position, std::vector<ShapeDesc> shapes, float mass = 1, int layer = 0,
             std::string name = "body") {
    BodyDesc d;
    d.type = type;
    d.position = position;
    d.shapes = std::move(shapes);
    d.mass = mass;
    d.layer = layer;
    d.name = std::move(name);
    // Without damping, a spin given by a test changes only through contacts, joints and torques.
    d.angularDamping = 0;
    return world->CreateBody(d);
  }
  // A static slab whose top face is at y = 0.
  BodyId Floor(int layer = 0, float thickness = 0.2f) {
    return Add(BodyType::Static, Vec3(0, -thickness / 2, 0), {BoxShape(Vec3(40, thickness, 40))}, 1, layer,
               "floor");
  }
  // Suits tests that need only the end state; those that count contacts call Step() themselves and
  // read BeganContacts() after each one.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world->Step(kDt);
  }
};

TEST_F(PhysicsWorldTest, ContactImpulseMatchesMomentumChangeOfDroppedBall) {
  for (float bounciness : {0.0f, 0.6f}) {
    world = std::make_unique<PhysicsWorld>(TestSettings());
    BodyId floor = Floor();
    ShapeDesc ball = SphereShape(0.1f);
    ball.bounciness = bounciness;
    const float mass = 0.5f;
    BodyId b = Add(BodyType::Dynamic, Vec3(0, 1.3f, 0), {ball}, mass);
    int began = 0;
    Vec3 measured(0), expected(0), impactVelocity(0);
    for (int i = 0; i < 150; ++i) {
      // Has to be read before the step, because the solver has already changed the velocity by the
      // time the contact is reported.
      const Vec3 before = world->LinearVelocity(b);
      world->Step(kDt);
      for (const PairContact& c : world->BeganContacts()) {
        if (began++) continue;  // later bounces
        EXPECT_EQ(c.a, floor);  // created first
        EXPECT_EQ(c.b, b);
        ASSERT_FALSE(c.points.empty());
        EXPECT_NEAR(c.points[0].normal.y, -1.0f, 1e-3f);  // from the ball towards the floor
        measured = -c.impulse;                            // the impulse on the ball
        // Gravity also acts during the step and adds 0.5 * -9.81 * 0.02 = -0.098 to the momentum.
        // Taking that out leaves the part that the contact alone caused.
        expected = mass * (world->LinearVelocity(b) - before) - mass * Vec3(0, -9.81f, 0) * kDt;
        impactVelocity = before;
        // The floor does not move, so the relative velocity is the ball's own velocity on entering
        // the step, without this step's gravity.
        ExpectVecNear(c.relativeVelocity, before, 1e-4f);
      }
    }
    if (bounciness == 0)
      EXPECT_EQ(began, 1) << "a ball that stays on the floor begins touching it once";
    else
      EXPECT_GT(began, 1) << "each bounce begins a new contact";
    EXPECT_GT(measured.y, 0.5f * mass * -impactVelocity.y)
        << "the step of first contact stops most of the fall";
    EXPECT_NEAR(measured.y, expected.y, 0.03f * expected.y) << "bounciness " << bounciness;
    // Comparing whole vectors also catches a false sideways impulse, which the check on y would
    // miss.
    EXPECT_NEAR(glm::length(measured - expected), 0.0f, 0.03f * glm::length(expected));
  }
}

TEST_F(PhysicsWorldTest, AFastThrowIsOneImpactWithTheWholeImpulseOfTheStop) {
  // A thrown object is often slowed a step early by a predictive contact while still apart from the
  // target; the contact reported when they touch must carry that part of the impulse too.
  struct Case {
    float speed;
    BodyType target;
  } cases[] = {
      {22, BodyType::Kinematic}, {22, BodyType::Static}, {12, BodyType::Kinematic}, {30, BodyType::Static}};
  // The near face of the wall is at z = 3.9, so the ball has 3.82 m to travel. At 22 m/s it covers
  // 0.44 m a step and arrives during the ninth, rarely at an exact step boundary in any of the
  // cases.
  for (const Case& c : cases) {
    world = std::make_unique<PhysicsWorld>(TestSettings());
    BodyId wall = Add(c.target, Vec3(0, 1, 4), {BoxShape(Vec3(1, 1, 0.2f))}, 1, 0, "vase");
    const float mass = 0.3f;
    BodyId ball = Add(BodyType::Dynamic, Vec3(0, 1, 0), {SphereShape(0.08f)}, mass, 0, "ball");
    // Without gravity the ball keeps its height and speed until the impact, so mass * speed is the
    // momentum to be stopped.
    world->SetUseGravity(ball, false);
    world->SetCollisionDetection(ball, CollisionDetectionMode::ContinuousDynamic);
    world->SetLinearVelocity(ball, Vec3(0, 0, c.speed));
    int began = 0;
    float impulse = 0;
    for (int i = 0; i < 60; ++i) {
      world->Step(kDt);
      for (const PairContact& p : world->BeganContacts()) {
        if ((p.a == wall && p.b == ball) || (p.a == ball && p.b == wall)) {
          ++began;
          // A second contact would overwrite this value, but the check that began is 1 rules that
          // out.
          impulse = glm::length(p.impulse);
        }
      }
    }
    EXPECT_EQ(began, 1) << c.speed;
    // The ball stops (no bounciness): the impulse is at least its momentum, within a few per cent.
    EXPECT_GT(impulse, 0.95f * mass * c.speed) << c.speed;
    // For the 22 m/s throw the momentum is 0.3 * 22 = 6.6, so the impulse has to lie between 6.27
    // and 6.93.
    EXPECT_LT(impulse, 1.05f * mass * c.speed) << c.speed;
  }
}

TEST_F(PhysicsWorldTest, CollisionMatrixDecidesWhatRestsOnWhat) {
  Floor(/*layer B*/ 2);
  // The three boxes stand 2 m apart so that they cannot touch one another and only their layers
  // decide the result. In 1.2 s a free fall covers about 7 m, far past the limit of -2.
  BodyId same = Add(BodyType::Dynamic, Vec3(0, 0.5f, 0), {BoxShape(Vec3(0.4f))}, 1, 2);
  BodyId ignored = Add(BodyType::Dynamic, Vec3(2, 0.5f, 0), {BoxShape(Vec3(0.4f))}, 1, 1);
  BodyId ghost = Add(BodyType::Dynamic, Vec3(4, 0.5f, 0), {BoxShape(Vec3(0.4f))}, 1, 3);
  Steps(60);
  EXPECT_NEAR(world->Position(same).y, 0.2f, 0.02f);
  EXPECT_LT(world->Position(ignored).y, -2.0f);
  EXPECT_LT(world->Position(ghost).y, -2.0f);
}

TEST_F(PhysicsWorldTest, QueriesTestOnlyTheObjectLayerAgainstTheMask) {
  // The "Ghost" layer collides with nothing, yet a query naming it finds it.
  BodyId ghost = Add(BodyType::Static, Vec3(0, 0, 5), {BoxShape(Vec3(2, 2, 0.2f))}, 1, 3, "ghost");
  BodyId wall = Add(BodyType::Static, Vec3(0, 0, 8), {BoxShape(Vec3(2, 2, 0.2f))}, 1, 1, "wall");
  // Distances are to the near faces: 5 - 0.1 = 4.9 and 8 - 0.1 = 7.9. With both bits set the
  // nearer body wins. The last mask names a layer without bodies, so its empty id stands for a
  // miss and its distance is not read.
  struct Case {
    uint32_t mask;
    BodyId expected;
    float distance;
  } cases[] = {
      {1u << 3, ghost, 4.9f}, {1u << 1, wall, 7.9f}, {(1u << 1) | (1u << 3), ghost, 4.9f}, {1u << 2, {}, 0}};
  for (const Case& c : cases) {
    RayHit hit;
    // The direction has length 2 on purpose: the distance must still come back in metres, 4.9 and
    // not 2.45.
    bool any = world->Raycast(Vec3(0), Vec3(0, 0, 2), 100, c.mask, hit);
    EXPECT_EQ(any, bool(c.expected)) << c.mask;
    if (!any) continue;
    EXPECT_EQ(hit.body, c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    ExpectVecNear(hit.point, Vec3(0, 0, c.distance), 1e-3f);
    ExpectVecNear(hit.normal, Vec3(0, 0, -1), 1e-3f);
  }
  RayHit hit;
  // The nearest face is at 4.9, just past the 4.8 limit, so even a mask of all layers finds
  // nothing.
  EXPECT_FALSE(world->Raycast(Vec3(0), Vec3(0, 0, 1), 4.8f, ~0u, hit)) << "max distance";
}

TEST_F(PhysicsWorldTest, OverlapSphereFindsEachColliderOnceInCreationOrder) {
  auto shapeA = BoxShape(Vec3(0.2f), Vec3(0.3f, 0, 0));
  shapeA.userId = 10;
  auto shapeB = BoxShape(Vec3(0.2f), Vec3(-0.3f, 0, 0));
  shapeB.userId = 11;
  BodyId first = Add(BodyType::Static, Vec3(0, 0, 0.6f), {SphereShape(0.2f)}, 1, 1);
  // The shapes are given in the order B, A, so index 0 carries user id 11 and index 1 carries 10.
  // Results that mixed up the index with the user id or the position would fail below.
  BodyId pair = Add(BodyType::Dynamic, Vec3(0), {shapeB, shapeA}, 1, 0);  // its shape 1 lies at +x
  Add(BodyType::Static, Vec3(3, 0, 0), {SphereShape(0.2f)}, 1, 0);        // out of reach
  // Lies within the query sphere, so only the mask, which leaves out layer 2, can exclude it.
  BodyId filtered = Add(BodyType::Static, Vec3(0, 0.5f, 0), {SphereShape(0.2f)}, 1, 2);

  auto hits = world->OverlapSphere(Vec3(0), 1.0f, ~(1u << 2));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].body, first);
  EXPECT_EQ(hits[1].body, pair);
  EXPECT_EQ(hits[1].shape, 0);
  EXPECT_EQ(hits[1].shapeUser, 11u);
  EXPECT_EQ(hits[2].body, pair);
  EXPECT_EQ(hits[2].shape, 1);
  EXPECT_EQ(hits[2].shapeUser, 10u);
  for (const ShapeHit& h : hits) EXPECT_NE(h.body, filtered);

  // The sphere reaches left to x = 0.35. The right-hand box spans 0.2 to 0.4 and is touched, while
  // the left-hand one ends at -0.2, so a body can be reported for just one of its shapes.
  auto onlyRight = world->OverlapSphere(Vec3(0.5f, 0, 0), 0.15f, ~0u);
  ASSERT_EQ(onlyRight.size(), 1u);
  EXPECT_EQ(onlyRight[0].shape, 1);
  EXPECT_TRUE(world->OverlapSphere(Vec3(0, 5, 0), 1.0f, ~0u).empty());
}

TEST_F(PhysicsWorldTest, TriggersLetBodiesThroughButQueriesSeeThem) {
  ShapeDesc sensor = BoxShape(Vec3(4, 0.2f, 4));
  sensor.isTrigger = true;
  BodyId trigger = Add(BodyType::Static, Vec3(0, 1, 0), {sensor});
  Floor();
  BodyId ball = Add(BodyType::Dynamic, Vec3(0, 3, 0), {SphereShape(0.2f)});
  int beganWithTrigger = 0;
  for (int i = 0; i < 100; ++i) {
    world->Step(kDt);
    for (const PairContact& c : world->BeganContacts()) beganWithTrigger += c.a == trigger || c.b == trigger;
  }
  EXPECT_NEAR(world->Position(ball).y, 0.2f, 0.02f) << "fell through the trigger onto the floor";
  EXPECT_EQ(beganWithTrigger, 0);
  RayHit hit;
  // Going down from y = 5, the ray meets the top of the trigger at 1.1 before the resting ball,
  // whose top is at 0.4.
  ASSERT_TRUE(world->Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, ~0u, hit));
  EXPECT_EQ(hit.body, trigger);
  // The sphere sits on a corner of the trigger, with the floor 1 m below and the ball well out of
  // reach, so the one hit can only be the trigger.
  EXPECT_EQ(world->OverlapSphere(Vec3(2, 1, 2), 0.3f, ~0u).size(), 1u);
}

TEST_F(PhysicsWorldTest, ExplosionFalloffUpwardsModifierAndRadiusEdge) {
  // A 2 kg ball of radius 0.5 at x = 3: its closest point to the origin is 2.5 m away.
  struct Case {
    const char* what;
    Vec3 centre;
    float radius, upwards;
    ForceMode mode;
    Vec3 dv;
  } cases[] = {
      {"half way to the edge", Vec3(0), 5, 0, ForceMode::Impulse, Vec3(2.5f, 0, 0)},
      {"no falloff at radius 0", Vec3(0), 0, 0, ForceMode::Impulse, Vec3(5, 0, 0)},
      {"just outside the radius", Vec3(0), 2.49f, 0, ForceMode::Impulse, Vec3(0)},
      {"just inside the radius", Vec3(0), 2.6f, 0, ForceMode::Impulse, Vec3(5 * (1 - 2.5f / 2.6f), 0, 0)},
      {"upwards modifier", Vec3(0), 5, 2.5f, ForceMode::Impulse, 2.5f * glm::normalize(Vec3(1, 1, 0))},
      {"centre inside: from the centre of mass", Vec3(3.2f, 0, 0), 5, 0, ForceMode::Impulse,
       Vec3(-5 * (1 - 0.2f / 5), 0, 0)},
      {"velocity change ignores mass", Vec3(0), 5, 0, ForceMode::VelocityChange, Vec3(5, 0, 0)},
      {"force over one step", Vec3(0), 5, 0, ForceMode::Force, Vec3(5 * kDt / 2, 0, 0)},
  };
  for (const Case& c : cases) {
    world = std::make_unique<PhysicsWorld>(TestSettings());
    BodyId ball = Add(BodyType::Dynamic, Vec3(3, 0, 0), {SphereShape(0.5f)}, 2);
    world->SetUseGravity(ball, false);
    world->AddExplosionForce(ball, 10, c.centre, c.radius, c.upwards, c.mode);
    // A force acts over time and shows only after a step: 10 * 0.5 * 0.02 / 2 = 0.05 m/s. The
    // other modes have to change the velocity at once, so they are read without stepping.
    if (c.mode == ForceMode::Force) world->Step(kDt);
    ExpectVecNear(world->LinearVelocity(ball), c.dv, 1e-4f);
    SCOPED_TRACE(c.what);
  }
  // Pushed at its closest point, an off-centre box also spins.
  BodyId box = Add(BodyType::Dynamic, Vec3(3, 1, 0), {BoxShape(Vec3(1))}, 2);
  world->AddExplosionForce(box, 10, Vec3(0), 5, 0, ForceMode::Impulse);
  EXPECT_GT(world->AngularVelocity(box).z, 0.1f);
}

TEST_F(PhysicsWorldTest, ForceModesChangeVelocityAsDocumented) {
  // A force of 4 on 2 kg: Force and Impulse divide by the mass, Force and Acceleration multiply by
  // the step time. That gives 0.04, 0.08, 2 and 4 m/s in turn.
  struct Case {
    ForceMode mode;
    float dv;
  } cases[] = {{ForceMode::Force, 4 * kDt / 2},
               {ForceMode::Acceleration, 4 * kDt},
               {ForceMode::Impulse, 2},
               {ForceMode::VelocityChange, 4}};
  for (const Case& c : cases) {
    BodyId b = Add(BodyType::Dynamic, Vec3(0, 10, 0), {BoxShape(Vec3(0.5f))}, 2);
    world->SetUseGravity(b, false);
    // Put to sleep first, so that the check after AddForce() proves the force itself woke the
    // body.
    world->Sleep(b);
    ASSERT_TRUE(world->IsSleeping(b));
    world->AddForce(b, Vec3(4, 0, 0), c.mode);
    EXPECT_FALSE(world->IsSleeping(b)) << "a force wakes the body";
    world->Step(kDt);
    EXPECT_NEAR(world->LinearVelocity(b).x, c.dv, 1e-5f) << int(c.mode);
    // Each case puts its body at the same spot, so the old one has to go before the next is added.
    world->DestroyBody(b);
    EXPECT_FALSE(world->IsValid(b));
  }
}

// Pieces lying near one another, their bounds overlapping but not touching, sleep on their own while
// a body beside them never comes to rest; a pile that sleeps wakes as a whole when a throw hits it.
TEST_F(PhysicsWorldTest, PiecesNearARestlessBodySleepAndAThrowIntoTheSleepingPileMovesIt) {
  Floor();
  // A ball kept spinning in place, and a row of boxes 3 cm apart leading away from it (bounds grow
  // by 2 cm on each side, contacts form within 2 cm): the row stays one chain of overlapping bounds.
  const BodyId restless = Add(BodyType::Dynamic, Vec3(0, 0.15f, 0), {SphereShape(0.15f)});
  std::vector<BodyId> row;
  row.reserve(8);
  for (int i = 0; i < 8; ++i)
    row.push_back(Add(BodyType::Dynamic, Vec3(0.33f * float(i + 1), 0.15f, 0), {BoxShape(Vec3(0.3f))}));
  // A second box resting on the far end of the row: a pile of two.
  const BodyId top = Add(BodyType::Dynamic, Vec3(0.33f * 8, 0.45f, 0), {BoxShape(Vec3(0.3f))});
  size_t asleep = 0;
  for (int step = 0; step < 250; ++step) {
    // Set again before each step, since friction on the floor would otherwise slow the ball until
    // it too could fall asleep.
    world->SetAngularVelocity(restless, Vec3(0, 3, 0));
    world->Step(kDt);
  }
  for (BodyId b : row) asleep += world->IsSleeping(b);
  EXPECT_EQ(asleep, row.size()) << "pieces at rest beside a restless body";
  EXPECT_TRUE(world->IsSleeping(top));
  EXPECT_FALSE(world->IsSleeping(restless));

  // A throw into the bottom box of the pile moves it and wakes the box lying on it.
  const BodyId hit = row.back();
  const Vec3 before = world->Position(hit);
  // The gap to the box is 1 - 0.15 - 0.08 = 0.77 m. At 0.3 m a step the ball hits in the third
  // step, well within the ten that follow.
  const BodyId ball = Add(BodyType::Dynamic, before + Vec3(0, 0, -1.0f), {SphereShape(0.08f)}, 0.5f);
  world->SetUseGravity(ball, false);
  world->SetLinearVelocity(ball, Vec3(0, 0, 15));
  bool topWoke = false;
  for (int step = 0; step < 10; ++step) {
    world->SetAngularVelocity(restless, Vec3(0, 3, 0));
    world->Step(kDt);
    // Latched over the steps, so a wake-up counts whichever step it happens in.
    topWoke = topWoke || !world->IsSleeping(top);
  }
  EXPECT_FALSE(world->IsSleeping(hit));
  EXPECT_GT(glm::length(world->Position(hit) - before), 0.01f) << "the throw moved the piece it hit";
  EXPECT_TRUE(topWoke) << "the piece lying on it woke with it";
  EXPECT_TRUE(world->IsSleeping(row.front())) << "a piece the throw did not reach sleeps on";
}

TEST_F(PhysicsWorldTest, SwitchingKinematicAndGravityKeepsThePose) {
  Floor();
  // The shape sits 0.25 m above the body's origin, so the centre of mass and the origin differ. A
  // type switch that confused the two would shift the position.
  BodyId b = Add(BodyType::Dynamic, Vec3(0, 5, 0), {BoxShape(Vec3(0.5f), Vec3(0, 0.25f, 0))});
  world->SetAngularVelocity(b, Vec3(0, 2, 0));
  Steps(10);
  const Vec3 p = world->Position(b);
  const Quat q = world->Rotation(b);
  world->SetType(b, BodyType::Kinematic);
  ExpectVecNear(world->Position(b), p, 1e-5f);
  EXPECT_LT(Angle(world->Rotation(b), q), 0.01f);
  // The box was falling at about 2 m/s; as a kinematic body without a target it must stand still.
  Steps(10);
  ExpectVecNear(world->Position(b), p, 1e-5f);

  world->SetType(b, BodyType::Dynamic);
  world->SetUseGravity(b, false);
  ExpectVecNear(world->Position(b), p, 1e-5f);
  // Back as a dynamic body without gravity it still must not move, which shows that the old
  // falling speed was not restored.
  Steps(10);
  ExpectVecNear(world->Position(b), p, 1e-4f);
  world->SetUseGravity(b, true);
  Steps(10);
  // Ten steps from rest cover about 0.2 m, so 0.15 m leaves a margin.
  EXPECT_LT(world->Position(b).y, p.y - 0.15f);
}

TEST_F(PhysicsWorldTest, KinematicBodyReachesItsTargetAndPushesDynamicOnes) {
  Floor();
  BodyId pusher = Add(BodyType::Kinematic, Vec3(-2, 0.5f, 0), {BoxShape(Vec3(1))});
  BodyId ball = Add(BodyType::Dynamic, Vec3(0, 0.3f, 0), {SphereShape(0.3f)});
  for (int i = 1; i <= 50; ++i) {
    Vec3 target(-2 + 0.05f * i, 0.5f, 0);
    // The target is given anew before each step and must be reached by the end of it, here at 0.05
    // / 0.02 = 2.5 m/s.
    world->MoveKinematic(pusher, target, kIdentity);
    world->Step(kDt);
    ExpectVecNear(world->Position(pusher), target, 1e-4f);
  }
  // The box ends at x = 0.5 with its front face at 1.0, so a ball that had not been pushed along
  // could not be past 0.9.
  EXPECT_GT(world->Position(ball).x, 0.9f) << "pushed ahead of the box";
}

TEST_F(PhysicsWorldTest, HingeAndConeTwistHoldTheirLimits) {
  struct Case {
    JointType type;
    Vec3 spin;
    float limit;
  } cases[] = {{JointType::Hinge, Vec3(0, 0, 8), 30}, {JointType::ConeTwist, Vec3(8, 0, 0), 20}};
  for (const Case& c : cases) {
    world = std::make_unique<PhysicsWorld>(TestSettings());
    BodyId upper = Add(BodyType::Static, Vec3(0, 2, 0), {BoxShape(Vec3(0.2f))});
    BodyId lower = Add(BodyType::Dynamic, Vec3(0, 1.5f, 0), {BoxShape(Vec3(0.1f, 0.8f, 0.1f))});
    world->SetUseGravity(lower, false);
    JointDesc j;
    j.type = c.type;
    j.bodyA = lower;
    j.bodyB = upper;
    // Given in the frame of the lower body: 1.5 + 0.5 = 2 puts it at the middle of the upper one.
    j.anchor = Vec3(0, 0.5f, 0);
    // The hinge turns about z, the axis of its spin. The cone-twist axis runs along the body, so a
    // spin about x swings it instead of twisting it.
    j.axis = c.type == JointType::Hinge ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    j.swingAxis = Vec3(0, 0, 1);
    j.lowLimit = -c.limit;
    j.highLimit = c.limit;
    j.swing1Limit = c.limit;
    j.swing2Limit = c.limit;
    ASSERT_TRUE(world->CreateJoint(j));
    world->SetAngularVelocity(lower, c.spin);
    float maxAngle = 0;
    for (int i = 0; i < 100; ++i) {
      world->Step(kDt);
      maxAngle = std::max(maxAngle, Angle(world->Rotation(lower), kIdentity));
      // Carries the anchor along with the body's present pose; any distance from (0, 2, 0) is
      // drift in the joint.
      ASSERT_LT(glm::length(world->Position(lower) + world->Rotation(lower) * j.anchor - Vec3(0, 2, 0)),
                0.05f)
          << "the anchor stays on the upper body";
    }
    // The lower bound shows that the joint really swings and is not locked; the upper one allows 6
    // degrees of overshoot, so 36 for the hinge and 26 for the cone twist.
    EXPECT_GT(maxAngle, c.limit * 0.6f);
    EXPECT_LT(maxAngle, c.limit + 6.0f) << int(c.type);
  }
}

// A body with several joints (a rag doll's pelvis) takes every one of them along when it goes, and the
// bodies it was linked to keep simulating without them.
TEST_F(PhysicsWorldTest, DestroyingABodyDestroysAllItsJoints) {
  BodyId hub = Add(BodyType::Dynamic, Vec3(0, 2, 0), {BoxShape(Vec3(0.3f))});
  std::vector<BodyId> limbs;
  std::vector<JointId> joints;
  for (int i = 0; i < 3; ++i) {
    limbs.push_back(Add(BodyType::Dynamic, Vec3(float(i) - 1, 1.5f, 0), {BoxShape(Vec3(0.1f))}));
    JointDesc j;
    // Both joint types are mixed on one hub, so that the clean-up is tested for each.
    j.type = i == 1 ? JointType::ConeTwist : JointType::Hinge;
    j.bodyA = limbs.back();
    j.bodyB = hub;
    joints.push_back(world->CreateJoint(j));
    ASSERT_TRUE(world->IsValid(joints.back()));
  }
  // Lets the joints take part in some steps before the hub is destroyed.
  Steps(5);
  world->DestroyBody(hub);
  for (JointId j : joints) EXPECT_FALSE(world->IsValid(j));
  Steps(5);  // the limbs step on with no constraint left pointing at the freed body
  for (BodyId l : limbs) EXPECT_TRUE(world->IsSimulated(l));
  world.reset();  // tearing the world down touches no freed body either
}

// 1,000 seeded throws of a 0.3 m object at 40 m/s, half at a 5 cm wall and half at a 5 cm floor.
TEST_F(PhysicsWorldTest, FastThrowsNeverTunnelThroughThinWallsOrTheFloor) {
  const float thin = 0.05f;
  Add(BodyType::Static, Vec3(0, -thin / 2, 0), {BoxShape(Vec3(60, thin, 60))}, 1, 0, "floor");
  Add(BodyType::Static, Vec3(0, 3, 5 + thin / 2), {BoxShape(Vec3(12, 8, thin))}, 1, 0, "wall");
  // The fixed seed repeats the same throws in each run, so a failure can be reproduced.
  Random rng(1234);
  int tunnelled = 0;
  // At 40 m/s an object moves 0.8 m a step, many times the 5 cm thickness, so a test at the step
  // positions alone could miss the obstacle.
  for (int throwIndex = 0; throwIndex < 1000; ++throwIndex) {
    const bool atWall = throwIndex % 2 == 0;
    // Yaw 0 faces the wall at +z. Floor throws are turned about 180 degrees, away from the wall,
    // so that only the floor lies in their way.
    const float yaw = atWall ? rng.Range(-30.0f, 30.0f) : rng.Range(150.0f, 210.0f);
    const float pitch =
        atWall ? rng.Range(-20.0f, 10.0f) : rng.Range(20.0f, 75.0f);  // positive x pitches down
    BodyDesc d;
    d.position = Vec3(0, 1.5f, 0);
    d.rotation = Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f));
    // Indices 0 and 1 of each four are boxes, 2 and 3 spheres. As even indices go to the wall,
    // both shapes are thrown at both targets.
    d.shapes = {throwIndex % 4 < 2 ? BoxShape(Vec3(0.3f)) : SphereShape(0.15f)};
    d.collisionDetection = CollisionDetectionMode::ContinuousDynamic;
    d.name = "throw";
    BodyId b = world->CreateBody(d);
    world->AddForce(b, Euler(pitch, yaw, 0) * kForward * 40.0f, ForceMode::VelocityChange);
    bool through = false;
    for (int i = 0; i < 30 && !through; ++i) {
      world->Step(kDt);
      const Vec3 p = world->Position(b);
      // Counts as through once the body's position is past the far face, at z = 5.05 or y = -0.05.
      through = atWall ? p.z > 5 + thin / 2 : p.y < -thin / 2;
    }
    tunnelled += through;
    // Removed so that later throws do not hit the remains of earlier ones.
    world->DestroyBody(b);
  }
  EXPECT_EQ(tunnelled, 0);
}

TEST_F(PhysicsWorldTest, CompoundThrowsAreSweptToo) {
  Add(BodyType::Static, Vec3(0, 3, 5.025f), {BoxShape(Vec3(12, 8, 0.05f))});
  BodyDesc d;
  d.position = Vec3(0, 1.5f, 0);
  d.shapes = {BoxShape(Vec3(0.3f, 0.1f, 0.3f), Vec3(0, 0.1f, 0)), BoxShape(Vec3(0.1f, 0.3f, 0.1f))};
  d.useGravity = false;
  d.collisionDetection = CollisionDetectionMode::Continuous;
  BodyId b = world->CreateBody(d);
  world->AddForce(b, Vec3(0, 0, 40), ForceMode::VelocityChange);
  for (int i = 0; i < 20; ++i) {
    world->Step(kDt);
    // The near face is at exactly z = 5. Checking after each step also catches a body that passes
    // into the wall and is pushed back out.
    ASSERT_LT(world->Position(b).z, 5.0f) << "step " << i;
  }
}

// Builds its own world, drops 40 random bodies, sets off an explosion and folds the results into
// one hash. World and generator are local, so nothing carries over from one run to the next.
uint64_t RunScenario(uint64_t seed) {
  PhysicsWorld world(TestSettings());
  BodyDesc floor;
  floor.type = BodyType::Static;
  floor.position = Vec3(0, -0.1f, 0);
  floor.shapes = {BoxShape(Vec3(20, 0.2f, 20))};
  world.CreateBody(floor);
  Random rng(seed);
  std::vector<BodyId> bodies;
  for (int i = 0; i < 40; ++i) {
    BodyDesc d;
    d.position = Vec3(rng.Range(-2.0f, 2.0f), rng.Range(0.5f, 6.0f), rng.Range(-2.0f, 2.0f));
    d.rotation = Euler(rng.Range(0.0f, 360.0f), rng.Range(0.0f, 360.0f), 0);
    d.shapes = {i % 2 ? SphereShape(rng.Range(0.1f, 0.3f)) : BoxShape(Vec3(rng.Range(0.1f, 0.5f)))};
    d.mass = rng.Range(0.5f, 3.0f);
    bodies.push_back(world.CreateBody(d));
  }
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&](float f) {
    // Hashes the raw bits, so a difference in the last bit of a float counts and no tolerance
    // hides it. The multiplication makes the order of the values matter as well.
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    hash = (hash ^ bits) * 1099511628211ull;
  };
  for (int step = 0; step < 200; ++step) {
    if (step == 60)
      for (BodyId b : bodies) world.AddExplosionForce(b, 30, Vec3(0, 0.2f, 0), 4, 1, ForceMode::Impulse);
    world.Step(kDt);
    // Contacts have to appear in the same order with the same impulses, not just lead to the same
    // final poses.
    for (const PairContact& c : world.BeganContacts()) mix(glm::length(c.impulse));
  }
  for (BodyId b : bodies) {
    const Vec3 p = world.Position(b);
    const Quat q = world.Rotation(b);
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(f);
  }
  return hash;
}

TEST(PhysicsDeterminism, SameSeedGivesBitIdenticalPoses) {
  const uint64_t first = RunScenario(7);
  EXPECT_EQ(RunScenario(7), first);
  // A different seed has to change the hash; otherwise a hash that ignored the simulation would
  // pass the check above.
  EXPECT_NE(RunScenario(8), first);
}

TEST_F(PhysicsWorldTest, RunawayAndNaNBodiesAreFrozenRemovedAndNamedOnce) {
  Floor();
  BodyId runaway = Add(BodyType::Dynamic, Vec3(0, 2, 0), {SphereShape(0.2f)}, 1, 0, "rocket");
  BodyId broken = Add(BodyType::Dynamic, Vec3(2, 2, 0), {SphereShape(0.2f)}, 1, 0, "glitch");
  BodyId fine = Add(BodyType::Dynamic, Vec3(-2, 2, 0), {SphereShape(0.2f)}, 1, 0, "fine");
  Steps(5);
  const Vec3 before = world->Position(runaway);
  LogCapture log;
  // One step at this speed covers 20,000 m, far past the default world bound of 1000.
  world->SetLinearVelocity(runaway, Vec3(0, 1e6f, 0));
  world->SetLinearVelocity(broken, Vec3(std::nanf(""), 0, 0));
  world->Step(kDt);
  ASSERT_EQ(world->LostBodies().size(), 2u);
  EXPECT_FALSE(world->IsSimulated(runaway));
  EXPECT_FALSE(world->IsSimulated(broken));
  EXPECT_TRUE(world->IsSimulated(fine));
  // The body stays at its last pose inside the world, not at the one that broke the bound.
  ExpectVecNear(world->Position(runaway), before, 1e-5f);
  EXPECT_TRUE(std::isfinite(world->Position(broken).x));
  Steps(60);
  // Still one message each after 60 more steps: a lost body is reported when it is lost, not on
  // each later step.
  EXPECT_EQ(log.Count("'rocket'"), 1);
  EXPECT_EQ(log.Count("'glitch'"), 1);
  EXPECT_TRUE(log.Contains("left the world bounds"));
  EXPECT_TRUE(log.Contains("NaN"));
  ExpectVecNear(world->Position(runaway), before, 1e-5f);
  EXPECT_NEAR(world->Position(fine).y, 0.2f, 0.02f);

  // Setting a pose brings a lost body back into the simulation. It then falls normally and comes
  // to rest, so the huge velocity is gone too.
  world->SetPose(runaway, Vec3(0, 1, 0), kIdentity);
  EXPECT_TRUE(world->IsSimulated(runaway));
  Steps(60);
  EXPECT_NEAR(world->Position(runaway).y, 0.2f, 0.02f);
}

}  // namespace
