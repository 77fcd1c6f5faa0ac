/*
 * Exercises aiming, throwing and the view from the pointer and joystick down to the player and its
 * camera rig. Touches builds a room, a one-object catalogue, rig, player, joystick and input
 * router; its helpers first dispatch a pointer event and then call the router's matching handler
 * by hand. What follows is read from the fixture's recorder and from the angles of player and
 * camera. Most effects need frames to settle, so the tests step time between an action and its
 * check, whereas a reset is mostly checked at once.
 */
#include <gtest/gtest.h>

#include "ThrowFixture.h"
#include "engine/ui/Joystick.h"
#include "game/throwing/CustomCamera.h"
#include "game/throwing/InputManager.h"
#include "game/throwing/Player.h"
#include "game/throwing/ProjectileManager.h"

namespace {

// The play area's calls with a player in a room and a joystick.
struct Touches : ThrowFixture {
  InputManager* router = nullptr;
  Player* player = nullptr;
  CustomCamera* rig = nullptr;
  engine::Joystick* stick = nullptr;

  // Objects are made dormant so that their fields are filled in before their components wake; the
  // rig, player and router are woken only once all the references between them exist. The closing
  // frame lets them start before a test acts.
  void SetUp() override {
    ThrowFixture::SetUp();
    Box("Wall", "Room", {0, 1.5f, 6}, {20, 3, 0.2f});
    engine::SceneObject* c = Dormant("ProjectileManager");
    auto* catalogue = c->AddComponent<ProjectileManager>();
    catalogue->allProjectiles = {"Projectiles/Ball"};
    catalogue->baseProjectiles = {"Projectiles/Ball"};
    c->SetActive(true);
    engine::SceneObject* r = Dormant("CameraRig");
    r->node().SetPosition({0, 1.5f, 0});
    rig = r->AddComponent<CustomCamera>();
    rig->mainCam = world.CreateObject("Camera", &r->node())->AddComponent<engine::Camera>();
    rig->speed = 8;
    engine::SceneObject* p = Dormant("Player");
    p->node().SetPosition({0, 1.5f, 0});
    player = p->AddComponent<Player>();
    player->maxHorizontalAngle = 50;
    player->targetLayerMask = LayerMask::Of({"Room"});
    stick = world.CreateObject("Joystick")->AddComponent<engine::Joystick>();
    engine::SceneObject* i = Dormant("InputManager");
    router = i->AddComponent<InputManager>();
    router->joystick = stick;
    r->SetActive(true);
    p->SetActive(true);
    i->SetActive(true);
    Frames(1);
  }
  // The router's handlers take no arguments, so the event has to be dispatched before the handler
  // is called for the new position to be in place.
  void Pointer(engine::PointerEventType pType, engine::Vec2 pViewport) {
    input.InjectViewport(pType, pViewport);
    input.Dispatch();
  }
  void Press(engine::Vec2 pAt) {
    Pointer(engine::PointerEventType::Down, pAt);
    router->OnTap();
  }
  void Drag(engine::Vec2 pTo) {
    Pointer(engine::PointerEventType::Move, pTo);
    router->OnDrag();
  }
  void Release(engine::Vec2 pAt) {
    Pointer(engine::PointerEventType::Up, pAt);
    router->OnRelease();
  }
  void Tap(engine::Vec2 pAt) {
    Press(pAt);
    Release(pAt);
  }
};

// One tap on the title must both start play and throw, each exactly once.
TEST_F(Touches, ATapOnTheTitleStartsPlayAndThrowsADragNever) {
  Tap({0.5f, 0.5f});
  EXPECT_EQ(rec.plays, 1);
  EXPECT_EQ(rec.thrown, 1) << "the tap that starts play is also the first throw";

  Frames(60);
  Press({0.5f, 0.5f});
  Drag({0.501f, 0.5f});
  Release({0.501f, 0.5f});
  EXPECT_EQ(rec.thrown, 1) << "a press that moved is never a tap";
  EXPECT_FALSE(router->dragging());
  // A swipe turns by 750 degrees per screen width, against the finger: 0.501 - 0.5 = 0.001 of the
  // width gives -0.75 degrees.
  EXPECT_NEAR(player->horizontalAngle(), -0.001f * 750, 0.01f);

  rec.state = GameState::LevelComplete;  // the end-of-level screen
  Tap({0.5f, 0.5f});
  EXPECT_EQ(rec.thrown, 1);
  EXPECT_EQ(rec.plays, 1);
}

// The horizontal angle is what the swipe asks for, before the limit: a full width gives -750
// although the player's limit is 50. Only the yaw is held within that limit.
TEST_F(Touches, ADragAcrossTheScreenInOneStepPassesMinusOne) {
  Press({0, 0.5f});
  Drag({1, 0.5f});
  EXPECT_NEAR(player->horizontalAngle(), -750, 1e-3f);
}

TEST_F(Touches, JoystickSteersAndIsRecentredOnReset) {
  // The input is set before the event is raised because the router passes the stick's value on
  // when it hears the event. Full deflection then settles at 1 x 50 degrees.
  stick->SetInput(1);
  stick->onDrag.Raise();
  EXPECT_TRUE(player->joystickRotation());
  Frames(240);
  EXPECT_NEAR(player->yaw(), 50, 0.05f);
  onReset.Raise();
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0);
  EXPECT_NEAR(player->yaw(), 0, 1e-3f);
}

