// The whole game's frame against bare physics in the same world: the largest level with every prop
// broken into flying pieces and the room's characters in. Each round, the world as it stands is
// copied into a fresh bare Bullet world (the same compound bodies, capsules and hulls, the same layer
// filter, velocities and sleep), then the game runs its frames (physics, contacts, props, characters,
// managers, tweens, routines) recording the poses its kinematic bodies took at each step, then the bare
// world steps as often, its kinematic bodies moved along those poses. Rounds alternate so both sides
// see the same machine. Then the heap allocations of frames with pieces flying and characters falling.
#include <chrono>
#include <vector>

#include "app/Registry.h"
#include "bench/Bench.h"
#include "bench/HeadlessGame.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletBaseline.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryStore.h"
#include "game/characters/Character.h"
#include "game/flow/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "game/targets/Breakable.h"
#include "platform/mediation/MediationSdk.h"
#include "services/PublisherServices.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Mirror {
  BulletBaseline bare;
  std::vector<std::pair<BodyId, int>> kinematic;  // our body, its bare counterpart
  size_t bodies = 0;
  explicit Mirror(const PhysicsWorld& ours) : bare(ours.settings()) {
    for (BodyId id : ours.Bodies()) {
      if (!ours.IsSimulated(id)) continue;
      const BodyDesc d = ours.Describe(id);
      const int index = bare.AddBody(d, ours.IsSleeping(id));
      if (index < 0) continue;
      ++bodies;
      if (d.type == BodyType::Dynamic)
        bare.SetVelocity(index, ours.LinearVelocity(id), ours.AngularVelocity(id));
      if (d.type == BodyType::Kinematic) kinematic.emplace_back(id, index);
    }
  }
};

struct Pose {
  Vec3 position;
  Quat rotation;
};

using bench::HeadlessEngine;

void Run(FrameLoop& loop, int frames) {
  for (int f = 0; f < frames; ++f) loop.Frame(kFrame);
}

// Play starts (the characters' colliders turn solid), then every prop breaks.
void BreakEverything(LevelManager& lm) {
  if (GameManager* gm = GameManager::instance()) gm->Play();
  for (const auto& ref : lm.loadedLevel()->props()) {
    if (Breakable* b = ref.Get(); b && !b->broke()) b->Break();
  }
}

}  // namespace

