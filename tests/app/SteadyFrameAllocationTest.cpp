// Steady frames of play allocate nothing. The game runs in this process (the engine as the headless
// runner makes it, the game scene and its layouts, a seeded level) and this test binary counts every
// heap allocation of the process. The level is played twice the same way: the first time grows the
// pools and buffers, the second is counted, from the frame after the props broke to the end: pieces
// flying and settling, a blast pushing them, characters knocked over and falling, contacts, sounds,
// tweens, routines and the managers' frames.
#include <gtest/gtest.h>

#include <string>

#include "InProcessGame.h"
#include "engine/app/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "game/characters/Character.h"
#include "game/flow/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/targets/Breakable.h"

using namespace engine;

namespace {

// The largest level: twenty props, three characters.
constexpr int kLevel = 20;

// Plays the level from its load: play starts, half the props break, the characters are blown over and
// one prop's pieces are blasted; then `frames` frames run. Returns the allocations of those frames.
unsigned long long PlayLevel(InProcessGame& game, int frames) {
  LevelManager* lm = LevelManager::instance();
  Random::Shared().Seed(7);  // each play of the level is the same play
  lm->ChangeLevelDebug(kLevel);
  game.Run(30);
  GameManager::instance()->Play();
  game.Run(10);
  // Half the props break: the level goes on (breaking them all would end it).
  Breakable* blasted = nullptr;
  const auto& props = lm->loadedLevel()->props();
  for (size_t i = 0; i < props.size() / 2; ++i) {
    if (Breakable* b = props[i].Get(); b && !b->broke()) {
      b->Break();
      blasted = blasted ? blasted : b;
    }
  }
  for (Character* c : game.engine.world().FindAll<Character>())
    c->TakeExplosionDamage(1000, c->node().position() + Vec3(0, 0, 1), 30, 3);
  // The pieces' bodies are made at the first physics step, once the knockdown's hit-stop is over.
  game.Run(10);
  if (blasted) blasted->TakeExplosionDamage(1, blasted->node().position() + Vec3(0, -0.2f, 0), 20, 2);
  const unsigned long long before = alloc::Count();
  alloc::Trace(true);
  game.Run(frames);
  alloc::Trace(false);
  EXPECT_EQ(GameManager::instance()->state, GameState::InGame)
      << "the level ended: the frames were not steady";
  return alloc::Count() - before;
}

TEST(SteadyFrameAllocations, PiecesFlyingBlastsAndFallingCharactersAllocateNothing) {
  InProcessGame game;
  ASSERT_TRUE(game.started);
  game.Run(5);
  ASSERT_NE(LevelManager::instance(), nullptr);
  ASSERT_GE(static_cast<int>(LevelManager::instance()->levelDesign().levels()->size()), kLevel);
  PlayLevel(game, 240);  // grows the pools and buffers
  // The count of a few frames proves the counter sees allocations at all.
  const unsigned long long probe = alloc::Count();
  static std::string kept;
  kept.assign(100, 'x');  // past the short-string buffer: one allocation, kept so it cannot be elided
  EXPECT_EQ(alloc::Count() - probe, 1u);
  EXPECT_EQ(PlayLevel(game, 240), 0u) << "set RUMPUS_TRACE_ALLOCS=1 to print each allocation's call stack";
}

}  // namespace
