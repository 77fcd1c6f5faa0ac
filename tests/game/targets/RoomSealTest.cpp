// Every room is sealed: whatever is thrown, however hard, at any wall, the floor or the ceiling, and
// whatever the blasts fling about, no thrown object, loose piece or character leaves the room.
// Headless physics only: the real level and catalogue templates, thrown through `Projectile::Shoot`.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "LevelList.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Register.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "game/characters/Register.h"
#include "game/flow/Saved.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Register.h"
#include "game/throwing/Blast.h"
#include "game/throwing/Projectile.h"
#include "game/throwing/ProjectileManager.h"
#include "tests/game/throwing/ThrowFixture.h"

using namespace engine;

namespace {

/// The inside of a room shell: from the floor's top to the ceiling's underside, between the walls'
/// inner faces.
struct Interior {
  Vec3 lo{-1e9f}, hi{1e9f};
  bool Contains(const Vec3& p, float margin) const {
    for (int k = 0; k < 3; ++k) {
      if (p[k] < lo[k] - margin || p[k] > hi[k] + margin) return false;
    }
    return true;
  }
};

Vec3 WorldCentre(const BoxCollider& c) {
  return c.node().position() + c.center();
}

Interior InteriorOf(SceneObject& level) {
  Interior in;
  std::vector<BoxCollider*> floor, ceiling, walls;
  for (Node* part : level.node().children()) {
    if (part->object().name() != "Shell") continue;
    for (Node* n : part->children()) {
      auto& list = n->object().name() == "Floor" ? floor : n->object().name() == "Ceiling" ? ceiling : walls;
      n->object().GetComponents<BoxCollider>(list);
    }
  }
  EXPECT_FALSE(floor.empty());
  EXPECT_FALSE(ceiling.empty());
  EXPECT_GE(walls.size(), 4u);
  if (floor.empty() || ceiling.empty()) return in;
  in.lo.y = WorldCentre(*floor[0]).y + floor[0]->size().y / 2;
  in.hi.y = WorldCentre(*ceiling[0]).y - ceiling[0]->size().y / 2;
  const Vec3 middle = WorldCentre(*floor[0]);
  for (BoxCollider* w : walls) {
    const Vec3 c = WorldCentre(*w);
    const int thin = w->size().x < w->size().z ? 0 : 2;
    if (c[thin] < middle[thin])
      in.lo[thin] = std::max(in.lo[thin], c[thin] + w->size()[thin] / 2);
    else
      in.hi[thin] = std::min(in.hi[thin], c[thin] - w->size()[thin] / 2);
  }
  return in;
}

struct RoomSeal : ThrowFixture, ::testing::WithParamInterface<std::string> {
  GameEvent& onPlay = rec.onPlay;  // the play notification the people wait for
  void SetUp() override {
    ThrowFixture::SetUp();
    RegisterAnim();
    RegisterCharacters();
    RegisterLevels();
    SetSaved(&store);
  }
  void TearDown() override {
    SetSaved(nullptr);
    ThrowFixture::TearDown();
  }

  /// Every moving body (thrown objects, loose pieces, fallen characters) whose centre is more than
  /// `margin` outside the room, once each, with where it was seen. A hard hit may press a body into
  /// a wall for a moment; one pressed more than halfway through the shell's metre would come out on
  /// the other side.
  void Watch(const Interior& in, float margin, std::vector<std::string>& escaped) {
    std::vector<RigidBody*> bodies;
    levelRoot->GetComponentsInChildren<RigidBody>(bodies);
    for (RigidBody* rb : bodies) {
      if (rb->isKinematic()) continue;
      const Vec3 p = rb->worldCenterOfMass();
      if (in.Contains(p, margin)) continue;
      const std::string name = rb->object().Path();
      bool known = false;
      for (const auto& e : escaped) known = known || e.rfind(name + " ", 0) == 0;
      if (!known) {
        escaped.push_back(name + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                          std::to_string(p.z) + ")");
      }
    }
  }
  void Run(int frames, const Interior& in, std::vector<std::string>& escaped) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (i % 5 == 4) Watch(in, 0.4f, escaped);
    }
  }
};