// The new router is added to an active object, so it wakes inside AddComponent and must already
// have found the stick, with no frame in between.
TEST_F(Touches, WithoutANamedJoystickTheScenesOneSteers) {
  world.Destroy(&router->object());
  Frames(1);
  engine::SceneObject* i = world.CreateObject("InputManager");
  router = i->AddComponent<InputManager>();
  EXPECT_EQ(router->joystick.Get(), stick);
  stick->SetInput(-0.5f);
  stick->onTap.Raise();
  // Half deflection to the left settles at -0.5 x 50 = -25 degrees. This time the stick's tap
  // event does the steering, not its drag event.
  Frames(240);
  EXPECT_NEAR(player->yaw(), -25, 0.05f);
}

// The camera is created after the rig has woken but before its first frame, so a rig that searched
// only on waking would miss it. The camera hangs from the player here, which is why it turns with
// the throw direction although the rig is a separate object.
TEST_F(Touches, ARigWithoutANamedCameraTakesTheScenesOneThatTurnsWithThePlayer) {
  world.Destroy(&rig->object());
  world.Destroy(&rig->mainCam->object());
  Frames(1);
  engine::SceneObject* rigObject = world.CreateObject("Rig");
  auto* lateRig = rigObject->AddComponent<CustomCamera>();
  EXPECT_EQ(lateRig->camera(), nullptr) << "no camera in the scene yet";
  engine::SceneObject* eye = world.CreateObject("Camera", &player->node());
  eye->node().SetLocalEulerAngles({7, 0, 0});
  auto* cam = eye->AddComponent<engine::Camera>();
  Frames(1);
  ASSERT_EQ(lateRig->camera(), cam) << "found at start";
  // The camera's own tilt of 7 degrees becomes the base rotation, the pose that a reset has to
  // bring back after a shake.
  EXPECT_NEAR(engine::Angle(lateRig->baseRotation(), engine::Euler(7, 0, 0)), 0, 1e-3f);
  player->SetJoystickRotation(1);
  Frames(240);
  EXPECT_NEAR(engine::EulerAngles(cam->node().rotation()).y, 50, 0.1f) << "the view turns with the thrower";
  lateRig->Shake(1, 10, 10, true, 1);
  Frames(5);
  onReset.Raise();
  EXPECT_NEAR(engine::Angle(cam->node().localRotation(), engine::Euler(7, 0, 0)), 0, 1e-3f);
}

