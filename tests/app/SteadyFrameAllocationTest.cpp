// Steady frames of play allocate nothing. The game runs in this process (the engine as the headless
// runner makes it, the game scene and its layouts, a seeded level) and this test binary counts every
// heap allocation of the process. The level is played twice the same way: the first time grows the
// pools and buffers, the second is counted, from the frame after the props broke to the end: pieces
// flying and settling, a blast pushing them, characters knocked over and falling, contacts, sounds,
// tweens, routines and the managers' frames.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "InProcessGame.h"
#include "app/Bot.h"
#include "engine/app/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/characters/Character.h"
#include "game/flow/FeelCues.h"
#include "game/flow/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/targets/Breakable.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/analytics_sdk/PartnerSdks.h"

using namespace engine;

namespace {

// The largest level: twenty props, three characters.
constexpr int kLevel = 20;

// What PlayLevel counts: headless, every allocation of the process; drawn in a window, the game
// thread's own (the GL driver's threads, and what the drivers allocate on the game thread, are counted
// apart: engine::alloc::SeparateDrivers).
unsigned long long Allocations(const InProcessGame& game) {
  return game.view ? alloc::ThreadCount(alloc::Origin::Game) : alloc::Count();
}

// Plays the level from its load: play starts, half the props break, the characters are blown over and
// one prop's pieces are blasted; then `frames` frames run. Returns the allocations of those frames.
// With `aim`, a bot plays those frames too, as a player would: it aims at the intact props and throws,
// so they crack and break (what the bot itself allocates to decide, before each frame, is not counted).
unsigned long long PlayLevel(InProcessGame& game, int frames, bool aim = false) {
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
  if (!aim) {
    const unsigned long long before = Allocations(game);
    alloc::Trace(true);
    game.Run(frames);
    alloc::Trace(false);
    EXPECT_EQ(GameManager::instance()->state, GameState::InGame)
        << "the level ended: the frames were not steady";
    return Allocations(game) - before;
  }
  Bot bot(1);  // a new one each play: each play aims the same way
  const int thrown = lm->thrownProjectiles();
  auto cracked = [&] {
    int n = 0;
    for (const auto& ref : props)
      if (const Breakable* b = ref.Get(); b && b->cracked()) ++n;
    return n;
  };
  const int crackedBefore = cracked();
  int blasts = 0;
  flow::FeelCues* cues = flow::FeelCues::CurrentOrNull();
  const ListenerId heard =
      cues ? cues->onBlast.Subscribe([&](const Vec3&, float, float) { ++blasts; }) : ListenerId{};
  unsigned long long counted = 0;
  for (int f = 0; f < frames; ++f) {
    bot.Tick();
    const unsigned long long before = Allocations(game);
    alloc::Trace(true);
    game.Run(1);
    alloc::Trace(false);
    counted += Allocations(game) - before;
  }
  EXPECT_EQ(GameManager::instance()->state, GameState::InGame)
      << "the level ended: the frames were not steady";
  EXPECT_GE(lm->thrownProjectiles() - thrown, 3) << "the bot threw";
  EXPECT_GT(cracked(), crackedBefore) << "a throw cracked a prop";
  EXPECT_GT(blasts, 0) << "a throw set off a blast";
  if (cues) cues->onBlast.Unsubscribe(heard);
  return counted;
}

TEST(SteadyFrameAllocations, PiecesFlyingBlastsAndFallingCharactersAllocateNothing) {
  InProcessGame game;
  ASSERT_TRUE(game.started);
  game.Run(5);
  ASSERT_NE(LevelManager::instance(), nullptr);
  ASSERT_GE(static_cast<int>(LevelManager::instance()->levelDesign().levels()->size()), kLevel);
  PlayLevel(game, 240);  // grows the pools and buffers
  // The count of a few frames proves the counter sees allocations at all. The string is made first:
  // registering its destructor at exit may itself allocate.
  static std::string kept;
  const unsigned long long probe = alloc::Count();
  kept.assign(100, 'x');  // past the short-string buffer: one allocation, kept so it cannot be elided
  EXPECT_EQ(alloc::Count() - probe, 1u);
  EXPECT_EQ(PlayLevel(game, 240), 0u) << "set RUMPUS_TRACE_ALLOCS=1 to print each allocation's call stack";
}

// The bot plays the largest level as a player would, through the same input: it presses play, aims,
// throws (objects from the thrower's stock), breaks props, sets off blasts and knocks characters over,
// and the HUD, sounds, haptics and analytics follow. The level is played twice from the same seed,
// broken whole (the most bodies and contacts the room can hold) and played once more: that grows the
// pools and buffers to what the room asks (the plays part ways a little: the bodies' order in the
// physics world differs). A fourth play is counted, every frame of play from the frame after the
// level's first physics step (the load's last part) for ten seconds.
TEST(SteadyFrameAllocations, TheBotsThrowsAndBreaksAllocateNothing) {
  InProcessGame game;
  ASSERT_TRUE(game.started);
  game.Run(5);
  LevelManager* lm = LevelManager::instance();
  ASSERT_NE(lm, nullptr);
  Bot bot(1000);
  auto play = [&](bool count) {
    const Ref<Level> previous(lm->loadedLevel());
    Random::Shared().Seed(7);  // each play of the level is the same play
    lm->ChangeLevelDebug(kLevel);
    // The level played: loaded again (the one before is gone) and in play.
    auto playing = [&] {
      const Level* level = lm->loadedLevel();
      return level && !previous && GameManager::instance()->state == GameState::InGame;
    };
    unsigned long long counted = 0;
    int playFrames = 0;
    for (int f = 0; f < 1200 && playFrames < 600; ++f) {
      const bool wasPlaying = playing();
      bot.Tick();
      const unsigned long long before = alloc::Count();
      alloc::Trace(count && wasPlaying && playFrames > 0);
      game.Run(1);
      alloc::Trace(false);
      if (!wasPlaying || !playing()) continue;
      // The first frame of play is the level's first physics step: its bodies and joints are made.
      if (playFrames++ > 0) counted += alloc::Count() - before;
    }
    EXPECT_EQ(playFrames, 600) << "the level was played for ten seconds";
    EXPECT_GT(lm->thrownProjectiles(), 10) << "the bot threw";
    return counted;
  };
  play(false);
  play(false);
  // The most the physics world holds at once: every prop of the level broken, its pieces blown about.
  Random::Shared().Seed(7);
  lm->ChangeLevelDebug(kLevel);
  game.Run(60);
  GameManager::instance()->Play();
  game.Run(10);
  for (const auto& ref : lm->loadedLevel()->props()) {
    if (Breakable* b = ref.Get(); b && !b->broke()) {
      b->Break();
      b->TakeExplosionDamage(1, b->node().position() + Vec3(0, -0.2f, 0), 20, 2);
    }
  }
  game.Run(300);
  play(false);
  EXPECT_EQ(play(true), 0u) << "set RUMPUS_TRACE_ALLOCS=1 to print each allocation's call stack";
}

// The same play drawn in a window frame after frame (the room, its pieces and characters, their
// shadows, particles and outlines, the interface and its texts), with a bot throwing at the intact
// props: throws fly, props crack (their red outlines switch on) and break, the blast shakes the camera.
// The game thread allocates nothing of its own; the GL driver and the window system allocate inside
// their own calls, counted apart (the window benchmark shows how many). The play is warmed first the
// same way, so what grows once (the physics world's contact storage, the outline and shake buffers'
// first use) has grown before the count.
TEST(SteadyFrameAllocations, DrawnInAWindowTheGameAllocatesNothing) {
  std::string why;
  if (!Window::DisplayAvailable(&why)) GTEST_SKIP() << "no display: " << why;
  LogCapture log;  // what went wrong, when the window does not open or the game does not start
  InProcessGame game(false, true);
  std::string said;
  for (const LogCapture::Line& line : log.lines()) said += line.text + "\n";
  ASSERT_TRUE(game.started) << said;
  game.Run(5);
  alloc::SeparateDrivers(true);
  PlayLevel(game, 120, true);  // grows the pools and buffers, uploads the meshes and textures
  const unsigned long long drivers = alloc::ThreadCount(alloc::Origin::GlDriver);
  EXPECT_EQ(PlayLevel(game, 120, true), 0u)
      << "set RUMPUS_TRACE_ALLOCS=1 to print each allocation's call stack";
  EXPECT_GT(alloc::ThreadCount(alloc::Origin::GlDriver), drivers) << "nothing was drawn";
  EXPECT_GT(game.view->renderer->stats().drawCalls, 0);
  alloc::SeparateDrivers(false);
}

// Loose pieces get their bodies as they break away and lose them with the level: once a room's worth
// of bodies has come and gone, making them again (boxes and hulls, forces on them) allocates nothing.
TEST(SteadyFrameAllocations, BodiesMadeAgainAllocateNothing) {
  InProcessGame game;
  ASSERT_TRUE(game.started);
  World& world = game.engine.world();
  const std::vector<Vec3> hull = {
      {-0.2f, 0, -0.2f}, {0.2f, 0, -0.2f}, {0, 0, 0.2f}, {0, 0.3f, 0}, {0.1f, 0.1f, 0}};
  std::vector<SceneObject*> pieces;
  for (int i = 0; i < 40; ++i) {
    SceneObject* o = world.CreateObject("Piece");
    const int layer = i / 8;
    o->node().SetPosition(Vec3(float(i % 8) * 0.5f, 5.0f + float(layer), 30.0f));
    o->AddComponent<RigidBody>();
    if (i % 2)
      o->AddComponent<MeshCollider>()->SetPoints(hull);
    else
      o->AddComponent<BoxCollider>()->SetSize(Vec3(0.3f));
    o->SetActive(false);
    pieces.push_back(o);
  }
  auto round = [&] {
    for (SceneObject* o : pieces) o->SetActive(true);
    game.Run(3);
    for (SceneObject* o : pieces) o->GetComponent<RigidBody>()->AddForce(Vec3(0, 2, 0));
    game.Run(3);
    for (SceneObject* o : pieces) o->SetActive(false);
    game.Run(3);
  };
  // Slots are handed out last-freed first, so the second round puts each body in a slot that held the
  // other kind: after it every slot has room for a hull's points.
  round();
  round();
  const size_t bodies = PhysicsSystem::Current().world().BodyCount();
  const unsigned long long before = alloc::Count();
  alloc::Trace(true);
  round();
  alloc::Trace(false);
  EXPECT_EQ(alloc::Count() - before, 0u) << "set RUMPUS_TRACE_ALLOCS=1 to print each allocation's call stack";
  EXPECT_EQ(PhysicsSystem::Current().world().BodyCount(), bodies) << "the pieces' bodies did not go";
}

// Analytics events reach the SDK in steady frames (a level's steps, an ad proposed): once its buffers
// have grown, an event, and the write of a full buffer to the day's file, allocate nothing.
TEST(SteadyFrameAllocations, AnalyticsEventsAllocateNothing) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("rumpus-steady-analytics-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  platform::AnalyticsSdkSettings settings;
  settings.dataDir = dir;
  platform::AnalyticsSdk sdk(settings);
  sdk.Initialize("k", "s");
  const std::string step = "PlayerPerf:ThrownObjects:Step_1", sdkName = "default", placement = "default";
  auto events = [&](int n) {
    for (int i = 0; i < n; ++i) {
      sdk.AddDesignEvent(step, float(i));
      sdk.AddAdEvent(platform::AdAction::Show, platform::AdType::Banner, sdkName, placement);
    }
  };
  events(300);  // past a full buffer: the day's file is named and the folder made
  const uint64_t sent = sdk.eventsSent();
  const unsigned long long before = alloc::Count();
  alloc::Trace(true);
  events(300);
  alloc::Trace(false);
  EXPECT_EQ(alloc::Count() - before, 0u) << "set RUMPUS_TRACE_ALLOCS=1 to print each allocation's call stack";
  EXPECT_EQ(sdk.eventsSent(), sent + 600);
  EXPECT_TRUE(sdk.Flush());
  size_t lines = 0;
  for (const auto& f : fs::directory_iterator(dir / "analytics"))
    if (f.path().extension() == ".jsonl") {
      std::ifstream in(f.path());
      for (std::string line; std::getline(in, line);) ++lines;
    }
  EXPECT_EQ(lines, 1200u) << "every event reached the day's file";
  fs::remove_all(dir);
}

// A banner refresh every 30 s sends the attribution SDK an ad-revenue event: from its start on, the
// SDK keeps it in room it already has, however long the session, and allocates nothing.
TEST(SteadyFrameAllocations, AttributionEventsAllocateNothing) {
  platform::AttributionSdk sdk;
  sdk.InitSdk("attribution-key", "app-1");
  sdk.Start();
  const std::string revenue = "0.000412", unit = "ios-banner-51fd", country = "FR", network = "Pebble Ads";
  const size_t n = platform::AttributionSdk::kRecentEvents * 3;
  const unsigned long long before = alloc::Count();
  alloc::Trace(true);
  for (size_t i = 0; i < n; ++i) {
    sdk.SendEvent("ad_revenue", {{"adUnit", unit},
                                 {"country", country},
                                 {"network", network},
                                 {"placement", "BANNER"},
                                 {"revenue", revenue}});
    sdk.SendEvent("tracking_optin", {{"value", "authorized"}});
  }
  alloc::Trace(false);
  EXPECT_EQ(alloc::Count() - before, 0u) << "set RUMPUS_TRACE_ALLOCS=1 to print each allocation's call stack";
  EXPECT_EQ(sdk.eventsSent(), 2 * n);
  ASSERT_EQ(sdk.recentCount(), platform::AttributionSdk::kRecentEvents);
  const auto& last = sdk.recent(sdk.recentCount() - 2);
  ASSERT_NE(last.Find("network"), nullptr);
  EXPECT_EQ(*last.Find("network"), network);
}

}  // namespace
