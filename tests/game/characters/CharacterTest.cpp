/*
 * Runs characters through physics, animation and tweens, frame by frame: standing, being hit or
 * blown up, falling as a rag doll, getting up, taunting and being destroyed. A test spawns
 * characters from templates, raises the play notification, which turns their trigger colliders
 * solid, then deals damage and steps frames until a state changes. It then checks hit points, bone
 * poses, animator states, effects and trace lines. The expected time from a knockdown to standing
 * is half a second, plus getupDelay, plus one frame, plus a quarter-second blend.
 */
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/CharacterLook.h"
#include "game/characters/CharacterParticle.h"
#include "game/characters/CharacterSkin.h"
#include "game/characters/ThrowerPort.h"
#include "tests/game/characters/CharacterFixture.h"

using namespace engine;

namespace {

// What an explosive does to whatever it finds: every collider inside the sphere that belongs to a
// character costs that character `damage` once.
void Blast(Vec3 centre, float damage, float force, float radius) {
  for (Collider* c : Physics::OverlapSphere(centre, radius)) {
    // A falling rag doll moves from the armature to the character's own node, so the search
    // upwards finds the character whether it stands or lies.
    if (Character* ch = c->object().GetComponentInParent<Character>())
      ch->TakeExplosionDamage(damage, centre, force, radius);
  }
}

// One step of a 60 Hz loop. Time tolerances below are multiples of it, because a change of state
// can only be noticed between frames.
constexpr float kFrame = 1.0f / 60;

}  // namespace

TEST_F(CharacterRoom, RigIsCachedAtWakeAndIsMadeOfTriggersUntilPlayStarts) {
  Character* c = Spawn("Characters/Standing");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->bones().size(), kHumanoidBones.size());
  EXPECT_EQ(c->animatedBones().size(), c->bones().size());
  // Bones and animated bones are paired by index wherever poses are copied or compared, so both
  // lists need the same names in the same order.
  for (size_t i = 0; i < c->bones().size(); ++i) {
    EXPECT_EQ(c->bones()[i]->name(), kHumanoidBones[i]) << "both skeletons in hierarchy order";
    EXPECT_EQ(c->animatedBones()[i]->name(), kHumanoidBones[i]);
  }
  EXPECT_EQ(c->rigidbodies().size(), 12u);
  for (const auto& rb : c->rigidbodies()) EXPECT_TRUE(rb->isKinematic() && !rb->useGravity());
  for (const auto& col : c->colliders()) EXPECT_TRUE(col->isTrigger());
  EXPECT_EQ(c->animator()->controller()->name, "LookingAround");
  EXPECT_EQ(c->knowkoutFX->node().parent(), &c->head->node()) << "effects ride on the head";
  EXPECT_EQ(onPlay.Count(), 1u);

  onPlay.Raise();
  for (const auto& col : c->colliders()) EXPECT_FALSE(col->isTrigger());
  // Standing, the rag doll copies the animated pose every frame.
  Seconds(0.5f);
  for (size_t i = 0; i < c->bones().size(); ++i) {
    EXPECT_LT(Angle(c->bones()[i]->node().localRotation(), c->animatedBones()[i]->node().localRotation()),
              0.01f);
  }
  // The basic move switches every 4 to 5.5 seconds.
  const float switched = RunUntil([&] { return c->animator()->currentStateName() == "Idle_B"; });
  // Half a second has already passed since play began, so it is taken off both limits: the switch
  // must come between about 3.48 and 5.03 seconds from here.
  EXPECT_GE(switched, 4.0f - 0.5f - kFrame);
  EXPECT_LE(switched, 5.5f - 0.5f + 2 * kFrame);
}

