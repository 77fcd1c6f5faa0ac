// Character cost: 8 characters knocked over at once fall as rag dolls for 5 seconds. The whole frame
// runs (physics through our layer, the animators, the characters' per-frame copy and follow, the
// get-up routines and blends); its physics part is set against the same rag dolls (bodies, shapes
// and joints read from the instantiated rigs) stepped in a bare physics world with nothing of the
// scene on top.
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/Bench.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Register.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Register.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Register.h"
#include "engine/routines/Routine.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/Register.h"
#include "tests/game/flow/GameRecorder.h"

using namespace engine;

namespace {

constexpr int kCharacters = 8;
// 300 frames of 1/60 s make the 5 seconds.
constexpr int kFrames = 300;
constexpr float kFrame = 1.0f / 60;

struct BodyCopy {
  BodyDesc desc;
};
struct JointCopy {
  JointDesc desc;
  // Indices into bodyCopies, because body ids exist only once the bare world has made its bodies.
  // b stays -1 when the joint's other side is not a copied body.
  int a = -1, b = -1;
};

// What one RunOurs hands on: times summed over the whole run, and the rigs for RunBare to rebuild
// after the scene is gone. bodies stays 0 when the template could not be loaded, which the
// benchmark takes as a failure.
struct Result {
  double frameSeconds = 0;    // whole frames
  double physicsSeconds = 0;  // the physics part of them
  int bodies = 0;
  float meanHipsHeight = 0;
  std::vector<BodyCopy> bodyCopies;
  std::vector<JointCopy> jointCopies;
};

// A linear search, run outside the timed part. A joint with no connected body gets -1.
int IndexOf(const std::vector<RigidBody*>& all, const RigidBody* rb) {
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] == rb) return static_cast<int>(i);
  }
  return -1;
}

// Reads the rag dolls back as plain descriptions, posed as they stand, for the bare world.
void CopyRigs(const std::vector<Character*>& characters, Result& out) {
  // All bodies are listed before any joint is read, so a joint can name a body that comes later.
  // They stand character by character, which RunBare needs to find the first body of each rig.
  std::vector<RigidBody*> all;
  for (Character* c : characters) {
    for (const auto& rb : c->rigidbodies()) all.push_back(rb.Get());
  }
  for (RigidBody* rb : all) {
    BodyCopy copy;
    copy.desc.mass = rb->mass();
    copy.desc.linearDamping = rb->drag();
    copy.desc.angularDamping = rb->angularDrag();
    copy.desc.position = rb->node().position();
    copy.desc.rotation = rb->node().rotation();
    copy.desc.layer = rb->object().layer();
    std::vector<Collider*> colliders;
    rb->object().GetComponents<Collider>(colliders);
    for (Collider* c : colliders) copy.desc.shapes.push_back(c->Describe(rb->node()));
    out.bodyCopies.push_back(std::move(copy));
    std::vector<Joint*> joints;
    rb->object().GetComponents<Joint>(joints);
    for (Joint* j : joints) {
      JointCopy jc;
      // bodyCopies grows in the order of all, so an index into one is valid for the other.
      jc.a = IndexOf(all, rb);
      jc.b = IndexOf(all, j->connectedBody.Get());
      jc.desc.anchor = j->anchor;
      jc.desc.axis = j->axis;
      jc.desc.enableCollision = j->enableCollision;
      // A joint that is neither a hinge nor a cone twist is still copied, with just the common
      // fields set.
      if (auto* h = dynamic_cast<HingeJoint*>(j)) {
        jc.desc.type = JointType::Hinge;
        jc.desc.useLimits = h->useLimits;
        jc.desc.lowLimit = h->minLimit;
        jc.desc.highLimit = h->maxLimit;
      } else if (auto* ct = dynamic_cast<ConeTwistJoint*>(j)) {
        jc.desc.type = JointType::ConeTwist;
        jc.desc.swingAxis = ct->swingAxis;
        jc.desc.lowLimit = ct->lowTwistLimit;
        jc.desc.highLimit = ct->highTwistLimit;
        jc.desc.swing1Limit = ct->swing1Limit;
        jc.desc.swing2Limit = ct->swing2Limit;
      }
      out.jointCopies.push_back(jc);
    }
  }
}

