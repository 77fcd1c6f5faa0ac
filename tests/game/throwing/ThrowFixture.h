#pragma once
// A headless world with physics, tweens, routines and pointer input, the throwing components
// registered, a memory store, and recorders in place of the managers above throwing.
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
#include "engine/render/DisplaySize.h"
#include "engine/render/Register.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryStore.h"
#include "engine/tween/Tweens.h"
#include "game/targets/Register.h"
#include "game/throwing/Register.h"
#include "game/throwing/ThrowLinks.h"
#include "toolkit/SavedStore.h"

/// What the throwing components told the managers above them.
struct Recorded {
  GameState state = GameState::Title;
  float progression = 0;
  int32_t coins = 0;
  int plays = 0;
  int thrown = 0;
  int missed = 0;
  int vibrations = 0;
  std::vector<int32_t> upgradedReports;
  std::vector<int32_t> coinsUsed;
  std::vector<ProjectileTypes> unlockedReports;
  std::vector<int32_t> prices;
  std::vector<float> maxFov;
  struct Sound {
    std::string id;
    float volume;
    float pitch;
  };
  std::vector<Sound> sounds;
  int Sounds(const std::string& id) const {
    int n = 0;
    for (auto& s : sounds) n += s.id == id ? 1 : 0;
    return n;
  }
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
  engine::GameEvent onReset;
  engine::SceneObject* levelRoot = nullptr;
  Recorded rec;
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
    auto& l = throwing::Links();
    l = {};
    l.gameState = [this] { return rec.state; };
    l.play = [this] {
      ++rec.plays;
      rec.state = GameState::InGame;
    };
    l.vibrateLightImpact = [this] { ++rec.vibrations; };
    l.onReset = [this] { return &onReset; };
    l.levelProgression = [this] { return rec.progression; };
    l.levelRoot = [this] { return levelRoot ? &levelRoot->node() : nullptr; };
    l.projectileThrown = [this] { ++rec.thrown; };
    l.missedThrow = [this] { ++rec.missed; };
    l.setMaxFOV = [this](float y) { rec.maxFov.push_back(y); };
    l.coins = [this] { return rec.coins; };
    l.projectileUpgraded = [this](int32_t p) { rec.upgradedReports.push_back(p); };
    l.useCoins = [this](int32_t p) {
      rec.coinsUsed.push_back(p);
      rec.coins -= p;
    };
    l.projectileUnlocked = [this](ProjectileTypes t) { rec.unlockedReports.push_back(t); };
    l.updateProjectilePrice = [this](int32_t p) { rec.prices.push_back(p); };
    l.playSound = [this](std::string_view id, float v, float p) {
      rec.sounds.push_back({std::string(id), v, p});
    };
    levelRoot = world.CreateObject("Level");
  }

  void TearDown() override {
    engine.reset();
    throwing::Links() = {};
    BrellowTools::SetSavedStore(nullptr);
  }

  void Frames(int n) {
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