TEST_F(CharacterRoom, HardHitsKnockDownLightOnesWearDownAndTheLastKnocksOut) {
  Character* c = Spawn("Characters/Standing");
  onPlay.Raise();
  c->TakeDamage(3.9f, Vec3(0));
  EXPECT_FALSE(c->fallen());
  EXPECT_NEAR(c->hp, 96.1f, 1e-4f);
  // The limit is inclusive: 100 / 25 = 4, so 3.9 leaves the character standing and 4.0 brings it
  // down.
  c->TakeDamage(4.0f, Vec3(0, 0, -2));
  EXPECT_TRUE(c->fallen()) << "a 25th of full strength is enough";
  EXPECT_FALSE(c->rigidbodies()[0]->isKinematic());
  EXPECT_EQ(c->armatureRoot->node().parent(), &c->node()) << "the rag doll leaves the armature";
  Frame();
  EXPECT_EQ(c->animator()->currentStateName(), "Fall");

  Character* d = Spawn("Characters/Standing", Vec3(3, 0, 0), "Dan");
  int hits = 0;
  // Shows that the limit comes from full strength and not from what is left: after one hit a 25th
  // of the remaining 96.1 would be 3.84, and the second 3.9 would already knock Dan down. The cap
  // of 100 ends the loop should he never fall.
  while (!d->fallen() && hits < 100) {
    d->TakeDamage(3.9f, Vec3(0));
    ++hits;
  }
  EXPECT_EQ(hits, 26) << "3.9 x 26 = 101.4: the hit that empties the hit points knocks it out";
  EXPECT_TRUE(d->knockedOut());
  EXPECT_TRUE(d->knowkoutFX->isPlaying());
  Seconds(4);
  EXPECT_TRUE(d->fallen()) << "a knocked-out character never gets up";
  // Without the second argument the hit lines are left out, so Bob's fall comes first even though
  // a light hit came before it. Dan's last hit gives both a fall and a knockout.
  const auto lines = TraceLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE(lines[0].find(R"("name":"Bob","hp":92.1,"event":"fall")"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(R"("name":"Dan")"), std::string::npos);
  EXPECT_NE(lines[2].find(R"("event":"knockout")"), std::string::npos) << lines[2];
  // Every hit shows in the trace, the light one first and then the one that knocks Bob down.
  const auto bob = TraceLines(R"("name":"Bob")", true);
  ASSERT_GE(bob.size(), 3u);
  EXPECT_NE(bob[0].find(R"("hp":96.1,"event":"hit")"), std::string::npos) << bob[0];
  EXPECT_NE(bob[1].find(R"("hp":92.1,"event":"hit")"), std::string::npos) << bob[1];
  EXPECT_NE(bob[2].find(R"("event":"fall")"), std::string::npos) << bob[2];
}

TEST_F(CharacterRoom, GetsUpAfterHalfASecondTheDelayOneFrameAndTheBlend) {
  Character* c = Spawn("Characters/Standing");
  onPlay.Raise();
  c->getupDelay = 1.0f;
  c->TakeDamage(10, Vec3(0, 0, -3));
  const double fellAt = Time::Current().time;
  bool knockdownSeen = false;
  Vec3 lastRoot(0);
  Frame();
  // Adds the frame stepped just above, so that the time counts from the hit.
  const float took = kFrame + RunUntil([&] {
                       // Remembered from frame to frame, because the effect has stopped again by
                       // the time the loop ends.
                       knockdownSeen = knockdownSeen || c->knowdownFX->isPlaying();
                       if (c->fallen()) {
                         lastRoot = c->armatureRoot->node().position();
                         const Vec3 arm = c->armature->node().position();
                         // The armature follows the rag doll in x but stays at floor height, so
                         // the body gets up where it lies and not where it was hit.
                         EXPECT_NEAR(arm.y, 0, 1e-5f);
                         EXPECT_NEAR(arm.x, lastRoot.x, 1e-4f)
                             << "the animated body follows the rag doll along the floor";
                       }
                       return !c->fallen() && !c->gettingUp();
                     });
  EXPECT_TRUE(knockdownSeen);
  EXPECT_GT(glm::length(Vec3(lastRoot.x, 0, lastRoot.z)), 0.05f) << "the push moved the body";
  // 0.5 + 1.0 + 0.017 + 0.25 = about 1.77 seconds, with two and a half frames of slack for the
  // steps between the stages.
  EXPECT_NEAR(took, 0.5f + 1.0f + kFrame + 0.25f, 2.5f * kFrame);
  EXPECT_FALSE(c->knowdownFX->isPlaying());
  EXPECT_TRUE(c->cursingFX->isPlaying()) << "cursing from getting up until the next fall";
  for (const auto& rb : c->rigidbodies())
    EXPECT_TRUE(rb->isKinematic()) << "standing bodies follow the animation";
  // Undoes the move made by the fall: the rag doll hangs under the armature again and is carried
  // by it.
  EXPECT_EQ(c->armatureRoot->node().parent(), &c->armature->node());
  const auto lines = TraceLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[1].find(R"("event":"getup")"), std::string::npos);
  (void)fellAt;
}