RUMPUS_BENCH(frame,
             "the largest level broken, characters in: whole-game frames vs the same world in bare Bullet") {
  HeadlessEngine game;
  EngineContext& engine = game.engine;
  World& world = engine.world();
  PhysicsWorld& physics = engine.physics().world();
  FrameLoop& loop = engine.loop();
  if (!StartGame(game.store)) return 1;
  Run(loop, 5);

  // The largest level by props.
  LevelManager* lm = LevelManager::instance();
  size_t best = 0;
  const int bestIndex = bench::LargestLevel(*lm, loop, &best);

  const int rounds = 5, frames = 240;
  double ours = 0, bare = 0;
  size_t bodies = 0, kinematicBodies = 0, characters = 0;
  std::vector<Pose> track;
  for (int round = 0; round < rounds; ++round) {
    lm->ChangeLevelDebug(bestIndex);
    Run(loop, 30);
    BreakEverything(*lm);
    Run(loop, 2);  // the pieces are made and on their way
    characters = world.FindAll<Character>().size();

    Mirror mirror(physics);
    bodies = mirror.bodies;
    kinematicBodies = mirror.kinematic.size();
    const size_t k = mirror.kinematic.size();
    track.assign(size_t(frames) * k, Pose{});
    size_t steps = 0;
    uint64_t stepCount = physics.StepCount();
    double oursRound = 0;
    for (int f = 0; f < frames; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      loop.Frame(kFrame);
      oursRound += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      if (physics.StepCount() == stepCount) continue;
      stepCount = physics.StepCount();
      for (size_t i = 0; i < k; ++i) {
        const BodyId id = mirror.kinematic[i].first;
        Pose& p = track[steps * k + i];
        if (physics.IsValid(id))
          p = {physics.Position(id), physics.Rotation(id)};
        else if (steps > 0)
          p = track[(steps - 1) * k + i];
      }
      ++steps;
    }
    const double bareRound = bench::BestSeconds(1, [&] {
      for (size_t s = 0; s < steps; ++s) {
        for (size_t i = 0; i < k; ++i) {
          const Pose& p = track[s * k + i];
          mirror.bare.MoveKinematic(mirror.kinematic[i].second, p.position, p.rotation);
        }
        mirror.bare.Step(Time::Current().fixedDeltaTime);
      }
    });
    if (round == 0) continue;  // the first round warms both sides up
    ours += oursRound;
    bare += bareRound;
  }
  std::printf(
      "frame: level %d, %zu props broken, %zu bodies (%zu kinematic, %zu characters), %d rounds of %d "
      "frames: game %.1f ms, bare Bullet %.1f ms, ratio %.2f (goal <= 1.25)\n",
      bestIndex, best, bodies, kinematicBodies, characters, rounds - 1, frames, ours * 1e3, bare * 1e3,
      ours / bare);
  bench::AddRow({"frame: broken room, characters in", ours, bare, 1.25, -1});

  // Allocations: the room broken again with every character knocked over, after the same run (the
  // same seed) has grown the pools; the frames counted are those of the pieces flying and the
  // characters falling.
  unsigned long long allocs = 0;
  const int counted = 120;
  for (int pass = 0; pass < 2; ++pass) {
    Random::Shared().Seed(7);
    lm->ChangeLevelDebug(bestIndex);
    Run(loop, 30);
    BreakEverything(*lm);
    for (Character* c : world.FindAll<Character>())
      c->TakeExplosionDamage(1000, c->node().position() + Vec3(0, 0, 1), 30, 3);
    Run(loop, 2);
    const unsigned long long a0 = bench::Allocations();
    bench::TraceAllocations(pass == 1);
    Run(loop, counted);
    bench::TraceAllocations(false);
    allocs = bench::Allocations() - a0;
  }
  std::printf("frame: heap allocations in %d frames of flying pieces and falling characters: %llu (goal 0)\n",
              counted, allocs);
  bench::AddRow({"frame: allocations (pieces, falls)", 0, 0, 0, static_cast<long long>(allocs)});
  ShutdownGame();
  return 0;
}

// Start-up and level loads as a window runs them, without the drawing: the time from nothing to the
// title's first frame, then the title frames while the textures are made ahead (3 ms a frame, as the
// window does), then each level loaded and the game reset, frame by frame. The figures are the
// longest frame of each kind (the window has 16.7 ms a frame) and the textures' own cost.
RUMPUS_BENCH(load, "start-up to the title and every level load and reset, frame by frame (headless)") {
  using Clock = std::chrono::steady_clock;
  auto ms = [](Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
  };
  const auto start = Clock::now();
  HeadlessEngine game;
  FrameLoop& loop = game.engine.loop();
  if (!StartGame(game.store)) return 1;
  loop.Frame(kFrame);
  const double title = ms(start, Clock::now());

  constexpr double kTextureBudget = 0.003;
  double longestTitle = 0, textures = 0;
  int made = 0;
  for (bool more = true; more; ++made) {
    const auto t0 = Clock::now();
    loop.Frame(kFrame);
    const auto t1 = Clock::now();
    more = RenderAssets::MakeTexturesAhead(kTextureBudget);
    textures += ms(t1, Clock::now());
    longestTitle = std::max(longestTitle, ms(t0, Clock::now()));
  }

  LevelManager* lm = LevelManager::instance();
  GameManager* gm = GameManager::instance();
  const int levelCount = static_cast<int>(lm->levelDesign().levels()->size());
  double longestLoad = 0, longestReset = 0, sumLoad = 0;
  auto longestFrame = [&](int frames) {
    double longest = 0;
    for (int f = 0; f < frames; ++f) {
      const auto t0 = Clock::now();
      loop.Frame(kFrame);
      RenderAssets::MakeTexturesAhead(kTextureBudget);
      longest = std::max(longest, ms(t0, Clock::now()));
    }
    return longest;
  };
  for (int i = 1; i <= levelCount; ++i) {
    const auto t0 = Clock::now();
    lm->ChangeLevelDebug(i);
    const double change = ms(t0, Clock::now());
    const double longest = std::max(change, longestFrame(60));
    longestLoad = std::max(longestLoad, longest);
    sumLoad += longest;
    if (gm) {
      gm->Play();
      longestFrame(10);
      gm->Reset();
      longestReset = std::max(longestReset, longestFrame(90));
    }
  }
  std::printf(
      "load: start to the title's first frame %.1f ms (goal < 100); textures made ahead in %d title frames, "
      "%.1f ms in all; the longest of those frames %.1f ms\n",
      title * 1e3, made, textures * 1e3, longestTitle * 1e3);
  std::printf(
      "load: %d levels: the longest frame around a level load %.1f ms (mean of each level's longest %.1f "
      "ms), "
      "around a reset %.1f ms (goal < 16.7 each)\n",
      levelCount, longestLoad * 1e3, sumLoad * 1e3 / levelCount, longestReset * 1e3);
  bench::AddRow({"load: start to title", title, 0, 0, -1, 0.1});
  bench::AddRow({"load: longest title frame, textures", longestTitle, 0, 0, -1, 1.0 / 60});
  bench::AddRow({"load: longest level-load frame", longestLoad, 0, 0, -1, 1.0 / 60});
  bench::AddRow({"load: longest reset frame", longestReset, 0, 0, -1, 1.0 / 60});
  ShutdownGame();
  return 0;
}

