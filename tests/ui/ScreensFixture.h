#pragma once
// The game's real screen layout in a headless world: a memory store, the frame loop (routines and
// tweens), a game manager (whose start-up enters Title) and, when asked, a level manager with an
// empty level list, so the screens follow the game's notifications as in the game.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/app/EngineContext.h"
#include "engine/core/Time.h"
#include "engine/render/Register.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Register.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/Register.h"
#include "game/flow/Saved.h"
#include "game/levels/LevelDesign.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Register.h"
#include "game/targets/Register.h"
#include "game/throwing/Register.h"
#include "platform/mediation/MediationSdk.h"
#include "platform/review/Register.h"
#include "services/BrellowInternal.h"
#include "services/BrellowSDK.h"
#include "services/PublisherServices.h"
#include "services/Register.h"
#include "toolkit/Register.h"
#include "ui/Register.h"
#include "ui/UIManager.h"

class ScreensFixture : public ::testing::Test {
 public:
  void SetUp() override {
    engine::RegisterUi();
    engine::RegisterRender();
    RegisterFlow();
    RegisterLevels();
    RegisterThrowing();
    RegisterTargets();
    RegisterScreens();
    platform::review::RegisterReview();
    BrellowTools::RegisterToolkit();
    Brellow::RegisterServices();
    // The internal managers of the publisher services, as the game's start-up makes them.
    Brellow::Internal::BrellowInternal::Start();
    engine->SetScreenSize({1080, 1920});
    SetSaved(&store);
  }

  void TearDown() override {
    engine.reset();
    SetSaved(nullptr);
  }

  /// The game manager (and with `pLevels` a level manager without levels) beside the screens.
  void Load(bool pLevels = false) {
    std::string objects = R"({"name": "Game", "components": [{"type": "GameManager"}]},
      {"name": "Screens", "components": [{"type": "ScreenLayout", "layout": "Screens"}]})";
    if (pLevels) {
      objects +=
          R"(, {"name": "Levels", "components": [{"type": "LevelManager", "levelDesign": "NoSuchDesign",
                    "levelContainer": "LevelContainer", "bonusLevelInterval": 5}]}, {"name": "LevelContainer"})";
    }
    std::string error;
    ASSERT_NE(world.LoadSceneFromText("Game", "{\"objects\": [" + objects + "]}", false, &error), nullptr)
        << error;
    ASSERT_NE(UIManager::instance(), nullptr) << "the screen layout did not load";
  }

  void Frames(int pCount = 1) {
    for (int i = 0; i < pCount; ++i) loop.Frame(1.0 / 60.0);
  }
  void Seconds(float pSeconds) { Frames(static_cast<int>(std::lround(pSeconds * 60.0f))); }

  GameManager& gm() { return *GameManager::instance(); }
  UIManager& ui() { return *UIManager::instance(); }
  /// The object at a path under the main UI layer ("Title/Safe/Privacy"); a test failure when none.
  engine::SceneObject* At(const std::string& pPath) {
    engine::SceneObject* o = world.FindPath("UI/Main/" + pPath);
    if (!o) ADD_FAILURE() << "no object at UI/Main/" << pPath;
    return o;
  }
  /// The text of the text element at a path under the main UI layer.
  std::string TextAt(const std::string& pPath) {
    engine::SceneObject* o = At(pPath);
    engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : "<no text>";
  }
  bool Shown(const std::string& pPath) {
    engine::SceneObject* o = At(pPath);
    return o && o->activeInHierarchy();
  }

  engine::MemoryStore store;
  platform::mediation::MediationSdk adNetwork{platform::mediation::MediationSdk::GameProfile()};
  platform::mediation::MediationSdk::Scope adNetworkScope{adNetwork};
  Brellow::PublisherServices publisher;
  std::unique_ptr<engine::EngineContext> engine = std::make_unique<engine::EngineContext>();
  engine::World& world = engine->world();
  engine::FrameLoop& loop = engine->loop();
};