TEST_F(CharacterRoom, HitsWhileDownCostHitPointsButDoNotRestartTheWait) {
  Character* a = Spawn("Characters/Standing", Vec3(0), "A");
  Character* b = Spawn("Characters/Standing", Vec3(3, 0, 0), "B");
  onPlay.Raise();
  for (Character* c : {a, b}) c->TakeDamage(10, Vec3(0));
  Seconds(1.0f);
  // 100 - 10 - 20 = 70: damage still counts while the character is down, even though it cannot
  // fall again.
  a->TakeDamage(20, Vec3(0, 0, 5));
  b->TakeDamage(95, Vec3(0));  // 100 - 10 - 95 < 0 while down
  EXPECT_NEAR(a->hp, 70, 1e-4f);
  EXPECT_TRUE(b->knockedOut());
  const float rest = RunUntil([&] { return !a->fallen() && !a->gettingUp(); });
  // One second of the wait had passed before the second hit. Had that hit restarted the wait, the
  // sum would come out a full second too long.
  EXPECT_NEAR(1.0f + rest, 0.5f + a->getupDelay + kFrame + 0.25f, 2.5f * kFrame)
      << "the first wait still counts";
  EXPECT_TRUE(b->fallen()) << "out of hit points at the end of the wait: stays down";
  EXPECT_TRUE(b->knowkoutFX->isPlaying());
  const auto lines = TraceLines();
  int knockouts = 0;
  for (const auto& l : lines)
    knockouts += l.find(R"("name":"B")") != std::string::npos && l.find("knockout") != std::string::npos;
  // B runs out of hit points at the second hit and is still down when its wait ends, yet the
  // knockout is traced once.
  EXPECT_EQ(knockouts, 1);
}

TEST_F(CharacterRoom, AHitDuringTheBlendKnocksItDownAgain) {
  Character* c = Spawn("Characters/Standing");
  onPlay.Raise();
  c->getupDelay = 0.2f;
  c->TakeDamage(10, Vec3(0));
  RunUntil([&] { return c->gettingUp(); });
  // The wait may also end on its time limit, so the blend is confirmed before the hit that has to
  // interrupt it.
  ASSERT_TRUE(c->gettingUp());
  c->TakeDamage(10, Vec3(0));
  EXPECT_TRUE(c->fallen());
  EXPECT_FALSE(c->gettingUp());
  // Tweens left running would go on writing bone rotations while physics moves the same bones.
  EXPECT_FALSE(tweens.IsTweening(&c->bones()[0]->node())) << "the blend no longer drags the falling bones";
  const float took = RunUntil([&] { return !c->fallen() && !c->gettingUp(); });
  // Measured from the second hit, a whole new routine takes 0.5 + 0.2 + 0.017 + 0.25 = about 0.97
  // seconds.
  EXPECT_NEAR(took, 0.5f + 0.2f + kFrame + 0.25f, 2.5f * kFrame) << "the routine started over";
}

