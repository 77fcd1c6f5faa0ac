#pragma once
// A headless world with physics, tweens, routines and pointer input, the throwing components
// registered, a memory store, and a recorder in place of the game manager below throwing and of the
// level manager and the screens above it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/EngineContext.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Register.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Register.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryStore.h"
#include "engine/tween/Tweens.h"
#include "game/targets/Register.h"
#include "game/throwing/LevelPort.h"
#include "game/throwing/Register.h"
#include "tests/game/flow/GameRecorder.h"
#include "tests/game/flow/RecordingScreens.h"
#include "toolkit/SavedStore.h"

/// What the throwing components told the game manager below them (the state, plays, vibrations and
/// sounds), the level manager above them and the shop's screen: the installed game, level and screens
/// for as long as it lives.
struct Recorded : GameRecorder, throwing::LevelPort, RecordingScreens {
  float progression = 0;
  engine::Node* root = nullptr;  ///< the level's root
  int32_t coins = 0;
  int thrown = 0;
  int missed = 0;
  std::vector<int32_t> upgradedReports;
  std::vector<int32_t> coinsUsed;
  std::vector<ProjectileTypes> unlockedReports;
  std::vector<float> maxFov;

  Recorded() { throwing::LevelPort::Install(*this); }
  ~Recorded() override { throwing::LevelPort::Uninstall(*this); }

  float levelProgression() const override { return progression; }
  engine::Node* LevelRoot() const override { return root; }
  void ProjectileThrown() override { ++thrown; }
  void MissedThrow() override { ++missed; }
  void SetMaxFOV(float pYAngle) override { maxFov.push_back(pYAngle); }
  int32_t Coins() const override { return coins; }
  void ProjectileUpgraded(int32_t pPrice) override { upgradedReports.push_back(pPrice); }
  void UseCoins(int32_t pPrice) override {
    coinsUsed.push_back(pPrice);
    coins -= pPrice;
  }
  void ProjectileUnlocked(ProjectileTypes pType) override { unlockedReports.push_back(pType); }
};

struct ThrowFixture : ::testing::Test {
  std::unique_ptr<engine::EngineContext> engine =
      std::make_unique<engine::EngineContext>(engine::EngineOptions{.seed = 7, .physics = true});
  engine::World& world = engine->world();
  engine::PhysicsSystem& physics = engine->physics();
  engine::Tweens& tweens = engine->tweens();
  engine::Input& input = engine->input();
  engine::MemoryStore store;
  engine::FrameLoop& loop = engine->loop();
  Recorded rec;
  engine::GameEvent& onReset = rec.onReset;
  engine::SceneObject* levelRoot = nullptr;
  std::vector<std::pair<std::string, std::string>> writes;

  void SetUp() override {
    engine::RegisterPhysics();
    engine::RegisterRender();
    RegisterTargets();
    RegisterThrowing();
    BrellowTools::SetSavedStore(&store);
    store.SetWriteListener([this](const std::string& k, const engine::StoreValue& v) {
      if (auto* i = std::get_if<int32_t>(&v))
        writes.emplace_back(k, std::to_string(*i));
      else if (auto* s = std::get_if<std::string>(&v))
        writes.emplace_back(k, *s);
    });
    levelRoot = world.CreateObject("Level");
    rec.root = &levelRoot->node();
  }

  void TearDown() override {
    engine.reset();
    BrellowTools::SetSavedStore(nullptr);
  }

  void Frames(int n) {
    // The step is fixed and does not depend on real time: 60 frames are one simulated second.
    for (int i = 0; i < n; ++i) loop.Frame(1.0 / 60.0);
  }

  /// An inactive object, so fields can be set before the components wake.
  engine::SceneObject* Dormant(const std::string& name) {
    engine::SceneObject* o = world.CreateObject(name);
    o->SetActive(false);
    return o;
  }

  /// A static box on `layer` (by name), centred at `at`.
  engine::SceneObject* Box(const std::string& name, const std::string& layer, engine::Vec3 at,
                           engine::Vec3 size, engine::Node* parent = nullptr) {
    engine::SceneObject* o = world.CreateObject(name, parent);
    o->SetLayer(engine::Layers::Find(layer));
    o->node().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
  }
};
