/*
 * Checks how the game's settings and constants are read from JSON in the asset folder's config
 * directory, and what stands in when they are absent or malformed. Creating a PublisherServices
 * loads them, and the static BrellowInternal accessors then give the result. The asset root is
 * shared by the whole process, so a test has to set the root and write its files before it creates
 * the services. Field errors and secret masking are tested directly, without services.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/scene/Assets.h"
#include "services/BrellowInternal.h"
#include "services/PublisherServices.h"

namespace {
using namespace Brellow::Internal;
using namespace Brellow::Internal::Configuration;
namespace fs = std::filesystem;

// An asset folder of its own with the given config files; the shipped folder comes back afterwards.
// The publisher services read the configuration when they are made: each check makes its own.
class ConfigFolder : public ::testing::Test {
 protected:
  // The old root is saved before it is replaced. The config folder starts empty, so a test that
  // writes nothing sees missing files.
  void SetUp() override {
    previous_ = engine::Assets::Root();
    // The process id keeps test processes running side by side out of each other's folder.
    dir_ = fs::temp_directory_path() / ("rumpus-config-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "config");
    engine::Assets::SetRoot(dir_.string());
  }
  void TearDown() override {
    engine::Assets::SetRoot(previous_);
    fs::remove_all(dir_);
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before any
    // services read it.
    std::ofstream(dir_ / "config" / (name + ".json")) << text;
  }
  std::string previous_;
  fs::path dir_;
};

TEST(Configuration, ShippedAssetsReadWithEveryKeyAndId) {
  Brellow::PublisherServices services;
  const GameInfos* infos = BrellowInternal::ConfigurationObject();
  ASSERT_NE(infos, nullptr);
  EXPECT_FALSE(infos->GameName.empty());
  for (const GameConfiguration* c : {&infos->IosConfiguration, &infos->AndroidConfiguration}) {
    for (const std::string* value :
         {&c->MediationAppId, &c->RewardedVideoId, &c->InterstitialId, &c->BannerId, &c->AnalyticsGameKey,
          &c->AnalyticsSecretKey, &c->AttributionKey, &c->CrossPromotionBundle}) {
      EXPECT_FALSE(value->empty());
    }
    EXPECT_FALSE(c->SocialAppIds.empty());
  }
  // Not on Android: the iOS values.
  EXPECT_EQ(&infos->GetConfigurationForCurrentPlatform(), &infos->IosConfiguration);
  EXPECT_EQ(BrellowInternal::ConfigurationConstants().InterstitialDelay, 30);
  EXPECT_EQ(BrellowInternal::ConfigurationConstants().BannerHeight, 168);
}

TEST_F(ConfigFolder, MissingSettingsLeaveNoConfigurationAndMissingConstantsTheDefaults) {
  Brellow::PublisherServices services;
  // Missing settings give null, while the constants can still be read, so callers have to check
  // only the former for null.
  EXPECT_EQ(BrellowInternal::ConfigurationObject(), nullptr);
  EXPECT_EQ(BrellowInternal::ConfigurationConstants().InterstitialDelay, 30);
  EXPECT_EQ(BrellowInternal::ConfigurationConstants().BannerHeight, 168);
}

TEST_F(ConfigFolder, ConstantsAreReadAndBadOnesFallBackToTheDefaults) {
  // Both values differ from the defaults of 30 and 168, which proves they came from the file.
  Write("BrellowConstants", R"({"InterstitialDelay": 45, "BannerHeight": 120})");
  {
    Brellow::PublisherServices services;
    EXPECT_EQ(BrellowInternal::ConfigurationConstants().InterstitialDelay, 45);
    EXPECT_EQ(BrellowInternal::ConfigurationConstants().BannerHeight, 120);
  }
  // In turn: text for a number, a negative height, an array instead of an object, and cut-off
  // JSON.
  for (const char* bad : {R"({"InterstitialDelay": "45"})", R"({"BannerHeight": -1})", "[1]", "{"}) {
    Write("BrellowConstants", bad);
    Brellow::PublisherServices services;
    EXPECT_EQ(BrellowInternal::ConfigurationConstants().InterstitialDelay, 30) << bad;
    EXPECT_EQ(BrellowInternal::ConfigurationConstants().BannerHeight, 168) << bad;
  }
}

// Each text is valid JSON, so parse succeeds and the refusal comes from FromJson. For a nested
// fault the error has to contain at least the listed field, such as IosConfiguration for a numeric
// BannerId. 4294967296 is 2^32, one more than 32 bits can hold.
TEST(Configuration, AFieldOfTheWrongTypeIsNamed) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"GameId": "x"})", "GameId"},
      {R"({"GameId": 4294967296})", "GameId"},
      {R"({"IosConfiguration": {"BannerId": 3}})", "IosConfiguration"},
      {R"({"AndroidConfiguration": {"MediationAdapters": [{"AdapterName": 1}]}})", "MediationAdapters"},
      {R"({"SKAdNetworksId": ["a", 2]})", "SKAdNetworksId"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(GameInfos::FromJson(nlohmann::json::parse(c.text), &error), nullptr) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
  }
  std::string error;
  // One field is enough: the absent ones are no error.
  auto infos = GameInfos::FromJson(nlohmann::json::parse(R"({"GameState": 3})"), &error);
  ASSERT_NE(infos, nullptr) << error;
  EXPECT_EQ(GameStateName(infos->GameState), "Killed");
}

// The masked text keeps its length: 12 characters become 8 stars and the last 4. Values of four
// characters or fewer come back unchanged.
TEST(Configuration, SecretsShowOnlyTheirLastFourCharacters) {
  struct Case {
    const char* value;
    const char* shown;
  } cases[] = {
      {"abcdef123456", "********3456"}, {"1234", "1234"}, {"12", "12"}, {"", ""}, {"x1234", "*1234"}};
  for (const Case& c : cases) EXPECT_EQ(MaskSecret(c.value), c.shown) << c.value;
}

}  // namespace
