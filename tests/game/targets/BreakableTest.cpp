/*
 * Loads small props from JSON text into a physics world, hurts them through direct calls,
 * hand-made contacts or real collisions, and checks how they glow, crack, break, sound and report.
 * The Targets fixture stands in for the level manager: it installs itself as the break-report
 * port, counts the calls and answers each with countReports. PropJson and GroupJson build the
 * scene, Load brings it in, and Prop finds a breakable by name. Tests that load a scene per case
 * clear the world afterwards, so that the next Pot found is the new one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineContext.h"
#include "engine/core/Trace.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Register.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Register.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/targets/BreakReports.h"
#include "game/targets/Breakable.h"
#include "game/targets/BreakableParent.h"
#include "game/targets/BreakableShatter.h"
#include "game/targets/Register.h"
#include "tests/game/flow/GameRecorder.h"

using namespace engine;

namespace {

// A small prop in the template layout: intact body, two shatter groups (each with its loose piece as
// first child) and a break effect. "Pot" groups are named after the prop, "Dust" is not a group.
std::string PropJson(const std::string& name, float hp, bool important, const std::string& at) {
  // Builds one shatter group. Both the group and its loose piece start inactive, so the tests can
  // tell the two stages apart: a crack shows the group, and a break sets the piece free.
  auto shard = [&](int i, const char* x) {
    return R"({"name": ")" + name + "_Shard" + std::to_string(i) + R"(", "active": false, "position": [)" +
           x +
           R"(, 0.25, 0],
      "components": [{"type": "MeshRenderer", "mesh": "Box"}],
      "children": [{"name": "Loose", "active": false, "layer": "Piece",
        "components": [{"type": "RigidBody", "mass": 0.5}, {"type": "BoxCollider", "size": [0.2, 0.5, 0.4]},
                       {"type": "MeshRenderer", "mesh": "Box"}]}]})";
  };
  // The body is kinematic, so a hit does not push the prop away and it stays at its place until it
  // breaks. The position is passed in as ready JSON text.
  return R"({"name": ")" + name + R"(", "layer": "Breakable", "position": )" + at + R"(,
    "components": [{"type": "Breakable", "hitpoints": )" +
         std::to_string(hp) + R"(, "important": )" + (important ? "true" : "false") + R"(},
                   {"type": "RigidBody", "mass": 2, "isKinematic": true},
                   {"type": "BoxCollider", "center": [0, 0.25, 0], "size": [0.4, 0.5, 0.4]},
                   {"type": "MeshRenderer", "mesh": "Box"}],
    "children": [)" +
         shard(1, "-0.1") + ", " + shard(2, "0.1") + R"(,
      {"name": "Dust", "components": [{"type": "ParticleSystem", "playOnAwake": false,
        "bursts": [{"time": 0, "count": 8}]}]}]})";
}

// Puts the props under Props/Group. The extra level matters: on a break the pieces move beside the
// group, which here means under Props.
std::string GroupJson(const std::string& kind, const std::vector<std::string>& props) {
  std::string children;
  for (const auto& p : props) children += (children.empty() ? "" : ", ") + p;
  return R"({"objects": [{"name": "Props", "children": [{"name": "Group",
    "components": [{"type": "BreakableParent", "breakableType": ")" +
         kind + R"("}],
    "children": [)" +
         children + "]}]}]}";
}

// Keeps the impulse length of every contact its object begins.
struct ImpulseProbe : Component {
  std::vector<float> impulses;
  void OnContact(const Contact& c) override { impulses.push_back(glm::length(c.impulse)); }
};

// The level manager above the props: counts the reports and answers as told.
struct Targets : ::testing::Test, targets::BreakReports {
  std::unique_ptr<EngineContext> engine = std::make_unique<EngineContext>(EngineOptions{.physics = true});
  // Refers into the engine, so it must be declared after it and is no longer usable once TearDown
  // has reset the engine.
  World& world = engine->world();
  GameRecorder game;  // the break sounds
  std::vector<GameRecorder::Sound>& sounds = game.sounds;
  int reports = 0;
  bool countReports = true;
  // One file per test process: ctest runs the tests of this file side by side.
  std::string tracePath = ::testing::TempDir() + "targets_trace_" + std::to_string(getpid()) + ".jsonl";

  // The component types are registered before any scene is loaded, since the JSON names them by
  // text.
  void SetUp() override {
    RegisterPhysics();
    RegisterRender();
    RegisterTargets();
    targets::BreakReports::Install(*this);
    ASSERT_TRUE(Trace::Open(tracePath));
  }
  // The answer tells the prop whether its break counted, and it shows up as "counted" in the trace
  // line.
  bool PropBroken() override {
    ++reports;
    return countReports;
  }
  // The trace is closed before its file is removed. The engine goes while the port is still
  // installed, so props that are torn down with the world never outlive the port they report to.
  void TearDown() override {
    Trace::Close();
    std::remove(tracePath.c_str());
    engine.reset();
    targets::BreakReports::Uninstall(*this);
  }

  // A failed ASSERT leaves only this helper, not the calling test, so some tests go on to check
  // the pointer they get from Prop.
  void Load(const std::string& json) {
    std::string error;
    ASSERT_NE(world.LoadSceneFromText("Test", json, false, &error), nullptr) << error;
  }
  Breakable* Prop(const std::string& name) {
    SceneObject* o = world.FindObject(name);
    return o ? o->GetComponent<Breakable>() : nullptr;
  }
  void Frame() { engine->Frame(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Closing first gets the buffered lines into the file. Nothing is traced after that, so a test
  // calls this once, when all its breaks are done.
  std::vector<std::string> TraceLines() {
    Trace::Close();
    std::ifstream in(tracePath);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  // Looks at slot 0 of the prop's own renderer only. A glow is a running tween whose target is
  // that material, so the answer turns false when the tween ends.
  static bool Glowing(Breakable& prop) {
    MeshRenderer* mr = prop.object().GetComponent<MeshRenderer>();
    return Tweens::Current().IsTweening(&mr->material(0));
  }
};

// The thresholds for 10 hit points: a single hit of 1 or more glows, 5 or less remaining cracks,
// and 0 or less breaks. Cracking needs a hit that ends between 0 and 5, so 10 at once skips it,
// while 2, 3 and 5 pass through it. Hit points are not held at 0: 12 leaves -2.
TEST_F(Targets, DamageGlowsCracksAndBreaksAtTheThresholds) {
  struct Case {
    std::vector<float> hits;
    float hp;
    bool glow;
    bool cracked;
    bool broke;
  };
  const Case cases[] = {
      {{1.0f}, 9.0f, true, false, false},            // a tenth of full strength glows
      {{0.9f}, 9.1f, false, false, false},           // below a tenth does not
      {{5.0f}, 5.0f, true, true, false},             // exactly half cracks
      {{2.0f, 3.0f, 5.0f}, 0.0f, true, true, true},  // cracked on the way, then broken
      {{10.0f}, 0.0f, true, false, true},            // exactly zero breaks, from above half: never cracked
      {{12.0f}, -2.0f, true, false, true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE("case " + std::to_string(i));
    Load(GroupJson("SmallObject", {PropJson("Pot", 10, false, "[0, 0, 3]")}));
    Breakable* pot = Prop("Pot");
    ASSERT_NE(pot, nullptr);
    for (float h : c.hits) pot->TakeDamage(h);
    EXPECT_FLOAT_EQ(pot->hp(), c.hp);
    EXPECT_EQ(Glowing(*pot), c.glow);
    EXPECT_EQ(pot->cracked(), c.cracked);
    EXPECT_EQ(pot->broke(), c.broke);
    world.Clear();
  }
}

// The second hit lands while the material is still bright. If the new glow took that brightness as
// its base, it would end there and the prop would stay lit. Two hits of 2 leave 6 of 10, so no
// crack gets in the way.
TEST_F(Targets, GlowReturnsToTheBaseEmissionAndRestartsWhenHitAgain) {
  Load(GroupJson("SmallObject", {PropJson("Pot", 10, false, "[0, 0, 3]")}));
  Breakable* pot = Prop("Pot");
  Material& m = pot->object().GetComponent<MeshRenderer>()->material(0);
  EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
  pot->TakeDamage(2);
  Frames(3);
  EXPECT_GT(m.GetColor("_EmissionColor").r, 0.1f);
  pot->TakeDamage(2);  // the running glow jumps to its end (the base colour) and starts again
  Frames(15);
  EXPECT_FALSE(Glowing(*pot));
  EXPECT_NEAR(m.GetColor("_EmissionColor").r, 0.0f, 1e-4f);
}

TEST(BreakableGlow, AHitOfExactlyATenthGlowsForEveryWholeStrengthUpTo2000) {
  // The tenth as a designer writes it ("0.9" for 9 hit points), read as the nearest float.
  for (int hp = 1; hp <= 2000; ++hp) {
    // Written digit by digit, so 9 gives "0.9" and 1234 gives "123.4". Comparing with 0.1f * maxHP
    // would miss some of these: in float arithmetic 0.1f * 9 rounds to about 0.90000004, just
    // above the float nearest to 0.9.
    const std::string tenth = std::to_string(hp / 10) + "." + std::to_string(hp % 10);
    const float damage = std::strtof(tenth.c_str(), nullptr);
    const float maxHP = static_cast<float>(hp);
    ASSERT_TRUE(Breakable::IsHardHit(damage, maxHP)) << hp << " hit points, a hit of " << tenth;
    // The next smaller float must already fail, which rules out a tolerance as the way to pass the
    // check above.
    ASSERT_FALSE(Breakable::IsHardHit(std::nextafter(damage, 0.0f), maxHP)) << hp << " hit points";
    ASSERT_TRUE(Breakable::IsHardHit(maxHP, maxHP));
  }
}

TEST_F(Targets, EveryMaterialSlotOfEveryRendererGlows) {
  // 9 hit points: a hit of 0.9 is a tenth. The intact model has two slots.
  std::string json = PropJson("Pot", 9, false, "[0, 0, 3]");
  const std::string intact = R"({"type": "MeshRenderer", "mesh": "Box"}],
    "children")";
  // The line break and its indent are part of the search text, so it fits the prop's own renderer
  // and not those of the shards, which are indented further. A change to the layout in PropJson
  // stops the test at the assertion below.
  const size_t at = json.find(intact);
  ASSERT_NE(at, std::string::npos);
  json.replace(at, intact.size(),
               R"({"type": "MeshRenderer", "mesh": "Box", "materials": ["Ceramic", "Glass"]}],
    "children")");
  Load(GroupJson("SmallObject", {json}));
  Breakable* pot = Prop("Pot");
  ASSERT_NE(pot, nullptr);
  pot->TakeDamage(0.9f);
  ASSERT_EQ(pot->object().GetComponent<MeshRenderer>()->materialCount(), 2u);
  std::vector<MeshRenderer*> renderers;
  // The flag takes in inactive children, which is needed because nothing has cracked yet. One
  // intact model, two groups and two loose pieces make five renderers.
  pot->object().GetComponentsInChildren<MeshRenderer>(renderers, true);
  ASSERT_GT(renderers.size(), 3u);  // the intact model, the cracked groups and their loose pieces
  for (MeshRenderer* mr : renderers) {
    for (Material* m : mr->materials()) {
      EXPECT_TRUE(Tweens::Current().IsTweening(m)) << mr->object().name() << " slot " << m->name;
    }
  }
  Frames(15);
  for (Material* m : pot->object().GetComponent<MeshRenderer>()->materials()) {
    EXPECT_NEAR(m->GetColor("_EmissionColor").r, 0.0f, 1e-4f) << "every slot returns to its base";
  }
}

TEST_F(Targets, CrackShowsThePiecesInPlaceSlightlyTilted) {
  Load(GroupJson("SmallObject", {PropJson("Pot", 10, false, "[0, 0, 3]")}));
  Breakable* pot = Prop("Pot");
  ASSERT_EQ(pot->visualShatters().size(), 2u) << "the effect child is not a shatter group";
  pot->TakeDamage(6);
  EXPECT_FALSE(pot->object().GetComponent<MeshRenderer>()->enabled());
  for (const auto& g : pot->visualShatters()) {
    EXPECT_TRUE(g->activeInHierarchy());
    EXPECT_FALSE(g->node().GetChild(0)->object().activeInHierarchy()) << "loose pieces wait for the break";
    for (float a :
         {g->node().localEulerAngles().x, g->node().localEulerAngles().y, g->node().localEulerAngles().z}) {
      // Euler angles can be read back as 0 to 360, so a tilt of -2 degrees may appear as 358 and
      // is brought back before the limit is checked.
      const float signedAngle = a > 180 ? a - 360 : a;
      EXPECT_LE(std::abs(signedAngle), 3.0f + 1e-3f);
    }
  }
}

TEST_F(Targets, BreakSwapsTheModelForFlyingPiecesPlaysEffectsAndReportsOnce) {
  Load(GroupJson("Furniture", {PropJson("Pot", 20, false, "[0, 1, 3]")}));
  Breakable* pot = Prop("Pot");
  pot->isInLevel = true;
  SceneObject* groupObject = world.FindObject("Group");
  // One hit past all 20 hit points. The two calls after it must change nothing, since a second
  // report would count the same prop twice towards the level's target.
  pot->TakeDamage(30);
  pot->TakeDamage(5);  // already broken: no second report
  pot->Break();
  EXPECT_TRUE(pot->broke());
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(pot->object().GetComponent<MeshRenderer>()->enabled());
  std::vector<Collider*> colliders;
  pot->object().GetComponents<Collider>(colliders);
  // The hidden body must not stay solid, or the pieces would start inside it.
  for (Collider* c : colliders) EXPECT_FALSE(c->enabled());
  EXPECT_TRUE(world.FindObject("Dust")->GetComponent<ParticleSystem>()->isPlaying());
  for (const auto& g : pot->visualShatters()) EXPECT_FALSE(g->activeSelf());
  ASSERT_EQ(pot->shatters().size(), 2u);
  std::vector<Vec3> start;
  // The shatter groups are switched off by now, and a child of an inactive object is inactive too,
  // so the pieces can be seen only because they were moved out to another parent.
  for (const auto& s : pot->shatters()) {
    EXPECT_TRUE(s->object().activeInHierarchy());
    EXPECT_EQ(s->node().parent(), groupObject->node().parent()) << "pieces move beside the group";
    start.push_back(s->node().position());
  }
  // The distances are measured from the places noted right after the break, so the movement comes
  // from the physics frames alone.
  Frames(10);
  for (size_t i = 0; i < start.size(); ++i) {
    RigidBody* rb = pot->shatters()[i]->rigidBody();
    ASSERT_NE(rb, nullptr);
    EXPECT_GT(glm::length(pot->shatters()[i]->node().position() - start[i]), 0.05f)
        << "piece " << i << " flies";
  }
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].id, "Furniture_Break");
  EXPECT_FLOAT_EQ(sounds[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(sounds[0].pitch, 999.0f);
  const auto lines = TraceLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(R"("kind":"break","prop":"Pot","counted":true)"), std::string::npos) << lines[0];
}

TEST_F(Targets, OnlyPropsOfTheLevelReportAndOnlyCountedBreaksSayCounted) {
  struct Case {
    bool inLevel;
    bool levelCounts;  // the level manager counts only while playing
    int reports;
    const char* counted;
  };
  for (const Case& c :
       {Case{false, true, 0, "false"}, Case{true, false, 1, "false"}, Case{true, true, 1, "true"}}) {
    reports = 0;
    countReports = c.levelCounts;
    Load(GroupJson("SmallObject", {PropJson("Pot", 10, false, "[0, 0, 3]")}));
    Prop("Pot")->isInLevel = c.inLevel;
    Prop("Pot")->Break();
    EXPECT_EQ(reports, c.reports);
    EXPECT_EQ(sounds.back().id, "Small_Object_Break") << "effects and sound play either way";
    world.Clear();
  }
  // Read after the loop, because reading closes the trace. Each case left one line, even the prop
  // outside the level that sent no report.
  const auto lines = TraceLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find(R"("counted":false)"), std::string::npos);
  EXPECT_NE(lines[1].find(R"("counted":false)"), std::string::npos);
  EXPECT_NE(lines[2].find(R"("counted":true)"), std::string::npos);
}

// The volume is the full strength divided by 40 and held at 1: 20 gives 0.5, 4 gives 0.1, and 80
// would give 2 but stays at 1. Of the kinds tried here, only Furniture has its own sound.
TEST_F(Targets, BreakSoundFollowsGroupKindAndStrength) {
  struct Case {
    const char* kind;
    float hp;
    const char* sound;
    float volume;
  };
  const Case cases[] = {{"Furniture", 20, "Furniture_Break", 0.5f},
                        {"Furniture", 40, "Furniture_Break", 1.0f},
                        {"SmallObject", 80, "Small_Object_Break", 1.0f},
                        {"Outside", 4, "Small_Object_Break", 0.1f},
                        {"Room", 10, "Small_Object_Break", 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.hp));
    sounds.clear();
    Load(GroupJson(c.kind, {PropJson("Pot", c.hp, false, "[0, 0, 3]")}));
    Prop("Pot")->Break();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].id, c.sound);
    EXPECT_FLOAT_EQ(sounds[0].volume, c.volume);
    world.Clear();
  }
}

// Damage adds up over the contacts, the silent first one included: 0.3 + 0.6 + 3.5 = 4.4 lost. The
// stage is the number of whole fifths (4 points each) in that sum, so 8.4 gives 2 and 19.0 gives
// 4. The shader value is the stage divided by 4, which makes the last stage 1.
TEST_F(Targets, EveryShownHitFlashesSoundsAndWearsItsDamageInSteps) {
  // 20 hit points; each row is one more contact on the same prop.
  struct Step {
    float impulse;
    bool shown;    // a flash (or glow), a hit sound, a "hit" line
    int stage;     // the damage step worn afterwards: one per fifth of the strength lost
    float volume;  // of the hit sound
  };
  const Step steps[] = {
      {0.3f, false, 0, 0},     // something settling against it: nothing shows, nothing sounds
      {0.6f, true, 0, 0.41f},  // a tap too light to glow still flashes and is heard
      {3.5f, true, 1, 0.69f},  // 4.4 lost: a fifth gone
      {4.0f, true, 2, 0.74f},  // 8.4 lost: into the cracked half next
      {4.0f, true, 3, 0.74f},  // 12.4 lost: cracked, third step
      {6.6f, true, 4, 1.0f},   // 19.0 lost: the last step before breaking
  };
  Load(GroupJson("SmallObject", {PropJson("Pot", 20, false, "[0, 0, 3]")}));
  Breakable* pot = Prop("Pot");
  ASSERT_NE(pot, nullptr);
  Material& m = pot->object().GetComponent<MeshRenderer>()->material(0);
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& st = steps[i];
    SCOPED_TRACE("contact " + std::to_string(i));
    Frames(30);  // the last flash is over
    ASSERT_FALSE(Glowing(*pot));
    sounds.clear();
    Contact c;
    // Only the length of the impulse matters for damage, so its direction can be chosen freely.
    // Calling OnContact directly gives exact numbers that a simulated hit would not.
    c.impulse = {0, 0, -st.impulse};
    pot->OnContact(c);
    EXPECT_EQ(Glowing(*pot), st.shown);
    ASSERT_EQ(sounds.size(), st.shown ? 1u : 0u);
    if (st.shown) {
      EXPECT_EQ(sounds[0].id, "Prop_Hit");
      EXPECT_NEAR(sounds[0].volume, st.volume, 0.01f);
    }
    EXPECT_EQ(pot->damageStage(), st.stage);
    EXPECT_FLOAT_EQ(m.GetFloat("_Damage"), static_cast<float>(st.stage) / 4.0f);
  }
  // The cracked look's pieces wear the same damage; once broken the flying pieces are clean again.
  for (const auto& group : pot->visualShatters()) {
    EXPECT_FLOAT_EQ(group->GetComponent<MeshRenderer>()->material(0).GetFloat("_Damage"), 1.0f);
  }
  // 19 of 20 points are gone, so 5 more are enough to break it.
  pot->TakeDamage(5);
  ASSERT_TRUE(pot->broke());
  for (const auto& group : pot->visualShatters()) {
    EXPECT_FLOAT_EQ(group->GetComponent<MeshRenderer>()->material(0).GetFloat("_Damage"), 0.0f);
  }
}

// The group's hit points count the important props still standing, here 2 and then 1. When Cabinet
// takes them to 0, the group breaks what is left before Cabinet's own line is written, so Cabinet
// comes last in the trace. Cabinet must already count as broken by then, or it would be reported
// twice.
TEST_F(Targets, GroupFallsWhenItsLastImportantPropBreaksCountingTheOthersFirst) {
  Load(GroupJson("Furniture",
                 {PropJson("Shelf", 30, true, "[0, 0, 3]"), PropJson("Vase", 6, false, "[1, 0, 3]"),
                  PropJson("Cabinet", 30, true, "[2, 0, 3]"), PropJson("Cup", 3, false, "[3, 0, 3]")}));
  for (const char* n : {"Shelf", "Vase", "Cabinet", "Cup"}) Prop(n)->isInLevel = true;
  BreakableParent* group = world.FindObject("Group")->GetComponent<BreakableParent>();
  EXPECT_EQ(group->hp(), 2);
  EXPECT_EQ(group->breakables().size(), 4u);
  Prop("Shelf")->TakeDamage(30);
  EXPECT_EQ(group->hp(), 1);
  EXPECT_FALSE(Prop("Vase")->broke()) << "one important prop still stands";
  Prop("Cabinet")->TakeDamage(40);
  for (const char* n : {"Vase", "Cabinet", "Cup"}) EXPECT_TRUE(Prop(n)->broke()) << n;
  EXPECT_EQ(reports, 4) << "each prop of the group counts once";
  const auto lines = TraceLines();
  std::vector<std::string> order;
  for (const auto& l : lines) {
    // The 8 skips the search text itself, "prop":" with its quotes, and lands on the first letter
    // of the name.
    const auto at = l.find(R"("prop":")") + 8;
    order.push_back(l.substr(at, l.find('"', at) - at));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Shelf", "Vase", "Cup", "Cabinet"}));
}

// The group's count is 0 from the start, so 0 alone must not mean that it falls; the fall has to
// come from an important prop breaking.
TEST_F(Targets, GroupWithoutImportantPropsNeverFallsAsAWhole) {
  Load(GroupJson("SmallObject",
                 {PropJson("Vase", 6, false, "[0, 0, 3]"), PropJson("Cup", 3, false, "[1, 0, 3]")}));
  BreakableParent* group = world.FindObject("Group")->GetComponent<BreakableParent>();
  EXPECT_EQ(group->hp(), 0);
  Prop("Vase")->Break();
  EXPECT_FALSE(Prop("Cup")->broke());
}

// The prop is marked important but has no group to tell. The pieces then go to the prop's own
// parent, and the sound falls back to the small-object one.
TEST_F(Targets, PropOutsideAnyGroupStillBreaksAndKeepsItsPiecesBesideIt) {
  Load(R"({"objects": [{"name": "Shelf", "children": [)" + PropJson("Pot", 10, true, "[0, 0, 3]") + "]}]}");
  Breakable* pot = Prop("Pot");
  EXPECT_EQ(pot->breakableParent(), nullptr);
  pot->TakeDamage(10);
  EXPECT_TRUE(pot->broke());
  for (const auto& s : pot->shatters()) EXPECT_EQ(s->node().parent(), &world.FindObject("Shelf")->node());
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].id, "Small_Object_Break");
}

// Vase goes from 10 to 4, which cracks it, and then to 1, which leaves it standing. Cup loses all
// 10 at once and breaks without a crack. The blast lies at x = 1 and Cup at x = 2, so its pieces
// must fly towards positive x.
TEST_F(Targets, ExplosionCracksWhileHitPointsRemainAndBlowsPiecesAwayAtZero) {
  Load(GroupJson("SmallObject",
                 {PropJson("Vase", 10, false, "[0, 0, 3]"), PropJson("Cup", 10, false, "[2, 0, 3]")}));
  const Vec3 centre(1, 0.25f, 3);
  Prop("Vase")->TakeExplosionDamage(6, centre, 300, 4);
  EXPECT_TRUE(Prop("Vase")->cracked());
  EXPECT_FALSE(Prop("Vase")->broke());
  Prop("Vase")->TakeExplosionDamage(3, centre, 300, 4);
  EXPECT_FALSE(Prop("Vase")->broke()) << "a blast that leaves hit points never breaks";
  Breakable* cup = Prop("Cup");
  cup->TakeExplosionDamage(10, centre, 300, 4);
  EXPECT_TRUE(cup->broke());
  EXPECT_FALSE(cup->cracked());
  Frames(5);
  for (const auto& s : cup->shatters()) {
    EXPECT_GT(s->rigidBody()->velocity().x, 0.5f) << "pushed away from the blast on the left";
  }
}

// The ball flies level at the height of the box's centre, with gravity off. Its surface starts at
// z = 1.6 and the box begins at 2.8, a gap of 1.2 that takes 0.06 seconds at speed 20. The 50 hit
// points leave room to measure the loss.
TEST_F(Targets, ContactDamageIsTheImpulseOfARealHit) {
  Load(GroupJson("SmallObject", {PropJson("Pot", 50, false, "[0, 0, 3]")}));
  Breakable* pot = Prop("Pot");
  SceneObject* ball = world.CreateObject("Ball");
  ball->node().SetPosition({0, 0.25f, 1.5f});
  ball->AddComponent<SphereCollider>()->SetRadius(0.1f);
  RigidBody* rb = ball->AddComponent<RigidBody>();
  rb->SetUseGravity(false);
  auto* probe = ball->AddComponent<ImpulseProbe>();
  Frame();
  rb->SetVelocity({0, 0, 20});
  Frames(20);
  ASSERT_FALSE(probe->impulses.empty()) << "the ball reached the prop";
  // The ball may begin more than one contact, and each one costs hit points, so the sum is
  // compared and not the first impulse.
  float dealt = 0;
  for (float i : probe->impulses) dealt += i;
  EXPECT_GT(dealt, 5.0f) << "a 1 kg ball at 20 m/s hits hard";
  EXPECT_NEAR(pot->hp(), 50.0f - dealt, 1e-3f);
}

// Unlike the direct calls above, this break starts inside a physics contact. The push given to the
// pieces has to survive until their bodies exist, so their speed is checked some frames later.
TEST_F(Targets, AHardHitBreaksThePropDuringContactsAndThePiecesStillFly) {
  Load(GroupJson("SmallObject", {PropJson("Pot", 5, false, "[0, 0, 3]")}));
  Breakable* pot = Prop("Pot");
  pot->isInLevel = true;
  SceneObject* ball = world.CreateObject("Ball");
  ball->node().SetPosition({0, 0.25f, 1.5f});
  ball->AddComponent<SphereCollider>()->SetRadius(0.1f);
  RigidBody* rb = ball->AddComponent<RigidBody>();
  rb->SetUseGravity(false);
  rb->SetMass(3);
  Frame();
  rb->SetVelocity({0, 0, 20});
  Frames(8);
  ASSERT_TRUE(pot->broke());
  EXPECT_EQ(reports, 1);
  Frames(10);
  for (const auto& s : pot->shatters()) {
    EXPECT_GT(glm::length(s->rigidBody()->velocity()), 0.3f) << "pieces move once their bodies exist";
  }
}

TEST_F(Targets, RedOutlineCoversThePropAndEachShatterGroup) {
  Load(GroupJson("SmallObject", {PropJson("Pot", 10, false, "[0, 0, 3]")}));
  Breakable* pot = Prop("Pot");
  // One outline for the intact prop and one for each of the two groups; the loose pieces get none.
  // They exist from the start, switched off, and RedOutline turns on all three, so the red stays
  // visible when a crack swaps the model.
  ASSERT_EQ(pot->quickOutlines().size(), 3u);
  for (const auto& o : pot->quickOutlines()) EXPECT_FALSE(o->enabled());
  pot->RedOutline();
  for (const auto& o : pot->quickOutlines()) {
    EXPECT_TRUE(o->enabled());
    EXPECT_EQ(o->mode, Outline::Mode::OutlineAll);
    EXPECT_FLOAT_EQ(o->width, 5.0f);
    EXPECT_EQ(o->color, (Color{1, 0, 0, 1}));
  }
}

}  // namespace
