/*
 * Runs small scenes through the scene world and the physics system together and checks what nodes,
 * queries and contact handlers see. A test builds objects from colliders and bodies, then advances
 * them with Frame(), which carries node changes into the physics world, simulates 0.02 s and
 * brings the results back. Changes made between frames are therefore judged after at least one
 * more frame. The fixture installs its own physics system, which the static Physics queries then
 * use.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Register.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneContext.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Calls `onContact` for each contact its object receives and keeps what it saw.
struct ContactProbe : Component {
  std::vector<Contact> seen;
  // Copied out of each contact; points[i] belongs to seen[i].
  std::vector<std::vector<ContactPoint>> points;
  std::function<void(ContactProbe&, const Contact&)> onContact;
  void OnContact(const Contact& c) override {
    seen.push_back(c);
    points.emplace_back(c.points.begin(), c.points.end());
    // Called after recording, so what a callback changes in the scene cannot alter what was kept.
    if (onContact) onContact(*this, c);
  }
};

struct PhysicsScene : ::testing::Test {
  SceneContext scene;
  World& world = scene.world();
  // Declared after the scene and so destroyed before it; TearDown() has emptied the world by then.
  PhysicsSystem physics{PhysicsSettings{}};
  void SetUp() override {
    PhysicsSystem::Install(physics);
    RegisterPhysics();
  }
  void TearDown() override {
    // The objects go while the system is still installed, so whatever their components do on
    // leaving still finds it.
    world.Clear();
    PhysicsSystem::Uninstall(physics);
  }
  // One frame with one physics step, in the frame loop's order.
  void Frame() {
    // Fixed updates come before the sync, so what they change on nodes counts in this very step.
    // Destroyed objects are removed last, after the updates have run.
    world.FixedUpdate();
    physics.SyncFromNodes();
    physics.Step(0.02f);
    physics.AfterStep();
    world.Update();
    world.LateUpdate();
    world.RemoveDestroyed();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  SceneObject* Floor() {
    SceneObject* o = world.CreateObject("Floor");
    // Half the 0.2 thickness below zero, which puts the top face at y = 0. Heights in the tests
    // are thus heights above the floor, and a ball at rest has its centre at its radius.
    o->node().SetPosition(Vec3(0, -0.1f, 0));
    o->AddComponent<BoxCollider>()->SetSize(Vec3(40, 0.2f, 40));
    return o;
  }
  SceneObject* Ball(Vec3 at, float radius = 0.2f, Node* parent = nullptr) {
    SceneObject* o = world.CreateObject("Ball", parent);
    o->node().SetPosition(at);
    o->AddComponent<SphereCollider>()->SetRadius(radius);
    o->AddComponent<RigidBody>();
    return o;
  }
};

TEST_F(PhysicsScene, DynamicBodyDrivesNodeAndChildCollidersJoinItsBodyScaled) {
  Floor();
  SceneObject* chair = world.CreateObject("Chair");
  chair->node().SetPosition(Vec3(0, 2, 0));
  chair->node().SetLocalScale(Vec3(2));
  chair->AddComponent<RigidBody>();
  chair->AddComponent<BoxCollider>()->SetSize(Vec3(0.5f, 0.1f, 0.5f));  // 1 x 0.2 x 1 once scaled
  // It has no RigidBody of its own, so its collider belongs to the chair's body above it.
  SceneObject* leg = world.CreateObject("Leg", &chair->node());
  leg->node().SetLocalPosition(Vec3(0, -0.3f, 0));
  leg->AddComponent<BoxCollider>()->SetSize(Vec3(0.1f, 0.5f, 0.1f));  // reaches 0.8 m below the seat
  Frames(120);
  EXPECT_EQ(physics.world().BodyCount(), 2u) << "the floor and one compound chair";
  // The leg's centre is 0.3 x 2 = 0.6 below the chair's origin and its half height is 0.25 x 2 =
  // 0.5, so the origin rests at 1.1.
  EXPECT_NEAR(chair->node().position().y, 1.1f, 0.03f) << "standing on its leg";
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.object(), chair);
  EXPECT_EQ(hit.rigidbody, chair->GetComponent<RigidBody>());
  // The seat's top is half its scaled thickness, 0.1, above the origin at 1.1.
  EXPECT_NEAR(hit.point.y, 1.2f, 0.03f);
}

// A body lost out of the world's bounds is named by where its object is when it goes, not where it
// was made: a ball made in a hand and thrown into the room is the room's ball.
TEST_F(PhysicsScene, ALostBodyIsNamedByWhereItsObjectIsNow) {
  SceneObject* hand = world.CreateObject("Hand");
  SceneObject* room = world.CreateObject("Room");
  SceneObject* ball = Ball(Vec3(0, 2, 0), 0.2f, &hand->node());
  // Lets the body be made while the ball is still under Hand, so a name kept from then would be
  // the wrong one.
  Frames(1);
  ball->node().SetParent(&room->node(), true);
  // At 0.02 s a step this is 40 km down in the first one.
  ball->GetComponent<RigidBody>()->SetVelocity(Vec3(0, -2e6f, 0));
  LogCapture log;
  Frames(2);
  // Two frames ran, but the loss is reported once.
  EXPECT_EQ(log.Count("'Room/Ball' left the world bounds"), 1);
  EXPECT_EQ(log.Count("Hand"), 0);
}

// What changes on a body while its object is switched off applies once it is on again, also when
// both happen in one frame (a thrown object put away and taken out again keeps its body): made
// kinematic and weightless, with its collider off, it no longer falls.
TEST_F(PhysicsScene, SettingsChangedWhileSwitchedOffApplyWhenOnAgainInTheSameFrame) {
  SceneObject* shelf = world.CreateObject("Shelf");
  shelf->SetActive(false);
  SceneObject* ball = Ball(Vec3(0, 2, 0));
  ball->GetComponent<RigidBody>()->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
  Frames(5);
  ASSERT_LT(ball->node().position().y, 2.0f) << "falling";
  // No frame runs between this line and the one that puts the ball back, so the settings must
  // survive an off and on that falls between two steps.
  ball->node().SetParent(&shelf->node(), false);  // off
  auto* rb = ball->GetComponent<RigidBody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  rb->SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
  ball->GetComponent<SphereCollider>()->SetEnabled(false);
  ball->node().SetParent(nullptr, false);  // on again before the next step
  const float y = ball->node().position().y;
  Frames(10);
  EXPECT_NEAR(ball->node().position().y, y, 1e-5f);
  const BodyId id = physics.BodyOf(*ball);
  // Asks the physics world itself, because the components would return the new settings even if
  // these had not reached the body.
  EXPECT_EQ(physics.world().Type(id), BodyType::Kinematic);
  EXPECT_FALSE(physics.world().UseGravity(id));
  EXPECT_EQ(physics.world().CollisionDetection(id), CollisionDetectionMode::Discrete);
}

TEST_F(PhysicsScene, KinematicBodyFollowsItsNodeAndParents) {
  Floor();
  SceneObject* carrier = world.CreateObject("Carrier");
  carrier->node().SetPosition(Vec3(-3, 0, 0));
  SceneObject* paddle = world.CreateObject("Paddle", &carrier->node());
  paddle->node().SetLocalPosition(Vec3(0, 0.5f, 0));
  paddle->AddComponent<BoxCollider>()->SetSize(Vec3(0.4f, 1, 2));
  paddle->AddComponent<RigidBody>()->SetIsKinematic(true);
  SceneObject* ball = Ball(Vec3(0, 0.2f, 0));
  for (int i = 0; i < 60; ++i) {
    // Only the parent moves, 0.08 m a frame or 4 m/s, so the paddle's body must follow its node's
    // world position rather than its local one.
    carrier->node().SetPosition(Vec3(-3 + 0.08f * i, 0, 0));
    Frame();
  }
  auto hits = Physics::OverlapSphere(Vec3(carrier->node().position().x, 0.5f, 0), 0.1f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(&hits[0]->object(), paddle);
  // The carrier ends at -3 + 0.08 x 59 = 1.72 and the paddle's front face 0.2 further on, so a
  // pushed ball is past 1.7.
  EXPECT_GT(ball->node().position().x, 1.7f) << "pushed along by the paddle";
}

TEST_F(PhysicsScene, BothObjectsHearTheContactWithTheSameImpulse) {
  SceneObject* floor = Floor();
  SceneObject* ball = Ball(Vec3(0, 1, 0));
  auto* floorProbe = floor->AddComponent<ContactProbe>();
  auto* ballProbe = ball->AddComponent<ContactProbe>();
  Frames(60);
  // One contact each although the ball goes on resting there: it is reported when the touch
  // begins, not at each step.
  ASSERT_EQ(ballProbe->seen.size(), 1u);
  ASSERT_EQ(floorProbe->seen.size(), 1u);
  const Contact& b = ballProbe->seen[0];
  const Contact& f = floorProbe->seen[0];
  EXPECT_EQ(b.other.Get(), floor);
  EXPECT_EQ(f.other.Get(), ball);
  EXPECT_EQ(b.otherCollider.Get(), floor->GetComponent<BoxCollider>());
  EXPECT_EQ(b.collider.Get(), ball->GetComponent<SphereCollider>());
  // The impulse has the same sign for both objects, unlike the normals, which are turned to suit
  // each receiver.
  EXPECT_EQ(b.impulse, f.impulse);
  EXPECT_GT(glm::length(b.impulse), 0.5f);
  EXPECT_NEAR(ballProbe->points[0][0].normal.y, 1, 1e-3f) << "from the floor towards the ball";
  EXPECT_NEAR(floorProbe->points[0][0].normal.y, -1, 1e-3f);
  EXPECT_LT(f.relativeVelocity.y, -3.0f) << "the ball came down at the floor";
}

TEST_F(PhysicsScene, HandlersMayReparentDeactivateAndToggleWhileOtherHandlersStillRun) {
  SceneObject* floor = Floor();
  SceneObject* ball = Ball(Vec3(0, 0.6f, 0));
  SceneObject* bystander = Ball(Vec3(3, 0.2f, 0));
  SceneObject* carrier = world.CreateObject("Carrier");
  carrier->node().SetPosition(Vec3(0, 2, 0));
  auto* floorProbe = floor->AddComponent<ContactProbe>();
  auto* ballProbe = ball->AddComponent<ContactProbe>();
  int ballHandlersAfterChange = 0;
  floorProbe->onContact = [&](ContactProbe&, const Contact& c) {
    // The floor also hears the bystander land, which must not set off the changes.
    if (c.other.Get() != ball) return;
    // Inside the handlers: re-parent the ball under the carrier, make it kinematic, switch a
    // bystander off.
    ball->node().SetParent(&carrier->node(), true);
    ball->GetComponent<RigidBody>()->SetIsKinematic(true);
    bystander->SetActive(false);
  };
  ballProbe->onContact = [&](ContactProbe&, const Contact& c) {
    if (c.other.Get() == floor) ++ballHandlersAfterChange;
  };
  Frames(40);
  EXPECT_EQ(ballHandlersAfterChange, 1) << "the ball's own handler still ran for that contact";
  EXPECT_EQ(physics.world().BodyCount(), 2u) << "floor and ball; the bystander's body left";
  // The probe's lowest point is 0.1 above the floor, so it could find nothing but the bystander.
  EXPECT_TRUE(Physics::OverlapSphere(Vec3(3, 0.3f, 0), 0.2f).empty());
  const Vec3 start = ball->node().position();
  for (int i = 1; i <= 10; ++i) {
    carrier->node().SetPosition(Vec3(0.1f * i, 2, 0));
    Frame();
  }
  // Kinematic now, the ball keeps its offset from the carrier, which moves 0.1 a frame to x = 1.
  EXPECT_NEAR(ball->node().position().x, start.x + 1.0f, 1e-4f) << "the ball rides with its new parent";
  auto hits = Physics::OverlapSphere(ball->node().position(), 0.05f);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(&hits[0]->object(), ball) << "its body moved along";

  bystander->SetActive(true);
  world.Destroy(ball);
  Frames(2);
  EXPECT_EQ(physics.world().BodyCount(), 2u) << "floor and bystander again";
}

TEST_F(PhysicsScene, TriggerCollidersLetBodiesThroughUntilSwitchedOff) {
  SceneObject* floor = Floor();
  floor->GetComponent<BoxCollider>()->SetIsTrigger(true);
  SceneObject* ball = Ball(Vec3(0, 1, 0));
  // After 0.8 s of ordinary gravity the ball has fallen about 3 m, so it is already below the
  // floor when that turns solid.
  Frames(40);
  floor->GetComponent<BoxCollider>()->SetIsTrigger(false);
  SceneObject* second = Ball(Vec3(2, 1, 0));
  Frames(60);
  EXPECT_LT(ball->node().position().y, -0.5f);
  EXPECT_NEAR(second->node().position().y, 0.2f, 0.02f);
  floor->GetComponent<BoxCollider>()->SetEnabled(false);
  // The second ball is at rest when its support goes, and must start falling without being
  // touched.
  Frames(60);
  EXPECT_LT(second->node().position().y, -0.5f) << "a disabled collider holds nothing";
}

TEST_F(PhysicsScene, JointsComeFromSceneData) {
  std::string error;
  // The hinge finds its other body by name. Its anchor is 0.3 above the thigh's centre, so the
  // pivot sits at 1.5 + 0.3 = 1.8, and the axis along x lets the thigh swing in the y-z plane
  // between -10 and 10 degrees.
  Scene* s = world.LoadSceneFromText("Rig", R"({"objects": [
    {"name": "Hip", "position": [0, 2, 0], "components": [
      {"type": "RigidBody", "isKinematic": true},
      {"type": "BoxCollider", "size": [0.3, 0.2, 0.2]}]},
    {"name": "Thigh", "position": [0, 1.5, 0], "components": [
      {"type": "RigidBody", "mass": 1, "angularDrag": 0.85, "collisionDetectionMode": "ContinuousDynamic"},
      {"type": "CapsuleCollider", "radius": 0.08, "height": 0.6},
      {"type": "HingeJoint", "connectedBody": "Hip", "anchor": [0, 0.3, 0], "axis": [1, 0, 0],
       "minLimit": -10, "maxLimit": 10}]}]})",
                                     true, &error);
  ASSERT_NE(s, nullptr) << error;
  SceneObject* thigh = world.FindObject("Thigh");
  ASSERT_NE(thigh, nullptr);
  EXPECT_EQ(thigh->GetComponent<RigidBody>()->collisionDetectionMode(),
            CollisionDetectionMode::ContinuousDynamic);
  // The joint exists in the physics world only after a frame has run.
  Frame();
  EXPECT_TRUE(physics.world().IsValid(thigh->GetComponent<HingeJoint>()->jointId()));
  // A change of velocity, independent of mass, across the hinge axis and strong enough to drive
  // the thigh into its limit.
  thigh->GetComponent<RigidBody>()->AddForce(Vec3(0, 0, 5), ForceMode::VelocityChange);
  float maxAngle = 0;
  for (int i = 0; i < 50; ++i) {
    Frame();
    // The peak is kept over all frames because the thigh can swing back. Angle() has no sign, so
    // either direction counts.
    maxAngle = std::max(maxAngle, Angle(thigh->node().rotation(), kIdentity));
  }
  // The two bounds lie 5 degrees either side of the limit of 10: the thigh must really swing, and
  // may overshoot a little.
  EXPECT_GT(maxAngle, 5.0f);
  EXPECT_LT(maxAngle, 15.0f) << "held by the hinge limit";
  // The anchor, taken through the thigh's node, must still be within 5 cm of the pivot, so the
  // joint has not been pulled apart.
  EXPECT_NEAR(glm::length(thigh->node().TransformPoint(Vec3(0, 0.3f, 0)) - Vec3(0, 1.8f, 0)), 0, 0.05f);
}

}  // namespace