TEST_F(CharacterRoom, BlastsAlwaysKnockDownAndCostDamagePerColliderInside) {
  Character* c = Spawn("Characters/Standing");
  Character* far = Spawn("Characters/Standing", Vec3(5, 0, 0), "Far");
  onPlay.Raise();
  Frame();
  const Vec3 hips = c->armatureRoot->node().position();
  // Zero damage is far below the 4 that a plain hit needs, so the fall can only come from being in
  // a blast. The centre lies at positive x, which is why the hips must then move towards negative
  // x.
  Blast(Vec3(0.6f, 0.3f, 0), 0, 600, 1.0f);  // no damage at all, right beside the legs
  EXPECT_TRUE(c->fallen()) << "any blast knocks down";
  EXPECT_FLOAT_EQ(c->hp, 100);
  // It stands 5 units away, outside the radius of 1, and so is still upright for the second blast.
  EXPECT_FALSE(far->fallen());
  Seconds(0.3f);
  EXPECT_LT(c->armatureRoot->node().position().x, hips.x - 0.05f) << "blown away from the centre";

  // Standing again or not, each of its colliders inside the sphere costs the blast's damage once.
  const Vec3 centre = far->armatureRoot->node().position();
  // Counted before the blast and with the same sphere, because the fall then moves the colliders.
  int inside = 0;
  for (Collider* col : Physics::OverlapSphere(centre, 0.4f))
    inside += col->object().GetComponentInParent<Character>() == far;
  // With a single collider inside, damage per collider and damage per character would look the
  // same.
  ASSERT_GE(inside, 3);
  Blast(centre, 2.5f, 0, 0.4f);
  // With three colliders inside, for example, 100 - 3 x 2.5 = 92.5.
  EXPECT_FLOAT_EQ(far->hp, 100 - 2.5f * static_cast<float>(inside));
  EXPECT_TRUE(far->fallen());
}

TEST_F(CharacterRoom, SittersAndSleepersAlwaysTauntOthersOnlyWhenHurt) {
  struct Case {
    const char* templ;
    float damage;
    bool taunts;
  };
  // The two standing rows lie on either side of the rule: 90 hit points left give no taunt, 50
  // left do. The sitter and the sleeper also keep 90, so their taunt comes from the pose they
  // started in.
  const Case cases[] = {{"Characters/Standing", 10, false},
                        {"Characters/Standing", 50, true},
                        {"Characters/Sitting", 10, true},
                        {"Characters/Sleeping", 10, true}};
  float x = 0;
  std::vector<Character*> chars;
  for (const Case& k : cases) {
    chars.push_back(Spawn(k.templ, Vec3(x, 0, 0), k.templ));
    x += 3;
  }
  EXPECT_TRUE(chars[3]->knowkoutFX->isPlaying()) << "a sleeper shows its sleeping effect";
  onPlay.Raise();
  for (size_t i = 0; i < chars.size(); ++i) chars[i]->TakeDamage(cases[i].damage, Vec3(0));
  EXPECT_TRUE(chars[2]->animator()->GetBool("StopSitting"));
  // One effect serves for both sleep and knockout, so it must stop when a sleeper falls with hit
  // points left, or it would look knocked out.
  EXPECT_FALSE(chars[3]->knowkoutFX->isPlaying()) << "woken up by the fall";
  // The characters were hit in the same frame but may rise in different ones, so the checks wait
  // for the last of them.
  RunUntil([&] {
    for (Character* c : chars) {
      if (c->fallen()) return false;
    }
    return true;
  });
  for (size_t i = 0; i < chars.size(); ++i) {
    EXPECT_EQ(chars[i]->animator()->GetBool("Freakout"), cases[i].taunts)
        << cases[i].templ << " " << cases[i].damage;
    EXPECT_EQ(chars[i]->exclamationFX->isPlaying(), cases[i].taunts) << cases[i].templ;
    // Checked for every row, taunting or not: the index has to stay within the three values from 0
    // to 2.
    const int taunt = chars[i]->animator()->GetInteger("RandomTauntIndex");
    EXPECT_TRUE(taunt >= 0 && taunt <= 2);
  }
  // Back on their feet (after the get-up, the freak-out and a taunt) the sitter and the sleeper
  // stand and look around.
  Seconds(7);
  for (size_t i : {2u, 3u}) {
    const std::string s = chars[i]->animator()->currentStateName();
    EXPECT_TRUE(s == "Stand_A" || s == "Stand_B") << cases[i].templ << " in " << s;
  }
}

