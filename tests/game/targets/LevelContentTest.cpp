// Every level template is a furnished room the thrower can smash from the fixed throwing spot.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "LevelList.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Register.h"
#include "engine/app/EngineContext.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Register.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Register.h"
#include "engine/routines/Routine.h"
#include "engine/scene/World.h"
#include "game/characters/Character.h"
#include "game/characters/Register.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Register.h"
#include "game/levels/Room.h"
#include "game/targets/Breakable.h"
#include "game/targets/BreakableParent.h"
#include "game/targets/BreakableShatter.h"
#include "game/targets/Register.h"
#include "game/throwing/SuperBomb.h"

using namespace engine;

namespace {

const Vec3 kThrower{0, 0, -0.9f};

// A world with the physics and every component a level is made of.
struct Rooms : ::testing::Test {
  std::unique_ptr<EngineContext> engine = std::make_unique<EngineContext>(EngineOptions{.physics = true});
  World& world = engine->world();
  PhysicsSystem& physics = engine->physics();
  void SetUp() override {
    RegisterPhysics();
    RegisterRender();
    RegisterAnim();
    RegisterTargets();
    RegisterSuperBomb();
    RegisterCharacters();
    RegisterLevels();
  }
  void TearDown() override { engine.reset(); }
};

struct LevelContent : Rooms, ::testing::WithParamInterface<std::string> {};

TEST_P(LevelContent, IsAFurnishedRoomOfBreakablePropsInReach) {
  SceneObject* level = world.Instantiate(std::string("Levels/") + GetParam());
  ASSERT_NE(level, nullptr);
  world.RunPendingStarts();

  // The room shell: floor top at height 0, walls, ceiling, each drawn and solid.
  SceneObject* floor = world.FindObject("Floor");
  ASSERT_NE(floor, nullptr);
  auto* floorBox = floor->GetComponent<BoxCollider>();
  ASSERT_NE(floorBox, nullptr);
  EXPECT_NEAR(floor->node().position().y + floorBox->center().y + floorBox->size().y / 2, 0.0f, 1e-4f);
  for (const char* part : {"Floor", "Walls", "Ceiling"}) {
    SceneObject* o = world.FindObject(part);
    ASSERT_NE(o, nullptr) << part;
    EXPECT_NE(o->GetComponent<MeshRenderer>(), nullptr) << part;
    EXPECT_NE(o->GetComponent<Collider>(), nullptr) << part;
  }

  // The level finds its room shell with the three renderers, and collects every prop.
  Level* lvl = level->GetComponent<Level>();
  ASSERT_NE(lvl, nullptr);
  ASSERT_NE(lvl->currentRoom(), nullptr);
  EXPECT_EQ(lvl->currentRoom()->floor.Get(), floor->GetComponent<MeshRenderer>());
  EXPECT_NE(lvl->currentRoom()->walls.Get(), nullptr);
  EXPECT_NE(lvl->currentRoom()->ceiling.Get(), nullptr);
  EXPECT_GT(lvl->breakPercentage, 0.0f);
  std::vector<Breakable*> props;
  level->GetComponentsInChildren<Breakable>(props);
  EXPECT_EQ(lvl->props().size(), props.size());
  EXPECT_GE(props.size(), 8u);
  EXPECT_LE(props.size(), 20u);
  EXPECT_GT(lvl->coins(), 0);

  bool anyImportant = false, anyFurniture = false, anySmall = false;
  for (Breakable* p : props) {
    SCOPED_TRACE(p->object().Path());
    EXPECT_GT(p->hitpoints, 0.0f);
    EXPECT_GE(p->shatters().size(), 4u);
    EXPECT_LE(p->shatters().size(), 10u);
    EXPECT_EQ(p->visualShatters().size(), p->shatters().size());
    for (const auto& s : p->shatters()) {
      EXPECT_NE(s->object().GetComponent<RigidBody>(), nullptr) << "a loose piece is a body";
      EXPECT_NE(s->object().GetComponent<Collider>(), nullptr);
      EXPECT_NE(s->object().GetComponent<MeshRenderer>(), nullptr);
    }
    ASSERT_NE(p->breakableParent(), nullptr) << "every prop belongs to a group";
    anyImportant = anyImportant || p->important;
    anyFurniture = anyFurniture || p->breakableParent()->breakableType == BreakableTypes::Furniture;
    anySmall = anySmall || p->breakableParent()->breakableType != BreakableTypes::Furniture;
    EXPECT_TRUE(p->isInLevel);
    // In front of the thrower (near the back wall at z = -0.9, looking along +z), within 45
    // degrees of yaw so every prop can be reached by turning.
    const Vec3 at = p->node().position() - kThrower;
    EXPECT_GE(p->node().position().y, 0.0f);
    EXPECT_GT(at.z, 2.0f);
    EXPECT_LE(std::abs(std::atan2(at.x, at.z)) * 180.0f / 3.14159265f, 45.0f);
  }
  EXPECT_TRUE(anyImportant) << "some group has a load-bearing prop";
  EXPECT_TRUE(anyFurniture);
  EXPECT_TRUE(anySmall);
}

TEST_P(LevelContent, PropsStandStillUntilHitAndEveryPropCanBreak) {
  SceneObject* level = world.Instantiate(std::string("Levels/") + GetParam());
  ASSERT_NE(level, nullptr);
  std::vector<Breakable*> props;
  level->GetComponentsInChildren<Breakable>(props);
  for (int i = 0; i < 60; ++i) {
    world.FixedUpdate();
    physics.SyncFromNodes();
    physics.Step(0.02f);
    physics.AfterStep();
    world.RemoveDestroyed();
  }
  for (Breakable* p : props)
    EXPECT_FLOAT_EQ(p->hp(), p->maxHP()) << p->object().Path() << " took damage at rest";
  for (Breakable* p : props) p->Break();
  for (Breakable* p : props) EXPECT_TRUE(p->broke());
}

// Every room has a few people to knock over, each within the thrower's view and in reach, none of
// them standing inside a prop (a seated one may touch its seat, a sleeper its bed).
TEST_P(LevelContent, HasAFewCharactersInViewAndClearOfProps) {
  SceneObject* level = world.Instantiate(std::string("Levels/") + GetParam());
  ASSERT_NE(level, nullptr);
  world.RunPendingStarts();
  std::vector<Character*> people;
  level->GetComponentsInChildren<Character>(people);
  EXPECT_GE(people.size(), 2u);
  EXPECT_LE(people.size(), 5u);
  std::vector<Breakable*> props;
  level->GetComponentsInChildren<Breakable>(props);
  for (Character* c : people) {
    SCOPED_TRACE(c->object().Path());
    const Vec3 pos = c->node().position();
    const Vec3 at = pos - kThrower;
    EXPECT_GE(pos.y, -1e-4f);
    EXPECT_LE(std::abs(std::atan2(at.x, at.z)) * 180.0f / 3.14159265f, 45.0f);
    EXPECT_GT(at.z, 2.0f);
    EXPECT_LE(std::hypot(at.x, at.z), 6.5f);
    EXPECT_GT(c->hp, 0.0f);
    // Standing or dancing, a character keeps a body's width from every prop's origin.
    if (c->action == Character::Actions::Sitting || c->action == Character::Actions::Sleeping) continue;
    for (Breakable* p : props) {
      const Vec3 d = p->node().position() - pos;
      EXPECT_GT(std::hypot(d.x, d.z), 0.3f) << p->object().Path();
    }
  }
}

// Across the levels the idles are mixed: some stand about, some sit on the furniture, some sleep.
TEST_F(Rooms, CharacterIdlesAreMixedAcrossTheLevels) {
  int counts[5] = {};
  for (const std::string& name : AllLevels()) {
    SceneObject* level = world.Instantiate(std::string("Levels/") + name);
    ASSERT_NE(level, nullptr) << name;
    std::vector<Character*> people;
    level->GetComponentsInChildren<Character>(people);
    for (Character* c : people) {
      ++counts[static_cast<int>(c->action)];
      if (c->action == Character::Actions::Sitting) {
        // Seated on something: a prop collider lies just below the hips.
        const Vec3 hips = c->node().position() + Vec3(0, 0.4f, 0);
        bool onSeat = false;
        std::vector<Breakable*> props;
        level->GetComponentsInChildren<Breakable>(props);
        for (Breakable* p : props) {
          const Vec3 d = p->node().position() - c->node().position();
          onSeat = onSeat || (std::hypot(d.x, d.z) < 0.6f && p->node().position().y < hips.y);
        }
        EXPECT_TRUE(onSeat) << c->object().Path() << " sits on nothing";
      }
    }
    world.Clear();
  }
  for (int a = 0; a < 5; ++a) EXPECT_GT(counts[a], 0) << Character::kActionsNames[a];
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelContent, ::testing::ValuesIn(AllLevels()),
                         [](const auto& pInfo) { return pInfo.param; });

}  // namespace
