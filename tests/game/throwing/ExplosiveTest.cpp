/*
 * Checks blasts from two sides: called directly on hand-built props, loose pieces and a character,
 * and set off by kegs that break or thrown explosives whose fuse burns down. Both fixtures listen
 * for the explosion sound, and that listener records loudness and time, plus the bomb's position
 * and effect state when a test has named a bomb. Tests build a group while it is dormant, activate
 * it, cause the blast, then compare hit points, break states and the number of recorded bangs.
 * Expected damage is counted per collider, not per object, so collider counts matter throughout.
 */
#include <gtest/gtest.h>

#include "ThrowFixture.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Register.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Character.h"
#include "game/characters/Register.h"
#include "game/flow/Saved.h"
#include "game/targets/BreakableParent.h"
#include "game/targets/BreakableShatter.h"
#include "game/throwing/Blast.h"
#include "game/throwing/Explosive.h"
#include "game/throwing/SuperBomb.h"

using namespace engine;

namespace {

struct Blasts : ThrowFixture {
  struct Bang {
    float volume;
    double time;
  };
  std::vector<Bang> bangs;
  Vec3 bombAtBang{0};
  bool effectPlayingAtBang = false;
  Character* watched = nullptr;  // its colliders inside the sphere are counted when the blast sounds
  // Stays -1 until an explosion sounds with both `bomb` and `watched` set, so a test can tell
  // "never counted" from "none inside".
  int watchedInside = -1;
  Explosive* bomb = nullptr;  // where the blast centre is read from when it sounds

  void SetUp() override {
    ThrowFixture::SetUp();
    engine::RegisterAnim();
    RegisterCharacters();
    SetSaved(&store);
    // Runs at the moment of the sound, because the bomb may be switched off and a character may
    // have moved by the time the test looks. Other sounds are ignored, and without a `bomb` only
    // loudness and time are kept.
    rec.heard = [this](const GameRecorder::Sound& s) {
      if (s.id != "Explosion") return;
      bangs.push_back({s.volume, engine::Time::Current().time});
      if (!bomb) return;
      bombAtBang = bomb->node().position();
      const ParticleSystem* fx = bomb->explosionEffect.Get();
      effectPlayingAtBang = fx && fx->isPlaying();
      if (watched) watchedInside = CollidersOf(watched, bombAtBang, bomb->explosionRadius);
    };
  }
  int Heavy() const { return rec.Vibrations(platform::HapticType::HeavyImpact); }
  void TearDown() override {
    // Withdrawn before the base fixture is torn down, the reverse of the order in `SetUp`.
    SetSaved(nullptr);
    ThrowFixture::TearDown();
  }

