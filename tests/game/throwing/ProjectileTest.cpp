/*
 * Tests a thrown object on its own, without a player: its state in hand, the launch, what a
 * contact counts as, and the sound it makes. Flight puts a Ball straight into the level and passes
 * Shoot the layer masks a player would supply. The contact rules are first fed with handmade
 * contacts, then confirmed with real physics stepped by Frames. Results come from the fixture's
 * recorder and from the Dummy that takes damage.
 */
#include <gtest/gtest.h>

#include "ThrowFixture.h"
#include "game/targets/Breakable.h"
#include "game/targets/IDamageable.h"
#include "game/throwing/Projectile.h"

namespace {

// Stands in for a character and records the impulses it receives. Damage must equal the length of
// the force vector; an impulse of (0, 1, 2) therefore means about 2.236.
struct Dummy : engine::Component, IDamageable {
  std::vector<engine::Vec3> hits;
  void TakeDamage(float pDamage, engine::Vec3 pForceVector) override {
    EXPECT_FLOAT_EQ(pDamage, glm::length(pForceVector));
    hits.push_back(pForceVector);
  }
};

// A prop that is already in pieces.
struct BrokenProp : Breakable {
  // The base Awake runs first, so its own set-up cannot overwrite the broken state set here.
  void Awake() override {
    Breakable::Awake();
    _broke = true;
  }
};

struct Flight : ThrowFixture {
  uint32_t breakable = 0, character = 0;
  void SetUp() override {
    ThrowFixture::SetUp();
    // Looked up after the base SetUp and kept as bit masks, the form in which Shoot takes them.
    breakable = engine::Layers::Mask({"Breakable"});
    character = engine::Layers::Mask({"Character"});
  }
  Projectile* Ball(engine::Vec3 at = {0, 1.5f, 0}) {
    engine::SceneObject* o = world.Instantiate("Projectiles/Ball", &levelRoot->node());
    o->node().SetPosition(at);
    return o->GetComponent<Projectile>();
  }
  /// The name of the sound `p` lands with.
  static std::string ImpactOf(const Projectile* p) {
    return std::string(BrellowTools::AudioManager::AudioEnumName(p->impactSound));
  }
  // Builds a contact by hand, so a test decides the order and strength of touches without running
  // physics.
  static engine::Contact Touch(engine::SceneObject* pOther, engine::Vec3 pImpulse = {0, 0, 1}) {
    engine::Contact c;
    c.other = pOther;
    c.impulse = pImpulse;
    return c;
  }
};

TEST_F(Flight, InHandTheObjectIsAnInertEnlargedModel) {
  Projectile* p = Ball();
  EXPECT_NEAR(p->node().localScale().x, 1.25f, 1e-5f);
  EXPECT_TRUE(p->rigidbody()->isKinematic());
  EXPECT_FALSE(p->rigidbody()->useGravity());
  EXPECT_FALSE(p->mainCollider()->enabled());
  p->Shoot({0, 1.5f, 5}, 10, breakable, character);
  EXPECT_FALSE(p->rigidbody()->isKinematic());
  EXPECT_TRUE(p->rigidbody()->useGravity());
  EXPECT_TRUE(p->mainCollider()->enabled());
  EXPECT_EQ(p->rigidbody()->collisionDetectionMode(), engine::CollisionDetectionMode::ContinuousDynamic);
  // From (0, 1.5, 0) to the target raised by 0.1, (0, 1.6, 5), the direction is (0, 0.1, 5). A dot
  // product of 1 between unit vectors means they are parallel.
  const engine::Vec3 aim = glm::normalize(engine::Vec3(0, 0.1f, 5));
  EXPECT_NEAR(glm::dot(p->node().forward(), aim), 1.0f, 1e-5f) << "aimed 0.1 above the point";
}

// A wall counts as a miss only as the first contact, and an intact prop met first uses that up.
// Broken pieces count at each touch and characters take damage at each touch. In the third case
// the two touches of the shards make the two misses, and the wall between them adds none.
TEST_F(Flight, ContactRulesForWallsPropsAndCharacters) {
  engine::SceneObject* wall = Box("Wall", "Room", {0, 0, 30}, {1, 1, 1});
  engine::SceneObject* prop = Box("Vase", "Breakable", {5, 0, 30}, {1, 1, 1});
  prop->AddComponent<Breakable>();
  engine::SceneObject* shards = Box("Shards", "Breakable", {-5, 0, 30}, {1, 1, 1});
  shards->AddComponent<BrokenProp>();
  engine::SceneObject* guy = world.CreateObject("Guy");
  auto* dummy = guy->AddComponent<Dummy>();
  // The collider sits on a child while the Dummy is on its parent, so damage has to find its way
  // up from the limb to the character.
  engine::SceneObject* arm = Box("Arm", "Character", {10, 0, 30}, {1, 1, 1}, &guy->node());

  struct Case {
    const char* name;
    std::vector<engine::SceneObject*> touches;
    int misses;
    int hits;
  };
  const Case cases[] = {
      {"wall, then floor bounces", {wall, wall, wall}, 1, 0},
      {"intact prop first, then the wall", {prop, wall}, 0, 0},
      {"broken prop: a miss every time", {shards, wall, shards}, 2, 0},
      {"character twice: damage twice", {arm, arm}, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec.missed = 0;
    rec.sounds.clear();
    rec.vibrations.clear();
    dummy->hits.clear();
    // A fresh object for each case, because the memory of an earlier contact is kept on the
    // object.
    Projectile* p = Ball();
    p->Shoot({0, 1.5f, 5}, 10, breakable, character);
    for (engine::SceneObject* o : c.touches) p->OnContact(Touch(o, {0, 1, 2}));
    EXPECT_EQ(rec.missed, c.misses);
    EXPECT_EQ(static_cast<int>(dummy->hits.size()), c.hits);
    EXPECT_EQ(rec.Sounds(ImpactOf(p)), 1) << "only the first contact sounds";
    EXPECT_EQ(rec.Vibrations(platform::HapticType::LightImpact), 1);
    EXPECT_TRUE(p->collided());
  }
}

// The character is handed the impulse the thrown object took (pointing back at the thrower), so
// the push it turns around sends it along the throw, whichever body the physics met first.
TEST_F(Flight, ACharacterIsHandedTheImpulseTheThrownObjectTook) {
  // Both creation orders are tried, since physics may report a pair of bodies in either order, and
  // the sign of the impulse must not depend on it.
  for (bool characterFirst : {true, false}) {
    SCOPED_TRACE(characterFirst ? "character made before the throw" : "character made after the throw");
    engine::SceneObject* guy = nullptr;
    Dummy* dummy = nullptr;
    auto makeGuy = [&] {
      guy = world.CreateObject("Guy");
      dummy = guy->AddComponent<Dummy>();
      Box("Body", "Character", {0, 1.5f, 4}, {1, 2, 0.4f}, &guy->node());
    };
    if (characterFirst) makeGuy();
    Projectile* p = Ball({0, 1.5f, 0});
    if (!characterFirst) makeGuy();
    Frames(1);
    // At a speed of 12 the body 4 m away is reached in about a third of a second, well within the
    // frames that follow.
    p->Shoot({0, 1.5f, 4}, 12, breakable, character);
    Frames(60);
    ASSERT_FALSE(dummy->hits.empty());
    EXPECT_LT(dummy->hits[0].z, 0.0f) << "the thrown object was pushed back towards the thrower";
    // Both are removed, so the second round does not hit the character left over from the first.
    world.Destroy(guy);
    world.Destroy(&p->object());
    Frames(1);
  }
}

TEST_F(Flight, ARealThrowAtAWallMissesOnceAndSoundsOnce) {
  Box("Floor", "Room", {0, -0.1f, 3}, {20, 0.2f, 20});
  Box("Wall", "Room", {0, 1.5f, 4}, {20, 3, 0.2f});
  Projectile* p = Ball({0, 1.5f, 0});
  Frames(1);
  p->Shoot({0, 1.5f, 4}, 12, breakable, character);
  // Long enough to hit the wall, fall and come to rest. The floor bounces on the way are further
  // contacts, yet the counts below must stay at one.
  Frames(180);
  EXPECT_TRUE(p->collided());
  EXPECT_EQ(rec.missed, 1);
  EXPECT_EQ(rec.Sounds(ImpactOf(p)), 1);
  EXPECT_EQ(rec.Vibrations(platform::HapticType::LightImpact), 1);
  EXPECT_LT(p->node().position().z, 4.0f) << "it bounced off and lies in front of the wall";
  EXPECT_LT(p->node().position().y, 0.5f);
  EXPECT_GT(p->node().position().y, 0.0f) << "on the floor, not through it";
}

TEST_F(Flight, ImpactVolumeFollowsMass) {
  struct Case {
    float mass, volume;
  };
  // The volume rises linearly from 0 at a mass of 0.1 to 1 at 4 and is held at those ends: for
  // 2.05 it is 1.95 / 3.9 = 0.5.
  for (Case c : {Case{0.05f, 0}, Case{0.1f, 0}, Case{2.05f, 0.5f}, Case{4, 1}, Case{6, 1}}) {
    EXPECT_NEAR(Projectile::ImpactVolume(c.mass), c.volume, 1e-6f) << c.mass;
  }
  // The sound is the one of the object's material, as loud as the object is heavy.
  using BrellowTools::AudioManager::SFX_Impact;
  for (SFX_Impact sound : {SFX_Impact::Impact, SFX_Impact::Impact_Metal}) {
    rec.sounds.clear();
    Projectile* p = Ball();
    p->impactSound = sound;
    // The mass is set before the throw, and 2.05 makes the expected volume 0.5 as in the cases
    // above.
    p->rigidbody()->SetMass(2.05f);
    p->Shoot({0, 1.5f, 5}, 10, breakable, character);
    p->OnContact(Touch(world.CreateObject("Thing")));
    ASSERT_EQ(rec.sounds.size(), 2u) << "the throw, then the impact";
    EXPECT_EQ(rec.sounds.back().id, BrellowTools::AudioManager::AudioEnumName(sound));
    EXPECT_NEAR(rec.sounds.back().volume, 0.5f, 1e-6f);
    EXPECT_EQ(rec.sounds.back().pitch, 999);
  }
}

TEST_F(Flight, GravityComesOnAfterAFifthOfASecond) {
  Projectile* p = Ball();
  // Called without Shoot, which switches gravity on at once and would hide the delay.
  p->GravityAfterTime();
  // The delay of 0.2 s falls between the two checks, after 11 and after 13 frames.
  Frames(11);
  EXPECT_FALSE(p->rigidbody()->useGravity());
  Frames(2);
  EXPECT_TRUE(p->rigidbody()->useGravity());
}

}  // namespace