TEST_P(RoomSeal, NothingThrownOrBlownAboutLeavesTheRoom) {
  SceneObject* catalogueObject = world.Instantiate("ProjectileManager");
  ASSERT_NE(catalogueObject, nullptr);
  const ProjectileManager* catalogue = catalogueObject->GetComponent<ProjectileManager>();
  SceneObject* level = world.Instantiate("Levels/" + GetParam(), &levelRoot->node());
  ASSERT_NE(level, nullptr);
  const Interior in = InteriorOf(*level);

  ASSERT_LT(in.lo.x, in.hi.x);
  const uint32_t breakable = Layers::Mask({"Breakable"}), character = Layers::Mask({"Character"});
  Frames(1);
  onPlay.Raise();  // the level starts: the people are solid and act
  std::mt19937 rng(static_cast<uint32_t>(std::hash<std::string>{}(GetParam())));
  auto uniform = [&rng](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  std::vector<std::string> escaped;
  Frames(2);

  // Three volleys, each at two opposite faces: every kind at both faces (cycling through the tiers),
  // from about the thrower's place, at a point of the face (often its very edge or corner), at 15 to
  // 45 m/s: the game throws at 22.
  for (int volley = 0; volley < 3; ++volley) {
    std::vector<SceneObject*> thrown;
    for (int32_t shot = 0; shot < 2 * kProjectileTypesCount; ++shot) {
      const int32_t kind = shot / 2;
      const int32_t tier = (kind + volley + shot) % 3;
      const Projectile* proto = nullptr;
      for (const auto& ref : catalogue->templates()) {
        const Projectile* p = ref.Get();
        if (p && static_cast<int32_t>(p->projectileType) == kind && p->upgradeTier == tier) proto = p;
      }
      ASSERT_NE(proto, nullptr) << ProjectileTypesName(static_cast<ProjectileTypes>(kind)) << " " << tier;
      const int face = 2 * volley + shot % 2;  // floor, ceiling, left, right, back, front
      const int axis = face < 2 ? 1 : face < 4 ? 0 : 2;
      Vec3 target{uniform(in.lo.x, in.hi.x), uniform(in.lo.y, in.hi.y), uniform(in.lo.z, in.hi.z)};
      target[axis] = face % 2 ? in.hi[axis] : in.lo[axis];
      for (int k = 0; k < 3; ++k) {
        if (k != axis && uniform(0, 1) < 0.35f) target[k] = uniform(0, 1) < 0.5f ? in.lo[k] : in.hi[k];
      }
      SceneObject* o = world.Instantiate(proto->object(), &levelRoot->node());
      o->node().SetPosition({uniform(-1.5f, 1.5f), uniform(0.9f, 2.2f), uniform(in.lo.z + 0.4f, 0.2f)});
      o->GetComponent<Projectile>()->Shoot(target, uniform(15, 45), breakable, character);
      thrown.push_back(o);
      if (shot % 3 == 2) Frames(1);
    }
    Run(210, in, escaped);  // the longest fuse is 3 s
    for (SceneObject* o : thrown) world.Destroy(o);
  }

  // Then blasts far stronger than any throwable's, in the middle and in the corners, send whatever
  // is left of the room at the walls.
  const Vec3 centres[] = {{0, 1.5f, 2},
                          {in.lo.x + 0.4f, 0.3f, in.hi.z - 0.4f},
                          {in.hi.x - 0.4f, 2.6f, in.hi.z - 0.4f},
                          {in.hi.x - 0.4f, 0.3f, 1.0f},
                          {in.lo.x + 0.4f, 2.6f, 1.0f}};
  for (const Vec3& c : centres) {
    throwing::Blast("Test", c, 60, 200, 6);
    Run(40, in, escaped);
  }
  // Once everything has come to rest, it all lies inside.
  Run(150, in, escaped);
  Watch(in, 0.05f, escaped);
  for (const auto& e : escaped) ADD_FAILURE() << e << " left the room";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, RoomSeal, ::testing::ValuesIn(AllLevels()),
                         [](const auto& pInfo) { return pInfo.param; });

}  // namespace