TEST_F(CharacterRoom, LyingOnTheBackGetsUpOnTheBack) {
  for (bool faceUp : {true, false}) {
    Character* c = Spawn("Characters/Standing", Vec3(faceUp ? 0 : 4, 0, 0), faceUp ? "Up" : "Down");
    onPlay.Raise();
    c->getupDelay = 0.3f;
    c->TakeDamage(10, Vec3(0));
    // Past the first half second but within the wait of 0.5 + 0.3 seconds, so the pose set by hand
    // is the one found when the wait ends.
    Seconds(0.6f);
    // Lay the body down by hand: forward (the belly) to the sky, or to the floor.
    c->armatureRoot->node().SetPosition(c->armatureRoot->node().position() * Vec3(1, 0, 1) +
                                        Vec3(0, 0.15f, 0));
    c->armatureRoot->node().SetRotation(Euler(faceUp ? -90.0f : 90.0f, 30, 0));
    // Kinematic bodies ignore gravity and contacts, so the body cannot roll over before its facing
    // is read.
    for (const auto& rb : c->rigidbodies()) rb->SetIsKinematic(true);
    RunUntil([&] { return !c->fallen(); });
    EXPECT_EQ(c->animator()->GetBool("GetUpOnBack"), faceUp);
    Frame();
    EXPECT_EQ(c->animator()->currentStateName(), faceUp ? "GetUpBack" : "GetUpFront");
  }
}

TEST_F(CharacterRoom, ForcedKindAndPerKindEffects) {
  SceneObject* rosterObj = world.Instantiate("Characters/CharacterManager");
  ASSERT_TRUE(rosterObj);
  CharacterManager* roster = CharacterManager::instance();
  ASSERT_TRUE(roster);
  ASSERT_EQ(roster->currentCharacters.size(), 1u);  // a new player owns Normal only

  SceneObject* o = world.Instantiate("Characters/Standing");
  Character* forced = o->GetComponent<Character>();
  // Set after Instantiate has returned and still obeyed, so the kind is chosen later than that
  // call.
  forced->forceCharacterType = true;
  forced->forcedCharacterType = CharacterTypes::Effreet;
  Character* plain = Spawn("Characters/Standing", Vec3(3, 0, 0), "Plain");
  EXPECT_EQ(forced->characterType(), CharacterTypes::Effreet) << "forced even though it is not owned";
  EXPECT_EQ(plain->characterType(), CharacterTypes::Normal) << "one owned kind: everyone has it";
  auto* mr = o->GetComponentInChildren<SkinnedMeshRenderer>();
  EXPECT_EQ(mr->mesh(), roster->GetCharacterMesh(CharacterTypes::Effreet));
  EXPECT_EQ(plain->object().GetComponentInChildren<SkinnedMeshRenderer>()->mesh(),
            roster->GetCharacterMesh(CharacterTypes::Normal));

  auto effectOf = [](Character* c, const char* name) {
    return c->object().node().Find(name) ? &c->object().node().Find(name)->object() : nullptr;
  };
  std::vector<CharacterParticle*> fx;
  o->GetComponentsInChildren<CharacterParticle>(fx, true);
  int playing = 0;
  for (CharacterParticle* p : fx) {
    if (!p->activated()) continue;
    ++playing;
    EXPECT_EQ(p->characterType, CharacterTypes::Effreet);
    // The search goes down from the head because an active effect is moved there from its place in
    // the template, while idle ones stay where they are.
    EXPECT_TRUE(p->node().IsChildOf(&forced->head->node())) << "moved onto its bone";
    EXPECT_TRUE(p->object().GetComponent<ParticleSystem>()->isPlaying());
  }
  // Also makes sure that the loop above checked something: with no active effect its expectations
  // would pass unseen.
  EXPECT_EQ(playing, 1);
  EXPECT_NE(effectOf(plain, "VoidAura"), nullptr) << "other kinds' effects stay idle in place";

  // The display model switches on one kind's effects and scales them all.
  SceneObject* skinObj = world.Instantiate(roster->characterSkin);
  ASSERT_TRUE(skinObj);
  auto* skin = skinObj->GetComponent<CharacterSkin>();
  skin->Activate(CharacterTypes::Void, 1.5f);
  // The scale applies to every activator, including those that stay off; only the switch depends
  // on the kind.
  for (const auto& p : skin->particleActivators()) {
    EXPECT_EQ(p->activated(), p->characterType == CharacterTypes::Void);
    EXPECT_NEAR(p->node().localScale().x, 1.5f, 1e-5f);
  }
}