// Stands the characters on a floor in a fresh engine, copies their rigs, knocks them down and
// times the frames that follow. The copy is taken before the hit, so the bare world starts from
// the standing pose and needs its own push.
Result RunOurs() {
  Result r;
  EngineOptions options;
  options.seed = 11;
  options.physics = true;
  EngineContext engine(options);
  World& world = engine.world();
  PhysicsSystem& physics = engine.physics();
  RegisterPhysics();
  RegisterRender();
  RegisterAnim();
  RegisterCharacters();
  GameRecorder game;  // the play notification that wakes the characters

  FrameLoop& loop = engine.loop();
  double physicsSeconds = 0;
  auto& h = loop.hooks();
  // The physics part, timed: node sync, the step and the write-back with contact dispatch.
  h.physicsBeforeStep = [&] { physicsSeconds += bench::BestSeconds(1, [&] { physics.SyncFromNodes(); }); };
  // With one repeat BestSeconds is a plain stopwatch; the three hooks add their times to the same
  // sum.
  h.physicsStep = [&](float dt) { physicsSeconds += bench::BestSeconds(1, [&] { physics.Step(dt); }); };
  h.physicsAfterStep = [&] { physicsSeconds += bench::BestSeconds(1, [&] { physics.AfterStep(); }); };

  SceneObject* floor = world.CreateObject("Floor");
  // A slab 0.5 thick centred at -0.25 has its top at y = 0, where the characters are placed.
  floor->node().SetPosition(Vec3(0, -0.25f, 0));
  floor->AddComponent<BoxCollider>()->SetSize(Vec3(20, 0.5f, 20));
  std::vector<Character*> characters;
  for (int i = 0; i < kCharacters; ++i) {
    SceneObject* o = world.Instantiate("Characters/Standing");
    if (!o) {
      std::printf("characters: the character template could not be loaded\n");
      return r;
    }
    // A row centred on the floor: the first stands at x = -5.25, the last at -5.25 + 1.5 * 7 =
    // 5.25, well inside the floor's edges at -10 and 10.
    o->node().SetPosition(Vec3(-5.25f + 1.5f * static_cast<float>(i), 0, 0));
    characters.push_back(o->GetComponent<Character>());
  }
  loop.Frame(kFrame);
  // Raised between two frames, so the characters have run one frame before the notification and
  // one after it when their rigs are copied.
  game.onPlay.Raise();
  loop.Frame(kFrame);
  CopyRigs(characters, r);
  for (Character* c : characters) {
    c->getupDelay = 10;  // everyone stays down for the whole run
    c->TakeDamage(20, Vec3(0, -1, -4));
  }
  // The hooks were already counting in the two frames above; their share is dropped here.
  physicsSeconds = 0;
  r.frameSeconds = bench::BestSeconds(1, [&] {
    for (int f = 0; f < kFrames; ++f) loop.Frame(kFrame);
  });
  r.physicsSeconds = physicsSeconds;
  r.bodies = static_cast<int>(r.bodyCopies.size());
  // The characters belong to the world, so their heights are read before it is cleared.
  for (Character* c : characters) r.meanHipsHeight += c->armatureRoot->node().position().y / kCharacters;

  world.Clear();
  return r;
}

