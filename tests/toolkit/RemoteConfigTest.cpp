// Remote configuration: the SDK stand-in's fetch and the registry that applies its values.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/remoteconfig/RemoteConfigSdk.h"
#include "toolkit/EasyRemoteConfig.h"

using BrellowTools::RemoteConfigs::EasyRemoteConfig;
using BrellowTools::RemoteConfigs::RemoteConfig;
using platform::remoteconfig::RemoteConfigSdk;
using Result = RemoteConfig::Result;

namespace {

// The initializers are the compiled values: the tests expect 30, 15 and false wherever a remote
// value is refused or has not arrived.
struct Fields {
  int32_t every = 30;
  float interval = 15;
  bool ingame = false;
};

// One remote value with the outcome it must give. The text in inForce is compared with both
// Value() and CurrentText(), so the two must agree after a refusal as well as after an applied
// value.
struct Case {
  const char* key;
  const char* remote;  // JSON of the value; nullptr: the key is absent
  Result result;
  const char* inForce;
};

}  // namespace

TEST(RemoteConfig, EachValueIsAppliedOrRefusedByTypeAndRange) {
  // Quoted numbers are trimmed and parsed before the range check, so " -7 " is OutOfRange and not
  // Unparsable, while an unquoted 12.5 for an integer is WrongType. 4294967296 is 2 to the power
  // 32: cut down to 32 bits it would become 0 and pass the range 0 to 3600, so the check has to
  // see the full number.
  const Case cases[] = {
      {"Every", "45", Result::Applied, "45"},
      {"Every", "\" -7 \"", Result::OutOfRange, "30"},
      {"Every", "\" 12 \"", Result::Applied, "12"},
      {"Every", "\"soon\"", Result::Unparsable, "30"},
      {"Every", "12.5", Result::WrongType, "30"},
      {"Every", "true", Result::WrongType, "30"},
      {"Every", "-1", Result::OutOfRange, "30"},
      {"Every", "4294967296", Result::OutOfRange, "30"},
      {"Every", "null", Result::WrongType, "30"},
      {"Every", nullptr, Result::Missing, "30"},
      {"Interval", "\"20.5\"", Result::Applied, "20.5"},
      {"Interval", "\"1,000.25\"", Result::Applied, "1000.25"},
      {"Interval", "2e1", Result::Applied, "20"},
      {"Interval", "\"nan\"", Result::Unparsable, "15"},
      {"Interval", "\"12abc\"", Result::Unparsable, "15"},
      {"Interval", "5000", Result::OutOfRange, "15"},
      {"Interval", "[1]", Result::WrongType, "15"},
      {"Ingame", "\" TRUE \"", Result::Applied, "true"},
      {"Ingame", "true", Result::Applied, "true"},
      {"Ingame", "1", Result::WrongType, "false"},
      {"Ingame", "\"yes\"", Result::Unparsable, "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + (c.remote ? c.remote : "(absent)"));
    // Fresh fields and entries for each row, so a value applied by one row cannot pass for the
    // compiled value of the next.
    Fields f;
    RemoteConfig every("Every", "", &f.every, 0, 3600);
    RemoteConfig interval("Interval", "", &f.interval, 0.0f, 3600.0f);
    RemoteConfig ingame("Ingame", "", &f.ingame, 0, 1);
    RemoteConfig& entry = std::string(c.key) == "Every"      ? every
                          : std::string(c.key) == "Interval" ? interval
                                                             : ingame;
    // Set takes a pointer to tell an absent key from a JSON null: the null pointer gives Missing,
    // a parsed null gives WrongType.
    const nlohmann::json value = c.remote ? nlohmann::json::parse(c.remote) : nlohmann::json();
    EXPECT_EQ(entry.Set(c.remote ? &value : nullptr), c.result);
    EXPECT_EQ(entry.Value(), c.inForce);
    EXPECT_EQ(entry.CurrentText(), c.inForce);
  }
}

// A refusal goes back to the value the field held at registration, not to the last good one: 2
// becomes 5, a missing key leaves 5, and the unparsable "x" restores 2.
TEST(RemoteConfig, ARefusedValueAfterAnAppliedOneBringsBackTheCompiledValue) {
  int32_t level = 2;
  RemoteConfig entry("AdStartAtLvl", "", &level, 0, 100);
  EXPECT_EQ(entry.Type(), "Int");
  const nlohmann::json five = 5, bad = "x";
  EXPECT_EQ(entry.Set(&five), Result::Applied);
  EXPECT_EQ(level, 5);
  EXPECT_EQ(entry.Set(nullptr), Result::Missing);  // absent: the value in force stays
  EXPECT_EQ(level, 5);
  EXPECT_EQ(entry.Set(&bad), Result::Unparsable);
  EXPECT_EQ(level, 2);
}

TEST(RemoteConfig, TheSdkDeliversItsFileOnceAfterTheFetchDelay) {
  // The process id in the folder name keeps test runs going on at the same time out of each
  // other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("rumpus-remote-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Each temporary stream is closed at the end of its statement, so the files are complete on disk
  // before an SDK object reads them.
  std::ofstream(dir / "good.json") << R"({"InterEvery": 60, "AutoAds": false})";
  std::ofstream(dir / "bad.json") << R"({"InterEvery": 60,)";
  std::ofstream(dir / "list.json") << R"([1, 2])";

  RemoteConfigSdk good({dir / "good.json", 2.0f});
  int calls = 0;
  good.OnUpdated([&] { ++calls; });
  // 1.5 s is short of the 2 s delay, and the next 0.5 s brings the sum to exactly 2, which already
  // counts as elapsed.
  good.Update(1.5f);
  EXPECT_FALSE(good.IsReady());
  good.Update(0.5f);
  ASSERT_TRUE(good.IsReady());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(*good.Value("InterEvery"), 60);
  EXPECT_EQ(good.Value("AdInterval"), nullptr);
  good.Update(5.0f);
  EXPECT_EQ(calls, 1);

  // Broken JSON, valid JSON that is not an object, and a file that does not exist all leave the
  // SDK not ready. The counter is shared with the good SDK above, so its staying at 1 shows that
  // no listener ran for these.
  for (const char* name : {"bad.json", "list.json", "missing.json"}) {
    SCOPED_TRACE(name);
    RemoteConfigSdk sdk({dir / name, 0.0f});
    sdk.OnUpdated([&] { ++calls; });
    sdk.Update(1.0f);
    EXPECT_FALSE(sdk.IsReady());
  }
  EXPECT_EQ(calls, 1);
  std::filesystem::remove_all(dir);
}

TEST(RemoteConfig, TheRegistryAppliesEveryArrivalThenNotifies) {
  Fields f;
  EasyRemoteConfig config;
  config.Register("Every", "", &f.every, 0, 3600);
  config.Register("Interval", "", &f.interval, 0.0f, 3600.0f);
  config.Register("Ingame", "", &f.ingame);
  std::vector<std::string> calls;
  // The listener reads the field at the moment it is called, so "updated:90" proves that the
  // values are written before anyone is notified.
  config.OnRemoteConfigsUpdated([&] { calls.push_back("updated:" + std::to_string(f.every)); });

  RemoteConfigSdk sdk({});
  config.Initialize(&sdk);
  ASSERT_EQ(config.remoteConfigs.size(), 3u);
  EXPECT_EQ(config.remoteConfigs[1].Value(), "15");
  // Registered before any arrival, so it has to wait; it then runs after the update listener.
  config.WhenRemoteConfigFetched([&] { calls.push_back("fetched"); });
  EXPECT_TRUE(calls.empty());

  sdk.Deliver(nlohmann::json::parse(R"({"Every": 90, "Interval": "20.5", "Ingame": "maybe"})"));
  EXPECT_EQ(f.every, 90);
  EXPECT_FLOAT_EQ(f.interval, 20.5f);
  EXPECT_FALSE(f.ingame);
  EXPECT_EQ(calls, (std::vector<std::string>{"updated:90", "fetched"}));
  EXPECT_TRUE(config.isRemoteConfigFetched);
  // What was received, applied or not, next to what is in force.
  EXPECT_EQ(config.remoteConfigs[1].Received(), "20.5");
  EXPECT_EQ(config.remoteConfigs[2].Received(), "maybe");
  EXPECT_EQ(config.remoteConfigs[2].Value(), "false");

  // A second arrival applies again; the one-shot listener is gone, a late one runs at once.
  sdk.Deliver(nlohmann::json::parse(R"({"Ingame": true})"));
  EXPECT_EQ(f.every, 90);
  EXPECT_TRUE(f.ingame);
  EXPECT_EQ(config.remoteConfigs[0].Received(), "90") << "an absent key keeps the text last received";
  EXPECT_EQ(config.remoteConfigs[2].Received(), "true");
  // Values have already arrived, so this callback runs inside the call. The final list holds
  // "updated:90" twice, once per delivery, but "fetched" only once.
  config.WhenRemoteConfigFetched([&] { calls.push_back("late"); });
  EXPECT_EQ(calls, (std::vector<std::string>{"updated:90", "fetched", "updated:90", "late"}));
}
