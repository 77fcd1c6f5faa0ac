/*
 * Drives a player in a small physics room and checks aiming, throwing, turning and the reuse of
 * thrown objects. A test builds the room, sets the pointer, calls the player and steps frames,
 * then reads the outcome from the fixture's recorder, rec, and from the player's own state. The
 * catalogue has to be active before the player, because the player's choice of objects comes from
 * the owned list held there. The shoot interval, swipes and flight advance with stepped frames, so
 * the same check is often made on both sides of a Frames call.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "ThrowFixture.h"
#include "engine/core/Trace.h"
#include "engine/render/Bounds.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/throwing/CustomCamera.h"
#include "game/throwing/Explosive.h"
#include "game/throwing/InputManager.h"
#include "game/throwing/Player.h"
#include "game/throwing/Projectile.h"
#include "game/throwing/ProjectileManager.h"

namespace {

// A room to throw in: a floor and a wall 6 m ahead, a camera rig at the player, the catalogue and
// the player (max yaw 45, interval 0.5 s).
struct Thrower : ThrowFixture {
  ProjectileManager* catalogue = nullptr;
  Player* player = nullptr;
  CustomCamera* rig = nullptr;

  // Fills the component fields while each object is still inactive and switches it on last, so
  // whatever runs on activation finds them complete. pOwned becomes the base set, which fixes the
  // kinds the player can be handed.
  void Build(std::vector<std::string> pOwned = {"Projectiles/Nokia", "Projectiles/Ball"}) {
    // The floor is 0.2 thick and centred at -0.1, so its top lies at y = 0, and the wall stands on
    // it from y = 0 to y = 3.
    Box("Floor", "Room", {0, -0.1f, 3}, {20, 0.2f, 20});
    Box("Wall", "Room", {0, 1.5f, 6}, {20, 3, 0.2f});
    engine::SceneObject* c = Dormant("ProjectileManager");
    catalogue = c->AddComponent<ProjectileManager>();
    for (const char* kind : {"Nokia", "Ball", "Bomb", "Brick"})
      catalogue->allProjectiles.push_back(std::string("Projectiles/") + kind);
    // Explosives are listed by kind, not by template name, so one entry covers all tiers of Bomb.
    catalogue->explosives = {ProjectileTypes::Bomb};
    catalogue->baseProjectiles = std::move(pOwned);
    c->SetActive(true);

    engine::SceneObject* p = Dormant("Player");
    p->node().SetPosition({0, 1.5f, 0});
    // The hand is a child of the player and turns with it. Objects to be thrown are parented here
    // until they leave for the level.
    engine::SceneObject* hand = world.CreateObject("Hand", &p->node());
    hand->node().SetLocalPosition({0.2f, -0.3f, 0.4f});
    player = p->AddComponent<Player>();
    player->maxHorizontalAngle = 45;
    player->shootInterval = 0.5f;
    player->throwForce = 15;
    player->rotationSpeed = 6;
    player->projectileContainer = hand;
    player->targetLayerMask = LayerMask::Of({"Room", "Breakable", "Character"});
    player->breakableLayerMask = LayerMask::Of({"Breakable"});
    player->characterLayerMask = LayerMask::Of({"Character"});

    engine::SceneObject* r = Dormant("CameraRig");
    r->node().SetPosition({0, 1.5f, 0});
    engine::SceneObject* cam = world.CreateObject("Camera", &r->node());
    rig = r->AddComponent<CustomCamera>();
    rig->mainCam = cam->AddComponent<engine::Camera>();
    p->SetActive(true);
    r->SetActive(true);
    // The first frame completes start-up; the tests rely on an object being in hand as soon as
    // Build returns.
    Frames(1);
  }

  /// Puts the primary pointer at a viewport point.
  void PointAt(engine::Vec2 pViewport) {
    // A down and an up at the same point make a tap without a drag, so the player does not turn.
    // The events are queued first and reach their listeners in Dispatch.
    input.InjectViewport(engine::PointerEventType::Down, pViewport);
    input.InjectViewport(engine::PointerEventType::Up, pViewport);
    input.Dispatch();
  }
};

TEST_F(Thrower, ThrowsOnlyWithAnObjectInHandAndATargetUnderThePointer) {
  Build();
  ASSERT_TRUE(player->canShoot());
  PointAt({0.5f, 0.5f});
  // Kept before the throw, since afterwards the player moves on to another object.
  Projectile* first = player->currentProjectile();
  player->Shoot();
  EXPECT_EQ(rec.thrown, 1);
  EXPECT_FALSE(player->canShoot());
  EXPECT_EQ(first->node().parent(), &levelRoot->node()) << "thrown objects go away with the level";
  player->Shoot();
  EXPECT_EQ(rec.thrown, 1) << "a tap during the shoot interval does nothing";
  // The two waits bracket the 0.5 s interval: 25 frames stop short of it and 35 in total are past
  // it.
  Frames(25);
  EXPECT_FALSE(player->canShoot());
  Frames(10);
  ASSERT_TRUE(player->canShoot()) << "a new object after the interval";
  EXPECT_NE(player->currentProjectile(), first);

  PointAt({0.5f, 0.99f});  // straight up: over the wall, into the open
  // Pitching the camera by -80 degrees turns the view almost straight up, so the aiming ray passes
  // over the 3 m wall and finds no target.
  rig->mainCam->node().SetLocalRotation(engine::Euler(-80, 0, 0));
  player->Shoot();
  EXPECT_EQ(rec.thrown, 1) << "nothing hit: no throw, nothing counted";
  // A throw that finds no target must not start the interval or use up the object; the player can
  // try again at once.
  EXPECT_TRUE(player->canShoot());
}

TEST_F(Thrower, EachThrowWritesItsKindAndTierToTheTrace) {
  // With a single owned kind the projectile name in the trace is known in advance.
  Build({"Projectiles/Brick"});
  // One file per test process: ctest runs tests side by side.
  const std::string path = ::testing::TempDir() + "throw-trace-" + std::to_string(getpid()) + ".jsonl";
  ASSERT_TRUE(engine::Trace::Open(path));
  PointAt({0.5f, 0.5f});
  player->Shoot();
  player->Shoot();  // during the interval: no line
  // The trace is closed before it is read, so that buffered lines have reached the file.
  engine::Trace::Close();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string all = text.str();
  EXPECT_NE(all.find(R"("kind":"throw","projectile":"Brick","tier":0)"), std::string::npos) << all;
  // The first and the last match are at the same place, so the text occurs once. The check above
  // has already ruled out that it is absent, where both searches would return npos and agree as
  // well.
  EXPECT_EQ(all.find("\"throw\""), all.rfind("\"throw\"")) << "one line";
  std::remove(path.c_str());
}

TEST_F(Thrower, ThrownObjectFliesAtTheAimedPointAndFallsUnderGravity) {
  Build();
  PointAt({0.5f, 0.5f});
  Projectile* p = player->currentProjectile();
  // Copied by value, because the node moves once the object is thrown.
  const engine::Vec3 start = p->node().position();
  player->Shoot();
  // Nokia or Ball may be in hand and their weight classes can differ, so the three throw sounds
  // are added up instead of naming one.
  EXPECT_EQ(rec.Sounds("Throw_Light") + rec.Sounds("Throw_Medium") + rec.Sounds("Throw_Heavy"), 1);
  Frames(2);
  const engine::Vec3 v = p->rigidbody()->velocity();
  EXPECT_NEAR(glm::length(v), 15.0f, 0.5f) << "launch speed is the throw force, whatever the mass";
  // From the hand near (0.2, 1.2, 0.4) to the wall at about (0, 1.5, 5.9) the path is almost pure
  // z, so nearly all of the speed of 15 lies on that axis.
  EXPECT_GT(v.z, 14.0f);
  Frames(10);
  EXPECT_LT(p->rigidbody()->velocity().y, v.y) << "gravity acts from the throw";
  EXPECT_GT(p->node().position().z, start.z);
}

TEST_F(Thrower, LateInTheLevelOnlyExplosivesAreHandedOutAndWithoutOneAnyOwnedObject) {
  Build({"Projectiles/Nokia", "Projectiles/Ball", "Projectiles/Bomb"});
  // Collects the kinds handed out over n resets. The pick varies, so the samples are large: with
  // even odds among three kinds, 40 draws would miss one about three times in ten million.
  auto kinds = [&](int n) {
    std::set<ProjectileTypes> seen;
    for (int i = 0; i < n; ++i) {
      player->Reset();
      seen.insert(player->currentProjectile()->projectileType);
      Frames(1);
    }
    return seen;
  };
  rec.state = GameState::InGame;
  rec.progression = 0.74f;
  EXPECT_EQ(kinds(40).size(), 3u) << "before three quarters explosives are in the general pool";
  // The limit itself counts as late: 0.74 still uses the general pool and 0.75 the explosive one.
  rec.progression = 0.75f;
  EXPECT_EQ(kinds(20), (std::set<ProjectileTypes>{ProjectileTypes::Bomb}));
  rec.state = GameState::LevelComplete;  // level complete
  EXPECT_EQ(kinds(40).size(), 3u) << "only while playing";

  // Bomb is the last of the base set, so pop_back removes it. The player keeps lists of its own,
  // which stay stale until UpdateCurrentProjectiles rebuilds them.
  catalogue->currentProjectiles.pop_back();
  player->UpdateCurrentProjectiles();
  rec.state = GameState::InGame;
  EXPECT_EQ(kinds(40), (std::set<ProjectileTypes>{ProjectileTypes::Nokia, ProjectileTypes::Ball}))
      << "no explosive owned: the late pool falls back to every owned object";
}

// Both ways of turning are pushed past or up to the limit of 45 degrees set in Build, with enough
// frames for the turn to settle.
TEST_F(Thrower, YawStaysWithinTheLimitForJoystickAndSwipe) {
  Build();
  player->SetJoystickRotation(1);
  Frames(240);
  EXPECT_NEAR(player->yaw(), 45, 0.05f);
  player->SetJoystickRotation(-1);
  Frames(240);
  EXPECT_NEAR(player->yaw(), -45, 0.05f);

  player->SetJoystickRotation(0);
  Frames(240);
  player->SetRotation(60.0f / 750.0f);  // asks for 60 degrees
  // A swipe takes over from the joystick, so the two do not steer at once.
  EXPECT_FALSE(player->joystickRotation());
  Frames(60);
  EXPECT_NEAR(player->yaw(), 45, 0.05f);
  ASSERT_FALSE(rec.maxFov.empty());
  EXPECT_NEAR(rec.maxFov.back(), 45, 0.05f) << "the level manager hears the clamped yaw";

  struct Case {
    float read, yaw;
  };
  // A rotation read back as 0 to 360 is mapped to the range above -180 up to 180: 350 becomes -10,
  // 180 stays and 181 becomes -179. Without this a small left turn, read as 350, would look far
  // beyond a limit of 45.
  for (Case c : {Case{350, -10}, Case{180, 180}, Case{181, -179}, Case{10, 10}, Case{0, 0}}) {
    EXPECT_FLOAT_EQ(Player::SignedYaw(c.read), c.yaw) << c.read;
  }
}

TEST_F(Thrower, ResetStraightensUpAndHandsAFreshObject) {
  Build();
  PointAt({0.5f, 0.5f});
  // By the scale of 750 degrees this asks for 15 degrees, and five frames later the swipe tween
  // may still be running when the reset comes.
  player->SetRotation(0.02f);
  Frames(5);
  // Held through a Ref rather than a plain pointer, so the test can ask later whether the object
  // still exists.
  engine::Ref<Projectile> thrown = player->currentProjectile();
  player->Shoot();
  onReset.Raise();
  // The reset takes effect inside Raise: yaw, hand and interval are checked before another frame
  // has passed.
  EXPECT_NEAR(player->yaw(), 0, 1e-3f);
  EXPECT_TRUE(player->canShoot());
  EXPECT_NE(player->currentProjectile(), thrown.Get());
  Frames(1);
  ASSERT_TRUE(thrown) << "the thrown object is kept for a later throw";
  EXPECT_NE(thrown->node().parent(), &levelRoot->node()) << "it left the level";
  // The object in hand is rightly active, so being hidden is demanded only of one that is not in
  // hand.
  if (thrown.Get() != player->currentProjectile()) {
    EXPECT_FALSE(thrown->object().activeInHierarchy()) << "out of the room until it is thrown again";
  }
  EXPECT_FALSE(tweens.IsTweening(&player->node()));
  // If the tween had merely been overruled, these frames would turn the player away from zero
  // again.
  Frames(60);
  EXPECT_NEAR(player->yaw(), 0, 1e-3f) << "the old swipe tween does not come back";
  EXPECT_TRUE(player->canShoot());
}

}  // namespace

namespace {

// The screen share (0..1) of the rectangle the camera sees `pObject`'s renderers in, clipped to the
// screen: what the object in hand hides of the room.
float ScreenShare(const engine::Camera& pCam, const engine::SceneObject& pObject) {
  std::vector<engine::MeshRenderer*> renderers;
  const_cast<engine::SceneObject&>(pObject).GetComponentsInChildren<engine::MeshRenderer>(renderers, false);
  // The limits start inside out, so the first corner replaces both. With no renderer they clamp to
  // lo = 1 and hi = 0, the sides come out as -1, and the result is 0.
  engine::Vec2 lo(1e9f), hi(-1e9f);
  for (const engine::MeshRenderer* mr : renderers) {
    const engine::Bounds b = mr->worldBounds();
    // The three low bits of i choose min or max on x, y and z; i = 5 gives max x, min y, max z.
    // The rectangle around all eight projected corners can be larger than the visible shape, so
    // the share errs upwards.
    for (int i = 0; i < 8; ++i) {
      const engine::Vec3 corner{i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y,
                                i & 4 ? b.max.z : b.min.z};
      const engine::Vec3 v = pCam.WorldToViewportPoint(corner);
      lo = glm::min(lo, engine::Vec2(v));
      hi = glm::max(hi, engine::Vec2(v));
    }
  }
  // Parts off the screen hide nothing. An object wholly to the right, say from 1.2 to 1.5, clamps
  // to 1 on both sides and counts as width 0.
  lo = glm::clamp(lo, engine::Vec2(0), engine::Vec2(1));
  hi = glm::clamp(hi, engine::Vec2(0), engine::Vec2(1));
  return std::max(0.0f, hi.x - lo.x) * std::max(0.0f, hi.y - lo.y);
}

}  // namespace

// Objects thrown into a level come back when it goes and are handed out again, each as a fresh copy
// of its template would be: in hand at the local origin, at its size in hand, an inert model with its
// collider off and no contact yet; an explosive unlit, its effect back on it, stopped. After the first
// level nothing new is made.
TEST_F(Thrower, ThrownObjectsComeBackAsNewAndAreThrownAgain) {
  Build({"Projectiles/Bomb"});
  const engine::Node* hand = player->currentProjectile()->node().parent();
  // Taken from the first object, before any throw; reused objects must return to exactly this
  // size.
  const engine::Vec3 heldScale = player->currentProjectile()->node().localScale();
  PointAt({0.5f, 0.5f});
  size_t madeAfterFirst = 0;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 4; ++i) {
      Projectile* held = player->currentProjectile();
      ASSERT_NE(held, nullptr);
      EXPECT_EQ(held->node().parent(), hand);
      EXPECT_EQ(held->node().localPosition(), engine::Vec3(0));
      EXPECT_EQ(held->node().localScale(), heldScale);
      EXPECT_TRUE(held->object().activeInHierarchy());
      EXPECT_TRUE(held->rigidbody()->isKinematic());
      EXPECT_FALSE(held->rigidbody()->useGravity());
      EXPECT_FALSE(held->mainCollider()->enabled());
      EXPECT_FALSE(held->collided());
      // A reused bomb carries more state than a plain object, so its fuse result and its effect
      // are checked as well.
      if (const auto* bomb = dynamic_cast<const Explosive*>(held)) {
        EXPECT_FALSE(bomb->exploded());
        ASSERT_TRUE(bomb->explosionEffect);
        EXPECT_EQ(bomb->explosionEffect->node().parent(), &held->node()) << "the effect is back on it";
        EXPECT_EQ(bomb->explosionEffect->particleCount(), 0);
      }
      player->Shoot();
      ASSERT_FALSE(player->canShoot()) << "round " << round << ", throw " << i;
      // Longer than the shoot interval, so the next pass finds a new object in hand.
      Frames(40);
    }
    Frames(120);  // the last fuses burn down and the bombs blow up
    // Measured after one full level of four throws, the most that are out at once. Later rounds
    // throw as many, so a higher count would mean that returned objects are not being reused.
    if (round == 0) madeAfterFirst = player->pool().made();
    onReset.Raise();
    Frames(1);
    EXPECT_EQ(levelRoot->node().children().size(), 0u) << "every thrown object left the level";
  }
  EXPECT_EQ(player->pool().made(), madeAfterFirst) << "the later levels threw the same objects again";
  // Three rounds of four throws make twelve, which shows that no throw was silently refused.
  EXPECT_GT(rec.thrown, 11);
}

TEST_F(ThrowFixture, EveryObjectInHandHidesAtMostAnEighthOfAPortraitScreen) {
  // The portrait size is set before the camera exists, so its first frame already uses that
  // aspect.
  engine->SetScreenSize({540, 1170});
  ASSERT_NE(world.Instantiate("ProjectileManager"), nullptr);
  engine::SceneObject* p = world.Instantiate("Player");
  ASSERT_NE(p, nullptr);
  Frames(1);
  Player* player = p->GetComponent<Player>();
  CustomCamera* rig = CustomCamera::instance();
  ASSERT_TRUE(player && rig && rig->camera());
  float largest = 0;
  std::string largestName;
  for (const auto& ref : ProjectileManager::instance()->templates()) {
    const Projectile* t = ref.Get();
    // Puts a chosen template in hand directly, bypassing the varying pick, so that all of them are
    // measured.
    player->TakeInHand(*t);
    Frames(1);
    const Projectile* held = player->currentProjectile();
    ASSERT_NE(held, nullptr);
    const float share = ScreenShare(*rig->camera(), held->object());
    // On 540 by 1170 pixels the upper limit is 78975 pixels and the lower one 3159.
    EXPECT_LE(share, 1.0f / 8.0f) << t->object().name();
    EXPECT_GT(share, 1.0f / 200.0f) << t->object().name() << " is still seen";
    if (share > largest) largest = share, largestName = t->object().name();
  }
  std::printf("largest object in hand: %s, %.3f of the screen\n", largestName.c_str(), largest);
}
