// Broken pieces settle and fall asleep (with the physics setting `sleepSettled`). The largest level with
// every prop broken and its characters blown over (rag dolls lying among the pieces, props' stands and still
// characters' kinematic bones beside them); once nothing has hit anything for five seconds, at least nine in
// ten loose pieces (dynamic bodies that are not a character's) sleep, and a sleeping piece wakes when a blast
// reaches it.
#include <gtest/gtest.h>

#include "InProcessGame.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/World.h"
#include "game/characters/Character.h"
#include "game/flow/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/targets/Breakable.h"

using namespace engine;

namespace {

struct Pieces {
  size_t asleep = 0, awake = 0;
  RigidBody* someAsleep = nullptr;
};

Pieces CountPieces(InProcessGame& game) {
  Pieces out;
  PhysicsSystem& system = game.engine.physics();
  for (RigidBody* rb : game.engine.world().FindAll<RigidBody>()) {
    if (rb->object().GetComponentInParent<Character>(true)) continue;
    const BodyId id = system.BodyOf(rb->object());
    if (!system.world().IsValid(id) || system.world().Type(id) != BodyType::Dynamic) continue;
    if (system.world().IsSleeping(id)) {
      ++out.asleep;
      out.someAsleep = out.someAsleep ? out.someAsleep : rb;
    } else {
      ++out.awake;
    }
  }
  return out;
}

TEST(Settling, NineInTenLoosePiecesSleepFiveSecondsAfterTheLastImpactAndABlastWakesThem) {
  InProcessGame game(/*sleepSettled=*/true);
  ASSERT_TRUE(game.started);
  game.Run(5);
  LevelManager* lm = LevelManager::instance();
  lm->ChangeLevelDebug(20);
  game.Run(30);
  GameManager::instance()->Play();
  for (const auto& ref : lm->loadedLevel()->props())
    if (Breakable* b = ref.Get(); b && !b->broke()) b->Break();
  for (Character* c : game.engine.world().FindAll<Character>())
    c->TakeExplosionDamage(1000, c->node().position() + Vec3(0, 0, 1), 30, 3);

  // An impact is a contact that begins with an impulse of half a newton-second or more (a piece
  // landing or knocked); pieces resting against each other touch with next to nothing.
  const PhysicsWorld& physics = game.engine.physics().world();
  int frame = 0, lastImpact = 0;
  for (; frame < 90 * 60 && frame - lastImpact < 5 * 60; ++frame) {
    game.Run(1);
    for (const PairContact& c : physics.BeganContacts())
      if (glm::length(c.impulse) >= 0.5f) lastImpact = frame;
  }
  ASSERT_LT(frame, 90 * 60) << "the pieces were still hitting one another after 90 s";
  const Pieces settled = CountPieces(game);
  ASSERT_GT(settled.asleep + settled.awake, 50u);
  EXPECT_GE(settled.asleep * 10, (settled.asleep + settled.awake) * 9)
      << settled.asleep << " of " << settled.asleep + settled.awake << " loose pieces asleep";

  // A blast where a sleeping piece lies wakes it.
  ASSERT_NE(settled.someAsleep, nullptr);
  settled.someAsleep->AddExplosionForce(50, settled.someAsleep->node().position() + Vec3(0, -0.1f, 0), 2);
  game.Run(2);
  EXPECT_FALSE(settled.someAsleep->IsSleeping());
}

}  // namespace