TEST_F(Touches, CameraFollowsResetsAndIsFoundBeforeItWakes) {
  EXPECT_EQ(CustomCamera::instance(), rig);
  rig->speed = 60;  // speed x frame time >= 1: straight to its place
  // Only the player is moved, so the rig's x of 1 after one frame can come only from following it.
  player->node().SetPosition({1, 1.5f, 0});
  Frames(1);
  EXPECT_NEAR(rig->node().position().x, 1, 1e-5f);

  rig->Shake(1, 20, 10, true, -1);
  Frames(10);
  EXPECT_GT(engine::Angle(rig->mainCam->node().localRotation(), rig->baseRotation()), 0.01f);
  // A reset in the middle of a shake puts both the camera's rotation and the rig's position back
  // at once, without waiting for a frame. The ten frames afterwards would show a shake that was
  // still running.
  onReset.Raise();
  EXPECT_NEAR(engine::Angle(rig->mainCam->node().localRotation(), rig->baseRotation()), 0, 1e-3f);
  EXPECT_NEAR(rig->node().position().x, 0, 1e-5f);
  Frames(10);
  EXPECT_NEAR(engine::Angle(rig->mainCam->node().localRotation(), rig->baseRotation()), 0, 1e-3f)
      << "the shake does not come back";

  // The field of view overshoots on its way, lands exactly, and a reset leaves it alone.
  rig->ChangeFOV(80, 0.5f);
  // The peak is sampled frame by frame because the final value alone would not show the overshoot.
  float highest = 0;
  for (int f = 0; f < 40; ++f) {
    Frames(1);
    highest = std::max(highest, rig->fieldOfView());
  }
  EXPECT_GT(highest, 80.5f);
  EXPECT_FLOAT_EQ(rig->fieldOfView(), 80);
  onReset.Raise();
  EXPECT_FLOAT_EQ(rig->fieldOfView(), 80);
  // Going back to 60 takes this separate call, since the reset above left the field of view at 80.
  rig->ResetFOV();
  Frames(60);
  EXPECT_FLOAT_EQ(rig->fieldOfView(), 60);

  // Asked for before any camera woke, the scene's camera answers.
  world.Destroy(&rig->object());
  Frames(1);
  engine::SceneObject* late = Dormant("LateRig");
  auto* lateRig = late->AddComponent<CustomCamera>();
  EXPECT_EQ(CustomCamera::instance(), nullptr) << "inactive objects are not searched";
  late->SetActive(true);
  EXPECT_EQ(CustomCamera::instance(), lateRig);
}

}  // namespace

// The hand-built rig and player are replaced by the game's own Player template, which brings its
// rig and camera with it. The frame after the two Destroy calls clears the old ones, so that
// instance() can answer with the new ones.
TEST_F(Touches, TheGamesRigCarriesTheCameraAndTurnsWithTheThrowerWithoutDrifting) {
  world.Destroy(&rig->object());
  world.Destroy(&player->object());
  Frames(1);
  engine::SceneObject* thrower = world.Instantiate("Player");
  ASSERT_NE(thrower, nullptr);
  Frames(1);
  CustomCamera* gameRig = CustomCamera::instance();
  ASSERT_NE(gameRig, nullptr);
  ASSERT_NE(gameRig->camera(), nullptr);
  const engine::Node& rigNode = gameRig->node();
  const engine::Node& cam = gameRig->camera()->node();
  EXPECT_EQ(cam.parent(), &rigNode) << "the rig carries the camera";
  EXPECT_EQ(rigNode.parent(), &thrower->node()) << "and turns with the thrower";
  // The view is noted before any turn. The position is later compared exactly, so even a small
  // rounding error left by following or resetting would fail the test.
  const engine::Vec3 eye = cam.position();
  const engine::Quat look = cam.rotation();
  Player* gamePlayer = Player::instance();
  ASSERT_NE(gamePlayer, nullptr);
  gamePlayer->SetJoystickRotation(1);
  Frames(240);
  // The limit is read from the template, so retuning the angle in the data does not break this
  // test.
  EXPECT_NEAR(engine::EulerAngles(cam.rotation()).y, gamePlayer->maxHorizontalAngle, 0.1f);
  EXPECT_EQ(rigNode.localPosition(), engine::Vec3(0)) << "the follow step leaves a rig in place untouched";
  onReset.Raise();
  Frames(1);
  EXPECT_EQ(cam.position(), eye) << "back to the same view, exactly";
  EXPECT_NEAR(engine::Angle(cam.rotation(), look), 0, 1e-3f);
}
