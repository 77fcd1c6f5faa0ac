#pragma once
// A headless game for tests: a world, a memory store and the frame loop (routines and tweens), with
// the game's components registered and a private asset folder for level designs and templates.
// The run trace goes to a temporary file that ReadTrace() reads back.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/app/EngineContext.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Assets.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryStore.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameManager.h"
#include "game/flow/Register.h"
#include "game/flow/Saved.h"
#include "game/levels/LevelDesign.h"
#include "game/levels/LevelManager.h"
#include "game/levels/Register.h"
#include "game/targets/Register.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/mediation/MediationSdk.h"
#include "platform/review/Register.h"
#include "services/BrellowInternal.h"
#include "services/BrellowSDK.h"
#include "services/PublisherServices.h"
#include "services/Register.h"
#include "services/analytics_adapters/InternalAnalyticsManager.h"
#include "toolkit/Register.h"
#include "ui/Register.h"
#include "ui/UIManager.h"

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterFlow();
    RegisterLevels();
    RegisterScreens();
    platform::review::RegisterReview();
    RegisterTargets();
    BrellowTools::RegisterToolkit();
    Brellow::RegisterServices();
    Brellow::Internal::BrellowInternal::Start();
    // The player has consented: the level reports reach the analytics SDK (and the trace).
    platform::AnalyticsSdk::Install(analyticsSdk);
    analyticsSdk.Initialize("test-game-key", "test-secret-key");
    Brellow::Internal::BrellowInternal::Analytics().analyticsSdkAdapter().SetIsInitialized(true);
    SetSaved(&store);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = std::filesystem::temp_directory_path() / ("rumpus-game-" + std::string(info->test_suite_name()) +
                                                    "-" + info->name() + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets");
    previousRoot = engine::Assets::Root();
    engine::Assets::SetRoot((dir / "assets").string());
    tracePath = (dir / "trace.jsonl").string();
    engine::Trace::Open(tracePath);
  }

  void TearDown() override {
    engine::Trace::Close();
    engine.reset();
    platform::AnalyticsSdk::Uninstall(analyticsSdk);
    SetSaved(nullptr);
    engine::Assets::SetRoot(previousRoot);
    std::filesystem::remove_all(dir);
  }

  /// Writes an asset file of the private asset folder ("levels/Design" -> levels/Design.json).
  void WriteAsset(const std::string& pName, const std::string& pJson) {
    const auto path = dir / "assets" / (pName + ".json");
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << pJson;
  }

  /// A level template of props with these hit points (a prop "Pn" per entry) and a room shell.
  void WriteLevel(const std::string& pName, const std::vector<float>& pHitpoints, float pBreakPercentage = 75,
                  const std::string& pExtraChildren = "") {
    std::string children;
    for (size_t i = 0; i < pHitpoints.size(); ++i) {
      children += R"({"name": "P)" + std::to_string(i + 1) +
                  R"(", "components": [{"type": "Breakable", "hitpoints": )" +
                  nlohmann::json(pHitpoints[i]).dump() + "}]},";
    }
    children += R"({"name": "Room", "components": [{"type": "Room"}]})";
    if (!pExtraChildren.empty()) children += "," + pExtraChildren;
    WriteAsset("templates/" + pName,
               R"({"name": ")" + pName + R"(", "components": [{"type": "Level", "breakPercentage": )" +
                   nlohmann::json(pBreakPercentage).dump() + "}], \"children\": [" + children + "]}");
  }

  /// Three normal levels (A, B, C: 4, 8 and 2 props) and two bonus levels, with their design.
  void WriteDefaultLevels() {
    WriteLevel("A", {6, 9, 15, 12});
    WriteLevel("B", {6, 6, 6, 6, 6, 6, 6, 6});
    WriteLevel("C", {30, 30}, 100);
    WriteLevel("Bonus1", {60, 60});
    WriteLevel("Bonus2", {60});
    WriteAsset(
        "levels/Design",
        R"({"shortLevels": ["C"], "longLevels": ["A", "B", "C"], "bonusLevels": ["Bonus1", "Bonus2"]})");
  }

  /// The game scene: managers, screens and an empty level container. `pExtra` adds top-level objects.
  void LoadGame(int pBonusInterval = 5, const std::string& pExtra = "") {
    const std::string text = R"({"objects": [
      {"name": "Game", "components": [{"type": "GameManager"}]},
      {"name": "UI", "components": [{"type": "UIManager"}]},
      {"name": "Levels", "components": [{"type": "LevelManager", "levelDesign": "Design",
        "levelContainer": "LevelContainer", "bonusLevelInterval": )" +
                             std::to_string(pBonusInterval) + R"(}]},
      {"name": "LevelContainer"})" +
                             (pExtra.empty() ? "" : "," + pExtra) + "]}";
    std::string error;
    ASSERT_NE(world.LoadSceneFromText("Game", text, false, &error), nullptr) << error;
  }

  void Frames(int pCount = 1) {
    for (int i = 0; i < pCount; ++i) loop.Frame(1.0 / 60.0);
  }
  void Seconds(float pSeconds) { Frames(static_cast<int>(std::lround(pSeconds * 60.0f))); }

  GameManager& gm() { return *GameManager::instance(); }
  LevelManager& lm() { return *LevelManager::instance(); }
  UIManager& ui() { return *UIManager::instance(); }

  /// Reports `pCount` prop breaks to the level manager, as breaking props of the level does.
  void Break(int pCount) {
    for (int i = 0; i < pCount; ++i) lm().PropBroken();
  }

  /// Every trace line so far (closes the trace: call once, at the end of a test).
  std::vector<nlohmann::json> ReadTrace() {
    engine::Trace::Close();
    std::vector<nlohmann::json> lines;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  /// Trace lines of one kind.
  std::vector<nlohmann::json> TraceOf(const std::string& pKind) {
    std::vector<nlohmann::json> out;
    for (auto& l : ReadTrace()) {
      if (l["kind"] == pKind) out.push_back(l);
    }
    return out;
  }

  engine::MemoryStore store;
  platform::AnalyticsSdk analyticsSdk{platform::AnalyticsSdkSettings{}};
  // The fixture's own asset folder has no ad network profile: the built-in one.
  platform::mediation::MediationSdk adNetwork{platform::mediation::Profile{}};
  platform::mediation::MediationSdk::Scope adNetworkScope{adNetwork};
  // The publisher services of this test (made before the asset folder changes: the game's own
  // publisher configuration).
  Brellow::PublisherServices publisher;
  std::unique_ptr<engine::EngineContext> engine =
      std::make_unique<engine::EngineContext>(engine::EngineOptions{.seed = 7});
  engine::World& world = engine->world();
  engine::FrameLoop& loop = engine->loop();
  std::filesystem::path dir;
  std::string tracePath;
  std::string previousRoot;
};