TEST_F(CharacterRoom, DestroyedMidBlendEndsTheTweensAndLeavesThePlayNotification) {
  Character* c = Spawn("Characters/Standing");
  Character* other = Spawn("Characters/Standing", Vec3(3, 0, 0), "Other");
  ASSERT_EQ(onPlay.Count(), 2u);
  onPlay.Raise();
  c->getupDelay = 0.1f;
  c->TakeDamage(10, Vec3(0));
  RunUntil([&] { return c->gettingUp(); });
  Frame();
  // Proves that a blend is under way; otherwise the count of zero tweens below would say nothing
  // about the clean-up.
  ASSERT_TRUE(tweens.IsTweening(&c->bones()[3]->node()));
  world.Destroy(&c->object());
  Frame();
  EXPECT_EQ(tweens.Count(), 0);
  // Only the other character's listener is left: the destroyed one's went with it.
  EXPECT_EQ(onPlay.Count(), 1u);
  // A character never reaches back for the notification when it goes (the game manager may be gone
  // first): its listener simply ends with it.
  flow::GamePort::Uninstall(game);
  world.Destroy(&other->object());
  Frames(2);
  EXPECT_EQ(onPlay.Count(), 0u);
}

TEST_F(CharacterRoom, TheRagDollFallsInOnePieceAndLiesOnTheFloor) {
  Character* c = Spawn("Characters/Standing");
  onPlay.Raise();
  // Keeps the character down for the three seconds that the body needs to settle and be measured.
  c->getupDelay = 5;
  std::vector<float> restLinks;
  for (const auto& b : c->bones()) {
    // The root bone changes parent when it falls, so its local position is no joint length; it is
    // stored as 0 and not compared later.
    restLinks.push_back(b.Get() == c->armatureRoot.Get() ? 0 : glm::length(b->node().localPosition()));
  }
  c->TakeDamage(30, Vec3(0, 0, -4));
  Seconds(3);
  for (size_t i = 0; i < c->bones().size(); ++i) {
    const Node& n = c->bones()[i]->node();
    const Vec3 p = n.position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // The floor is at height 0; two centimetres of sinking are allowed for the contact.
    EXPECT_GT(p.y, -0.02f) << n.object().name() << " above the floor";
    EXPECT_LT(p.y, 0.6f) << n.object().name() << " lying down";
    if (i > 0) {
      // Joints hold: each bone stays where its parent carries it.
      EXPECT_NEAR(glm::length(n.localPosition()), restLinks[i], 0.04f) << n.object().name();
    }
  }
  for (const auto& rb : c->rigidbodies()) EXPECT_LT(glm::length(rb->velocity()), 0.3f) << "at rest";
}