  /// A dormant group of props; activate it once its props are in.
  SceneObject* Group(const std::string& name = "Group") {
    SceneObject* g = Dormant(name);
    g->AddComponent<BreakableParent>();
    return g;
  }
  /// A still prop of `colliders` boxes side by side (0.2 m apart) at `at`, with one shatter group.
  template <class T = Breakable>
  T* Prop(SceneObject* group, const std::string& name, Vec3 at, float hp, int colliders = 1) {
    SceneObject* o = world.CreateObject(name, &group->node());
    o->SetLayer(Layers::Find("Breakable"));
    o->node().SetPosition(at);
    T* p = o->template AddComponent<T>();
    p->hitpoints = hp;
    // Kinematic, so neither gravity nor a push moves the prop and its distances to the blast
    // centre stay as placed.
    o->AddComponent<RigidBody>()->SetIsKinematic(true);
    for (int i = 0; i < colliders; ++i) {
      auto* box = o->AddComponent<BoxCollider>();
      box->SetSize({0.15f, 0.3f, 0.15f});
      // Boxes 0.15 wide at 0.2 steps leave 0.05 gaps. Three of them at x = 1 reach from 0.925 to
      // 1.475, and only the first is centred on the prop's origin.
      box->SetCenter({0.2f * i, 0, 0});
    }
    SceneObject* shard = world.CreateObject(name + "_Shard", &o->node());
    // Shard and loose piece both start inactive, so an unbroken prop offers a blast just its own
    // boxes.
    shard->SetActive(false);
    SceneObject* loose = world.CreateObject(name + "_Loose", &shard->node());
    loose->SetActive(false);
    loose->SetLayer(Layers::Find("Piece"));
    loose->AddComponent<RigidBody>()->SetUseGravity(false);
    loose->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
    return p;
  }
  /// A loose piece set already lying about: a free body without gravity.
  RigidBody* Piece(Vec3 at) {
    SceneObject* o = world.CreateObject("Piece");
    o->SetLayer(Layers::Find("Piece"));
    o->node().SetPosition(at);
    auto* rb = o->AddComponent<RigidBody>();
    rb->SetUseGravity(false);
    o->AddComponent<BoxCollider>()->SetSize({0.1f, 0.1f, 0.1f});
    o->AddComponent<BreakableShatter>();
    return rb;
  }
  /// A real character, standing (its body is made of triggers).
  Character* Guy(Vec3 at) {
    SceneObject* o = world.Instantiate("Characters/Standing");
    EXPECT_NE(o, nullptr);
    o->node().SetPosition(at);
    Frames(1);
    return o->GetComponent<Character>();
  }
  // Counts the body's colliders wherever they hang below the character, by walking up from each
  // one found. The result is how many hits one blast of this centre and radius should land on it.
  static int CollidersOf(const Character* c, Vec3 centre, float radius) {
    int n = 0;
    for (Collider* col : Physics::OverlapSphere(centre, radius)) {
      if (col->object().GetComponentInParent<Character>() == c) ++n;
    }
    return n;
  }
};

TEST_F(Blasts, LoudnessFollowsTheDamage) {
  // The values fit a straight ramp between 0.1 and 10, flat outside it: (5.05 - 0.1) / 9.9 = 0.5.
  const std::pair<float, float> cases[] = {{0, 0}, {0.1f, 0}, {5.05f, 0.5f}, {10, 1}, {25, 1}};
  for (auto [damage, volume] : cases) EXPECT_NEAR(throwing::ExplosionVolume(damage), volume, 1e-5f) << damage;
  // A blast that finds nothing still shakes and sounds.
  EXPECT_EQ(throwing::Blast("Nothing", {0, 50, 0}, 5.05f, 100, 2), 0);
  EXPECT_EQ(Heavy(), 1);
  ASSERT_EQ(bangs.size(), 1u);
  EXPECT_NEAR(bangs[0].volume, 0.5f, 1e-5f);
  EXPECT_EQ(rec.sounds.back().pitch, 999);
}

TEST_F(Blasts, EveryColliderInsideTheSphereCountsOnceAndNothingOutsideIsTouched) {
  SceneObject* g = Group();
  Breakable* wide = Prop(g, "Wide", {1, 0.3f, 0}, 100, 3);    // three boxes, all inside
  Breakable* cracked = Prop(g, "Sturdy", {-1, 0.3f, 0}, 30);  // survives, but cracks
  Breakable* far = Prop(g, "Far", {6, 0.3f, 0}, 10);          // outside the sphere
  g->SetActive(true);
  RigidBody* piece = Piece({0, 0.3f, 1});
  Character* guy = Guy({0, 0, -1.2f});
  ASSERT_NE(guy, nullptr);
  const Vec3 centre{0, 0.3f, 0};
  const float radius = 2.5f, damage = 20;
  // Counted before the blast, while the body still stands as the blast will meet it.
  const int guyColliders = CollidersOf(guy, centre, radius);
  ASSERT_GE(guyColliders, 3) << "the fixture needs a body with several colliders inside";
  const float guyHp = guy->hp;

  const int targets = throwing::Blast("Test", centre, damage, 200, radius);
  Frames(1);

  // Three boxes of the wide prop, one of the sturdy one, one loose piece and the character's own
  // colliders; the far prop adds nothing.
  EXPECT_EQ(targets, 3 + 1 + 1 + guyColliders);
  // Each box takes the full damage: 100 - 3 * 20 = 40.
  EXPECT_FLOAT_EQ(wide->hp(), 100 - 3 * damage);
  EXPECT_FALSE(wide->broke());
  EXPECT_TRUE(cracked->cracked()) << "30 - 20 is below half strength";
  EXPECT_FALSE(cracked->broke()) << "a blast that leaves hit points only cracks";
  EXPECT_FLOAT_EQ(far->hp(), 10);
  EXPECT_FLOAT_EQ(guy->hp, guyHp - guyColliders * damage);
  EXPECT_TRUE(guy->fallen());
  EXPECT_GT(piece->velocity().z, 0.1f) << "a loose piece is pushed away from the centre";
  EXPECT_EQ(Heavy(), 1);
}

TEST_F(Blasts, AZeroDamageBlastStillFellsACharacter) {
  Character* guy = Guy({0, 0, 0});
  ASSERT_NE(guy, nullptr);
  const float hp = guy->hp;
  // Falling depends on being hit, not on losing hit points, so both are checked separately.
  throwing::Blast("Puff", {0, 1, 0.5f}, 0, 50, 2);
  EXPECT_TRUE(guy->fallen());
  EXPECT_FLOAT_EQ(guy->hp, hp);
}

TEST_F(Blasts, TwoKegsBreakEachOtherInOneFrameAndEachBlowsUpOnce) {
  SceneObject* g = Group();
  auto* first = Prop<SuperBomb>(g, "KegA", {0, 0.3f, 3}, 6);
  auto* second = Prop<SuperBomb>(g, "KegB", {1, 0.3f, 3}, 6);
  Breakable* vase = Prop(g, "Vase", {2.5f, 0.3f, 3}, 10);  // only within the second keg's reach
  // A 25 damage blast is more than the 6 hit points of a keg 1 m away. The vase's near face is 2.5
  // - 0.075 = 2.425 m from the first keg, beyond its 2 m radius, but 1.425 m from the second.
  for (SuperBomb* k : {first, second}) {
    k->damage = 25;
    k->explosionRadius = 2;
    k->explosionForce = 100;
  }
  first->important = true;  // its break brings the group down, reaching it a second time
  g->SetActive(true);
  Frames(1);

  const uint64_t frame = engine::Time::Current().frameCount;
  // Exactly the keg's hit points, so reaching zero is enough to break it. No frame is run before
  // the checks, so the chain has to finish inside this call.
  first->TakeDamage(6);
  EXPECT_TRUE(first->broke());
  EXPECT_TRUE(second->broke());
  EXPECT_TRUE(vase->broke());
  EXPECT_EQ(engine::Time::Current().frameCount, frame) << "the whole chain within one call";
  EXPECT_EQ(bangs.size(), 2u) << "the collapse and the chained blast reach the first keg again: no new blast";
  EXPECT_EQ(Heavy(), 2);

  // A later blast that finds a broken keg, and a direct second break, only move its pieces.
  throwing::Blast("Later", {0, 0.3f, 3}, 25, 100, 3);
  second->Break();
  first->TakeExplosionDamage(25, {0, 0, 3}, 100, 2);
  // Two from the chain and one from the direct blast; the last two calls add none.
  EXPECT_EQ(bangs.size(), 3u);
}

TEST_F(Blasts, AKegThatSurvivesABlastDoesNotBlowUp) {
  SceneObject* g = Group();
  auto* keg = Prop<SuperBomb>(g, "Keg", {0, 0.3f, 3}, 40);
  g->SetActive(true);
  // Leaves 40 - 10 = 30 hit points, so the one bang heard is this blast's own.
  throwing::Blast("Small", {0, 0.3f, 2.5f}, 10, 100, 2);
  EXPECT_FALSE(keg->broke());
  EXPECT_EQ(bangs.size(), 1u);
}

struct Fuses : Blasts {
  Explosive* Thrown(const char* pTemplate, Vec3 at) {
    SceneObject* o = world.Instantiate(pTemplate, &levelRoot->node());
    EXPECT_NE(o, nullptr) << pTemplate;
    o->node().SetPosition(at);
    return o->GetComponent<Explosive>();
  }
};

TEST_F(Fuses, TheFirstContactLightsTheFuseOnceAndTheBlastComesAfterItsTime) {
  struct Case {
    const char* name;
    bool enabled;
    bool remain;
    int blasts;
  };
  const Case cases[] = {
      {"goes away", true, false, 1}, {"stays", true, true, 1}, {"switched off", false, false, 0}};
  SceneObject* wall = Box("Wall", "Room", {0, 0, 30}, {1, 1, 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bangs.clear();
    Explosive* e = Thrown("Projectiles/Bomb", {0, 40, 0});
    ASSERT_NE(e, nullptr);
    bomb = e;
    // Cleared for each case, as is `bangs`, so an earlier case cannot satisfy the checks of a
    // later one.
    effectPlayingAtBang = false;
    e->remainAfterExplosion = c.remain;
    e->SetEnabled(c.enabled);
    ParticleSystem* fx = e->explosionEffect.Get();
    ASSERT_NE(fx, nullptr) << "the blast effect is part of the object";
    // Speed 0 and empty masks: the contacts are handed over by hand below, and the distant wall
    // merely serves as the thing touched.
    e->Shoot({0, 40, 5}, 0, 0, 0);
    engine::Contact touch;
    touch.other = wall;
    touch.impulse = {0, 0, 1};
    const double lit = engine::Time::Current().time;
    e->OnContact(touch);
    e->OnContact(touch);
    // True straight after the contact, before the blast has sounded: it tells that the fuse is
    // lit.
    EXPECT_EQ(e->exploded(), c.enabled);
    while (engine::Time::Current().time - lit < e->explosionTimer + 0.5) Frames(1);
    e->OnContact(touch);  // later contacts light nothing
    Frames(90);
    ASSERT_EQ(static_cast<int>(bangs.size()), c.blasts);
    if (!c.blasts) continue;
    // The fuse is noticed on a frame, so the blast may be up to one 1/60 s frame off; the tiny
    // extra absorbs rounding.
    EXPECT_NEAR(bangs[0].time - lit, e->explosionTimer, 1.0 / 60 + 1e-6);
    EXPECT_EQ(e->object().activeSelf(), c.remain);
    // Moved out from under the bomb, since a child of a deactivated object would be inactive too.
    EXPECT_EQ(fx->node().parent(), &levelRoot->node()) << "the effect stays in the level";
    EXPECT_TRUE(effectPlayingAtBang) << "the effect plays as the blast goes off";
  }
}

TEST_F(Fuses, ADirectHitOnACharacterHurtsAtOnceAndTheBlastHurtsAgainLater) {
  Character* guy = Guy({0, 0, 3});
  ASSERT_NE(guy, nullptr);
  Explosive* e = Thrown("Projectiles/Grenade", {0, 1, 2.5f});
  ASSERT_NE(e, nullptr);
  e->Shoot({0, 1, 3}, 0, Layers::Mask({"Breakable"}), Layers::Mask({"Character"}));
  bomb = e;
  watched = guy;
  Collider* body = guy->colliders().front().Get();
  ASSERT_NE(body, nullptr);
  engine::Contact touch;
  touch.other = &body->object();
  touch.impulse = {0, 0, 2};
  const float before = guy->hp;
  e->OnContact(touch);
  EXPECT_FLOAT_EQ(guy->hp, before - 2) << "the contact's impulse first";
  EXPECT_TRUE(bangs.empty());
  e->rigidbody()->SetIsKinematic(true);  // it stays by him until its fuse has burnt
  // Read again after the contact, so the blast's share is measured apart from the impulse's 2
  // points.
  const float afterContact = guy->hp;
  for (int i = 0; i < 120 && bangs.empty(); ++i) Frames(1);
  ASSERT_EQ(bangs.size(), 1u);
  // Guards the next check: with no collider inside, it would pass without any blast damage.
  ASSERT_GT(watchedInside, 0);
  EXPECT_FLOAT_EQ(guy->hp, afterContact - watchedInside * e->damage) << "then the blast, once per collider";
}

TEST_F(Fuses, ABombThatLandsBlowsUpWhereItHasRolledTo) {
  // Centre at -0.5 and height 1 put the floor's top at y = 0.
  Box("Floor", "Room", {0, -0.5f, 0}, {40, 1, 40});
  Explosive* e = Thrown("Projectiles/Bomb", {0, 0.5f, 0});
  ASSERT_NE(e, nullptr);
  bomb = e;
  // The light vibration marks a contact, so a rise above this count shows that the bomb has
  // landed.
  const int contacts = rec.Vibrations(platform::HapticType::LightImpact);
  e->Shoot({0, 0.2f, 4}, 6, 0, 0);
  for (int i = 0; i < 120 && rec.Vibrations(platform::HapticType::LightImpact) == contacts; ++i) Frames(1);
  ASSERT_GT(rec.Vibrations(platform::HapticType::LightImpact), contacts) << "it reached the floor";
  const Vec3 landed = e->node().position();
  for (int i = 0; i < 120 && bangs.empty(); ++i) Frames(1);
  ASSERT_EQ(bangs.size(), 1u);
  // Compares the position at the bang with the one at first contact; a blast fixed to the landing
  // spot would give a distance near 0.
  EXPECT_GT(glm::distance(bombAtBang, landed), 0.5f) << "it kept rolling during its fuse";
}

}  // namespace