// The same bodies and joints stepped in a bare physics world, the hips pushed as the hit pushes them.
double RunBare(const Result& rigs, float& meanHips) {
  PhysicsWorld world{PhysicsSettings{}};
  BodyDesc floor;
  floor.type = BodyType::Static;
  floor.position = Vec3(0, -0.25f, 0);
  ShapeDesc slab;
  slab.size = Vec3(20, 0.5f, 20);
  floor.shapes.push_back(slab);
  // The floor's id is not kept in ids, so ids[n] stays the body made from bodyCopies[n].
  world.CreateBody(floor);
  std::vector<BodyId> ids;
  for (const BodyCopy& b : rigs.bodyCopies) ids.push_back(world.CreateBody(b.desc));
  // Taken by value: the ids of this world go into the copy and the recorded rigs stay unchanged.
  for (JointCopy j : rigs.jointCopies) {
    j.desc.bodyA = ids[static_cast<size_t>(j.a)];
    // With b = -1, bodyB keeps its default.
    if (j.b >= 0) j.desc.bodyB = ids[static_cast<size_t>(j.b)];
    world.CreateJoint(j.desc);
  }
  // Holds only while every rig has the same number of bodies and its hips come first. With 11
  // bodies a rig, the third rig would start at ids[22].
  const int perRig = static_cast<int>(ids.size()) / kCharacters;
  for (int i = 0; i < kCharacters; ++i) {
    // The opposite of the (0, -1, -4) given to TakeDamage. As a velocity change it does not depend
    // on the body's mass.
    world.AddForce(ids[static_cast<size_t>(i) * static_cast<size_t>(perRig)], Vec3(0, 1, 4),
                   ForceMode::VelocityChange);
  }
  // The simulated time in fixed steps: 5 s at a step of 0.02 s would be 250. Rounding is needed
  // because the float product can land just beside a whole number.
  const int steps = static_cast<int>(std::lround(kFrames * kFrame / Time::kFixedDeltaTime));
  // Building the bodies and joints stays outside the timed part.
  const double seconds = bench::BestSeconds(1, [&] {
    for (int s = 0; s < steps; ++s) world.Step(Time::kFixedDeltaTime);
  });
  meanHips = 0;
  for (int i = 0; i < kCharacters; ++i)
    meanHips += world.Position(ids[static_cast<size_t>(i) * static_cast<size_t>(perRig)]).y / kCharacters;
  return seconds;
}

}  // namespace

// Runs three rounds and keeps the least of each time separately, so the three figures may come
// from different rounds. Body and joint counts and both hips heights are those of the last round.
RUMPUS_BENCH(
    characters,
    "8 characters knocked down at once, 5 s of frames: rag dolls through our layer vs a bare physics world") {
  double frame = 1e30, ours = 1e30, bare = 1e30;
  Result last;
  float bareHips = 0;
  for (int round = 0; round < 3; ++round) {
    Result r = RunOurs();
    // RunOurs has already printed the reason.
    if (r.bodies == 0) return 1;
    frame = std::min(frame, r.frameSeconds);
    ours = std::min(ours, r.physicsSeconds);
    bare = std::min(bare, RunBare(r, bareHips));
    // Moved only now, since RunBare reads the rigs out of r.
    last = std::move(r);
  }
  // The count RunBare uses. It divides our time too, as both sides simulate the same 5 seconds.
  const int steps = static_cast<int>(std::lround(kFrames * kFrame / Time::kFixedDeltaTime));
  std::printf("characters: %d rag dolls (%d bodies, %zu joints), %d frames: whole frame %.3f ms/frame\n",
              kCharacters, last.bodies, last.jointCopies.size(), kFrames, frame * 1e3 / kFrames);
  std::printf("characters: physics step ours %.3f ms/step, bare world %.3f ms/step, ratio %.3f\n",
              ours * 1e3 / steps, bare * 1e3 / steps, ours / bare);
  // The goal of 1.15 lets our physics take up to 15 percent longer than the bare world.
  bench::AddRow({"characters: rag-doll physics step", ours, bare, 1.15, -1});
  // Only printed, not checked: a wide gap would mean the two worlds did not play out the same
  // fall, which makes the ratio less telling.
  std::printf("characters: mean hips height at the end ours %.2f m, bare %.2f m\n", last.meanHipsHeight,
              bareHips);
  return 0;
}