namespace {

// Stands in for a thrown object: every contact with a character deals the contact's impulse, given
// as the impulse the thrown object took (pointing back at where it came from), so that the
// character's push of minus that vector sends it along the throw.
struct ThrownBall : Component {
  void OnContact(const Contact& c) override {
    SceneObject* other = c.other.Get();
    // The other object may be gone by now, and the direction below is taken from the first contact
    // point, so a contact without points cannot be used.
    if (!other || c.points.empty()) return;
    // The sign of the reported impulse is not relied on: whichever of the two directions agrees
    // with the contact normal is taken as the push on the ball.
    const Vec3 onBall = glm::dot(c.impulse, c.points[0].normal) >= 0 ? c.impulse : -c.impulse;
    if (IDamageable* target = other->GetComponentInParent<IDamageable>())
      target->TakeDamage(glm::length(onBall), onBall);
  }
};

}  // namespace

TEST_F(CharacterRoom, ThrownObjectsKnockDownOnlyWhenThrownHard) {
  struct Case {
    const char* name;
    float mass;
    float speed;
    bool falls;
  };
  // Stopping a ball takes an impulse equal to its momentum: 0.05 x 2 = 0.1 for the light one, far
  // below the 4 that knocks down, and 1.5 x 14 = 21 for the hard one. The last row throws just as
  // hard, so only the missing play notification can explain its result.
  const Case cases[] = {
      {"Light", 0.05f, 2.0f, false}, {"Hard", 1.5f, 14.0f, true}, {"BeforePlay", 1.5f, 14.0f, false}};
  float x = 0;
  for (const Case& k : cases) {
    Character* c = Spawn("Characters/Standing", Vec3(x, 0, 0), k.name);
    const bool playing = std::string(k.name) != "BeforePlay";
    if (playing) onPlay.Raise();
    Frame();
    SceneObject* ball = world.CreateObject("Ball");
    ball->node().SetPosition(Vec3(x, 1.35f, -2.0f));
    ball->AddComponent<SphereCollider>()->SetRadius(0.08f);
    auto* rb = ball->AddComponent<RigidBody>();
    rb->SetMass(k.mass);
    // Without gravity the ball keeps its height of 1.35 and meets the upper body even at the slow
    // speed.
    rb->SetUseGravity(false);
    ball->AddComponent<ThrownBall>();
    Frame();
    rb->SetVelocity(Vec3(0, 0, k.speed));
    // Ends at a hit or once the ball is well past the character. The slow ball needs 1.5 seconds
    // for the 3 units, which fits in the limit of 2.
    RunUntil([&] { return c->hp < c->maxHp() || ball->node().position().z > 1.0f; }, 2.0f);
    if (!playing) {
      EXPECT_EQ(c->hp, c->maxHp())
          << "until play starts the body is made of triggers that throws pass through";
      EXPECT_GT(ball->node().position().z, 0.9f);
      continue;
    }
    EXPECT_LT(c->hp, c->maxHp()) << k.name << ": the throw reached the character";
    Frame();
    EXPECT_EQ(c->fallen(), k.falls) << k.name << " left " << c->hp;
    if (k.falls) {
      Seconds(0.5f);
      EXPECT_GT(c->armatureRoot->node().position().z, 0.1f) << "pushed along the throw";
    }
    onPlay.Clear();
    x += 4;
  }
}

