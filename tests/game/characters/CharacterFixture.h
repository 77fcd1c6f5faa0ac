#pragma once
// A headless room for characters: the real frame loop with physics, routines and tweens, a floor at
// height 0, an in-memory save, a stand-in game manager (its play notification) and a trace file to
// read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/anim/Animator.h"
#include "engine/anim/Register.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Register.h"
#include "engine/render/Register.h"
#include "engine/routines/Routine.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryStore.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/Register.h"
#include "game/flow/Saved.h"
#include "tests/game/flow/GameRecorder.h"

struct CharacterRoom : ::testing::Test {
  std::unique_ptr<engine::EngineContext> engine =
      std::make_unique<engine::EngineContext>(engine::EngineOptions{.seed = 7, .physics = true});
  engine::World& world = engine->world();
  engine::PhysicsSystem& physics = engine->physics();
  engine::Tweens& tweens = engine->tweens();
  engine::FrameLoop& loop = engine->loop();
  engine::MemoryStore store;
  GameRecorder game;
  engine::GameEvent& onPlay = game.onPlay;
  std::string tracePath;

  void SetUp() override {
    engine::RegisterPhysics();
    engine::RegisterRender();
    engine::RegisterAnim();
    RegisterCharacters();
    SetSaved(&store);
    // Each test process has a trace file of its own: tests run side by side.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string unique = std::to_string(getpid()) + "_" + test->test_suite_name() + "_" + test->name();
    for (char& c : unique) {
      if (c == '/') c = '_';  // parameterised names
    }
    tracePath = ::testing::TempDir() + "characters_trace_" + unique + ".jsonl";
    ASSERT_TRUE(engine::Trace::Open(tracePath));
    engine::SceneObject* floor = world.CreateObject("Floor");
    floor->node().SetPosition(engine::Vec3(0, -0.1f, 0));
    floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(30, 0.2f, 30));
  }
  void TearDown() override {
    engine::Trace::Close();
    std::remove(tracePath.c_str());
    engine.reset();
    SetSaved(nullptr);
  }

  void Frame() { loop.Frame(1.0 / 60); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  /// Runs frames until `done` holds (at most `limit` seconds); the seconds that took.
  template <class Pred>
  float RunUntil(Pred done, float limit = 10) {
    const double start = engine::Time::Current().time;
    while (!done() && engine::Time::Current().time - start < limit) Frame();
    return static_cast<float>(engine::Time::Current().time - start);
  }

  Character* Spawn(const char* templateName, engine::Vec3 at = engine::Vec3(0), const char* name = "Bob") {
    engine::SceneObject* o = world.Instantiate(templateName);
    EXPECT_NE(o, nullptr) << templateName;
    if (!o) return nullptr;
    o->SetName(name);
    o->node().SetPosition(at);
    Frame();  // start
    return o->GetComponent<Character>();
  }

  /// The character lines written so far; closes the trace (call once, at the end of a test).
  /// Trace lines of one kind; character hits only when asked for (the rest are falls, get-ups and
  /// knock-outs).
  std::vector<std::string> TraceLines(std::string_view kind = "\"kind\":\"character\"", bool pHits = false) {
    engine::Trace::Close();
    std::ifstream in(tracePath);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
      if (!pHits && line.find("\"event\":\"hit\"") != std::string::npos) continue;
      if (line.find("\"kind\":\"look\"") != std::string::npos) continue;  // which look it was given
      if (line.find(kind) != std::string::npos) out.push_back(line);
    }
    return out;
  }
};