// Pieces that settle fall asleep: the largest level with every prop broken (and the characters
// blown over), then the loose pieces (dynamic bodies that are not a character's) counted asleep
// 5 s after the break and 5 s after the last impact (a contact that began with at least 0.5 N s;
// pieces creeping against each other touch with next to nothing), with the game's physics settings
// (`config/physics.json`: settled bodies sleep). Sleeping pieces cost the step nothing.
namespace {

struct SleepFigures {
  size_t afterBreak = 0, afterImpact = 0, pieces = 0;
  int lastImpact = 0;
  bool settled = false;  ///< five seconds without an impact came within the minute
};

SleepFigures CountSleep() {
  HeadlessEngine game;
  EngineContext& engine = game.engine;
  World& world = engine.world();
  PhysicsSystem& system = engine.physics();
  PhysicsWorld& physics = system.world();
  SleepFigures f;
  if (!StartGame(game.store)) return f;
  Run(engine.loop(), 5);
  LevelManager* lm = LevelManager::instance();
  lm->ChangeLevelDebug(20);
  Run(engine.loop(), 30);
  BreakEverything(*lm);
  for (Character* c : world.FindAll<Character>())
    c->TakeExplosionDamage(1000, c->node().position() + Vec3(0, 0, 1), 30, 3);
  auto asleep = [&] {
    size_t n = 0;
    f.pieces = 0;
    for (RigidBody* rb : world.FindAll<RigidBody>()) {
      if (rb->object().GetComponentInParent<Character>(true)) continue;
      const BodyId id = system.BodyOf(rb->object());
      if (!physics.IsValid(id) || physics.Type(id) != BodyType::Dynamic) continue;
      ++f.pieces;
      n += physics.IsSleeping(id);
    }
    return n;
  };
  for (int frame = 0; frame < 60 * 60; ++frame) {
    engine.loop().Frame(kFrame);
    for (const PairContact& c : physics.BeganContacts())
      if (glm::length(c.impulse) >= 0.5f) f.lastImpact = frame;
    if (frame == 5 * 60) f.afterBreak = asleep();
    if (frame - f.lastImpact == 5 * 60) {
      f.settled = true;
      break;
    }
  }
  f.afterImpact = asleep();
  ShutdownGame();
  return f;
}

}  // namespace

RUMPUS_BENCH(sleep,
             "the largest level broken: loose pieces asleep 5 s after the break and after the last impact") {
  const SleepFigures f = CountSleep();
  std::printf(
      "sleep: %zu loose pieces; 5 s after the break %zu asleep; the last impact at %.1f s%s; 5 s after it "
      "%zu "
      "asleep (goal >= 90 %%)\n",
      f.pieces, f.afterBreak, f.lastImpact / 60.0, f.settled ? "" : " (still hitting after a minute)",
      f.afterImpact);
  bench::Row row;
  row.name = "sleep: pieces asleep 5 s after impacts";
  char figure[32];
  std::snprintf(figure, sizeof figure, "%zu/%zu", f.afterImpact, f.pieces);
  row.figure = figure;
  row.figureGoal = ">=90%";
  row.figureMet = f.pieces > 0 && f.afterImpact * 10 >= f.pieces * 9;
  bench::AddRow(row);
  return 0;
}