TEST_F(CharacterRoom, AfterGettingUpItStandsStillAndFallsAgainLikeTheFirstTime) {
  // Standing bodies are kinematic again (they follow the animation): bodies left dynamic under
  // gravity gather speed between the per-frame copies (some 20 m/s after five seconds) and the next
  // fall starts with it, sinking bones through the floor.
  Character* c = Spawn("Characters/Standing");
  onPlay.Raise();
  // The wait is then 3.5 seconds, so the check made three seconds after each hit still finds the
  // character down.
  c->getupDelay = 3;
  auto liesCalmOnTheFloor = [&] {
    for (const auto& b : c->bones()) {
      const Vec3 p = b->node().position();
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
      EXPECT_GT(p.y, -0.02f) << b->name() << " above the floor";
      EXPECT_LT(p.y, 0.6f) << b->name() << " lying down";
      // Speed left over from standing would show here as a long slide, even if the body ended up
      // lying flat.
      EXPECT_LT(glm::length(Vec3(p.x, 0, p.z)), 3.0f) << b->name() << " not thrown across the room";
    }
    for (const auto& rb : c->rigidbodies()) EXPECT_LT(glm::length(rb->velocity()), 0.3f) << "at rest";
  };
  for (int fall = 0; fall < 3; ++fall) {
    SCOPED_TRACE("fall " + std::to_string(fall + 1));
    // Three hits of 10 leave 70 hit points, so the character is never knocked out and gets up each
    // time.
    c->TakeDamage(10, Vec3(0, 0, -3));
    // Checked with no frame in between: the bodies must be dynamic as soon as the hit returns.
    for (const auto& rb : c->rigidbodies())
      EXPECT_TRUE(!rb->isKinematic() && rb->useGravity()) << "falling bodies";
    Seconds(3);
    liesCalmOnTheFloor();
    RunUntil([&] { return !c->fallen() && !c->gettingUp(); });
    ASSERT_FALSE(c->fallen());
    // Standing for five seconds (a change of move among them): the bones keep to the animated pose.
    float offPose = 0;
    // 300 frames are five seconds, and the largest gap of any bone in any frame is kept, so a
    // single bad frame fails the test.
    for (int f = 0; f < 300; ++f) {
      Frame();
      for (const auto& rb : c->rigidbodies()) EXPECT_TRUE(rb->isKinematic() && !rb->useGravity());
      for (size_t i = 0; i < c->bones().size(); ++i) {
        const Vec3 d = c->bones()[i]->node().position() - c->animatedBones()[i]->node().position();
        offPose = std::max(offPose, glm::length(d));
      }
    }
    EXPECT_LT(offPose, 1e-3f) << "standing bones show the animated pose";
  }
}

TEST_F(CharacterRoom, ATauntLooksStraightAtThePlayer) {
  // The thrower, standing where the character must look.
  struct StandingPlayer : characters::ThrowerPort {
    Vec3 at{2, 1.45f, -4};
    StandingPlayer() { Install(*this); }
    ~StandingPlayer() { Uninstall(*this); }
    Vec3 PlayerPosition() const override { return at; }
  } thrower;
  const Vec3 player = thrower.at;
  Character* c = Spawn("Characters/Sitting", Vec3(0.5f, 0, 1));
  onPlay.Raise();
  c->TakeDamage(10, Vec3(0));
  RunUntil([&] { return !c->fallen(); });
  ASSERT_TRUE(c->exclamationFX->isPlaying()) << "a sitter always taunts";
  const Node& arm = c->armature->node();
  // Taken from where the armature stands now, since the fall may have moved it. It stands on the
  // floor and the player's position is 1.45 up, so the look also tilts upwards.
  const Vec3 expected = glm::normalize(player - arm.position());
  EXPECT_NEAR(glm::dot(arm.forward(), expected), 1.0f, 1e-4f) << "along the direction to the player";
  EXPECT_NEAR(arm.right().y, 0.0f, 1e-4f) << "world up as up: no roll";
  // A level right axis would also fit a body turned upside down; this rules that out. From the
  // starting place the tilt is about 15.5 degrees, which leaves up().y near 0.96.
  EXPECT_GT(arm.up().y, 0.9f);
}
