// The publisher services' own rules: level names and reports, what the adapters send before and after
// consent, the play clock, the cross-promotion bridge's results and square position, the analytics
// SDK's files, and the integration panel.
#include <gtest/gtest.h>

#include "engine/ui/CloseOnBack.h"

#include "engine/ui/Button.h"

#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "../engine/storage/DiskFull.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryStore.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "platform/analytics_sdk/PartnerSdks.h"
#include "platform/crosspromo_native/NativeCrossPromo.h"
#include "services/BrellowInternal.h"
#include "services/BrellowSDK.h"
#include "services/PublisherServices.h"
#include "services/analytics_adapters/AttributionManager.h"
#include "services/analytics_adapters/InternalAnalyticsManager.h"
#include "services/crosspromo_bridge/BrellowPromo.h"
#include "services/crosspromo_bridge/InternalCrossPromoManager.h"
#include "services/integration/IntegrationChecker.h"
#include "toolkit/Analytics.h"
#include "toolkit/AnalyticsTime.h"
#include "toolkit/SavedStore.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;
using namespace BrellowCrossPromotion::NativeSDK;

TEST(LevelAnalytics, LevelNamesPadDigitsToFourAndKeepAnythingElse) {
  const std::pair<const char*, const char*> cases[] = {
      {"7", "Level_0007"},  {"0042", "Level_0042"}, {"12345", "Level_12345"},
      {"abc", "Level_abc"}, {"7b", "Level_7b"},     {"", "Level_"},
  };
  for (const auto& [number, name] : cases) {
    EXPECT_EQ(Brellow::NiloSDK::Analytics::Level::FormatLevelName(number), name) << number;
  }
}

// A run of the game's services in one process: an engine, a store, a memory analytics SDK, the
// attribution object of the start-up, and the trace of what reached the SDKs.
class Services : public ::testing::Test {
 protected:
  void SetUp() override {
    BrellowTools::SetSavedStore(&store);
    platform::AnalyticsSdk::Install(sdk);
    dir = fs::temp_directory_path() /
          ("rumpus-services-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
           "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    engine::Trace::Open((dir / "trace.jsonl").string());
    engine::SceneObject* host =
        engine.world().CreateObject(Brellow::Internal::Analytics::AttributionManager::kObjectName);
    host->AddComponent<Brellow::Internal::Analytics::AttributionManager>();
    Brellow::Internal::BrellowInternal::Start();
  }
  void TearDown() override {
    engine::Trace::Close();
    library.reset();
    platform::AnalyticsSdk::Uninstall(sdk);
    BrellowTools::SetSavedStore(nullptr);
    fs::remove_all(dir);
  }
  /// The trace's lines of one kind so far.
  std::vector<json> Lines(const std::string& kind) {
    engine::Trace::Close();
    std::vector<json> out;
    std::ifstream in(dir / "trace.jsonl");
    for (std::string line; std::getline(in, line);) {
      json l = json::parse(line);
      if (l["kind"] == kind) out.push_back(l);
    }
    engine::Trace::Open((dir / "trace.jsonl").string());  // reopening starts the file anew
    return out;
  }
  std::vector<std::string> DesignNames() {
    std::vector<std::string> out;
    for (const auto& l : Lines("analytics")) {
      if (l["type"] == "design")
        out.push_back(l["name"].get<std::string>() + (l["value"].is_null() ? "" : "=" + l["value"].dump()));
      if (l["type"] == "progression")
        out.push_back(l["status"].get<std::string>() + ":" + l["level"].get<std::string>());
    }
    return out;
  }
  /// The native library, with `profile` and `state` as its files; on its own thread, or without one
  /// (its queue run by the main thread).
  void Library(bool consentRegion, const std::string& state = "", bool ownThread = true) {
    fs::create_directories(dir / "data" / "crosspromo");
    std::ofstream(dir / "data" / "crosspromo" / "profile.json")
        << json{{"consentRegion", consentRegion}}.dump();
    if (!state.empty()) std::ofstream(dir / "data" / "crosspromo" / "consent.json") << state;
    platform::NativeCrossPromoSettings settings;
    settings.dataDir = dir / "data";
    settings.overlays = false;
    settings.answerDelay = 0.05;
    settings.ownThread = ownThread;
    library = std::make_unique<platform::NativeCrossPromo>(settings);
    platform::NativeCrossPromo::Install(*library);
    manager = engine.world()
                  .CreateObject("BrellowSDK")
                  ->AddComponent<Brellow::Internal::CrossPromo::CrossPromoManager>();
    bool ready = false;
    manager->Initialize([&] { ready = true; });
    for (int i = 0; i < 30 && !ready; ++i) engine.Frame();
    ASSERT_TRUE(ready);
  }

  // The run's publisher services outlive the engine (and so every routine on the bridge).
  std::optional<Brellow::PublisherServices> publisher{std::in_place};
  engine::EngineContext engine;
  engine::MemoryStore store;
  platform::AnalyticsSdk sdk{platform::AnalyticsSdkSettings{}};
  std::unique_ptr<platform::NativeCrossPromo> library;
  // Owned by the world. Each call to Library creates a new object, and this points to the latest
  // one.
  Brellow::Internal::CrossPromo::CrossPromoManager* manager = nullptr;
  fs::path dir;
};

TEST_F(Services, ReportsBeforeConsentAreLostAndLaterOnesCarryTheLevelName) {
  auto& analytics = Brellow::BrellowSDK::Analytics();
  auto& level = analytics.GetLevel(7);
  EXPECT_EQ(&level, &analytics.GetLevel(7));
  EXPECT_EQ(&level, &analytics.GetLevel("7"));
  level.ProgressionStart();
  level.CustomEvent("PlayerPerf:ThrownObjects:Step_1", 3);
  EXPECT_TRUE(DesignNames().empty());

  Brellow::Internal::BrellowInternal::Analytics().Initialize();
  engine::Time::Current().unscaledTime = 10;
  level.ProgressionStart();
  level.CustomEvent("PlayerPerf:ThrownObjects:Step_1", 3);
  level.CustomEvent("PlayerPerf:UnlockShop:Ball:1");
  level.EarnMoney(5, 10);
  engine::Time::Current().unscaledTime = 41.5;
  level.ProgressionComplete();
  EXPECT_EQ(DesignNames(), (std::vector<std::string>{
                               "FirstAppLaunch", "AppLaunch=1", "start:Level_0007",
                               "Level_0007:PlayerPerf:ThrownObjects:Step_1=3",
                               "Level_0007:PlayerPerf:UnlockShop:Ball:1", "ClaimableMoney:Level_0007=5",
                               "TotalMoney:Level_0007=10", "complete:Level_0007", "Time:Level_0007=31.5"}));
  EXPECT_EQ(store.GetInt("AppInstalledEventFired"), 1);
  EXPECT_EQ(store.GetInt("FirstLaunch", 1), 0);
  EXPECT_EQ(store.GetInt("SessionCount"), 1);
}

// A second start sends no install signal; a second consent in one run (the title's privacy control)
// starts nothing again: no second app start, no second attribution adapter counting every call twice.
TEST_F(Services, ASecondStartSendsNoInstallAndASecondConsentStartsNothingAgain) {
  store.SetInt("AppInstalledEventFired", 1);
  store.SetInt("FirstLaunch", 0);
  store.SetInt("SessionCount", 1);
  auto& internal = Brellow::Internal::BrellowInternal::Analytics();
  internal.Initialize();
  EXPECT_EQ(DesignNames(), (std::vector<std::string>{"AppLaunch=2"}));
  const auto& attribution = platform::AttributionSdk::Current();
  ASSERT_EQ(attribution.recentCount(), 1u);
  EXPECT_EQ(attribution.recent(0).name, "app_start");

  internal.Initialize();
  EXPECT_TRUE(DesignNames().empty());
  EXPECT_EQ(store.GetInt("SessionCount"), 2);
  EXPECT_EQ(internal.adapters().size(), 2u);
  internal.InterstitialShowed("0.0125", "unit-1", "FR", "Northwind");
  internal.BannerLoaded("", "", "", "");
  std::vector<std::string> revenue;
  for (size_t i = 0; i < attribution.recentCount(); ++i) {
    const auto& e = attribution.recent(i);
    if (e.name != "ad_revenue") continue;
    ASSERT_NE(e.Find("placement"), nullptr);
    revenue.push_back(*e.Find("placement") + (e.Find("revenue") ? ":" + *e.Find("revenue") : ""));
  }
  EXPECT_EQ(revenue, (std::vector<std::string>{"INTERSTITIAL:0.0125", "BANNER"}));
  EXPECT_EQ(platform::SocialSdk::Current().activations(), 1);
}

// The attribution SDK writes every event to the trace as it comes, and keeps only the most recent ones:
// a long session (a banner every 30 s for hours) holds a fixed number, the newest, in order, each with
// its own parameters and none left over from the older event its slot held before.
TEST_F(Services, TheAttributionSdkTracesEveryEventAndKeepsOnlyTheMostRecent) {
  Lines("attribution");  // the start's lines
  platform::AttributionSdk attribution;
  attribution.SendEvent("before_start");
  attribution.InitSdk("key-1234", "app-1");
  attribution.Start();
  constexpr size_t kKept = platform::AttributionSdk::kRecentEvents;
  const size_t sent = kKept * 3 + 5;
  for (size_t i = 0; i < sent; ++i) {
    const std::string n = std::to_string(i);
    if (i % 2 == 0) {
      attribution.SendEvent("ad_revenue",
                            {{"placement", "BANNER"}, {"revenue", n}, {"network", "Northwind"}});
    } else {
      attribution.SendEvent("tick", {{"n", n}});
    }
  }
  EXPECT_EQ(attribution.eventsSent(), sent);
  ASSERT_EQ(attribution.recentCount(), kKept);
  for (size_t k = 0; k < kKept; ++k) {
    const size_t i = sent - kKept + k;
    const auto& e = attribution.recent(k);
    const std::string n = std::to_string(i);
    if (i % 2 == 0) {
      EXPECT_EQ(e.name, "ad_revenue") << i;
      ASSERT_EQ(e.parameters().size(), 3u) << i;
      EXPECT_EQ(e.parameters()[0].first, "placement") << i;
      ASSERT_NE(e.Find("revenue"), nullptr) << i;
      EXPECT_EQ(*e.Find("revenue"), n);
      EXPECT_EQ(e.Find("n"), nullptr) << i;
    } else {
      EXPECT_EQ(e.name, "tick") << i;
      ASSERT_EQ(e.parameters().size(), 1u) << i;
      ASSERT_NE(e.Find("n"), nullptr) << i;
      EXPECT_EQ(*e.Find("n"), n);
      EXPECT_EQ(e.Find("revenue"), nullptr) << i;
    }
  }
  EXPECT_THROW(attribution.recent(kKept), std::out_of_range);

  const auto lines = Lines("attribution");
  ASSERT_EQ(lines.size(), sent + 1);  // the start, then every event, none before it
  EXPECT_EQ(lines[0]["op"], "start");
  for (size_t i = 0; i < sent; ++i) {
    const auto& l = lines[i + 1];
    EXPECT_EQ(l["op"], "event");
    EXPECT_EQ(l[i % 2 == 0 ? "revenue" : "n"], std::to_string(i)) << l.dump();
  }
}

// The start's saved counters as their owners read them: a value that cannot be right gives way to the
// rule's, with one line naming it, and the session count stops at the top instead of wrapping round.
TEST_F(Services, TheStartCountersAreReadThroughTheirRulesAndTheSessionCountSaturates) {
  using engine::StoreValue;
  struct Case {
    StoreValue installed, firstLaunch, sessions;
    std::vector<std::string> sent;
    int32_t sessionsAfter;
    int logged;
  };
  const Case cases[] = {
      {int32_t{1}, int32_t{0}, engine::kInt32Max, {"AppLaunch=2147483648"}, engine::kInt32Max, 0},
      {int32_t{1}, int32_t{0}, int32_t{-3}, {"AppLaunch=1"}, 1, 1},
      {int32_t{1}, int32_t{1}, std::string("many"), {"AppLaunch=1"}, 1, 1},
      {int32_t{3}, int32_t{1}, int32_t{0}, {"FirstAppLaunch", "AppLaunch=1"}, 1, 1},  // 3: the signal is owed
      {int32_t{0}, std::string("yes"), int32_t{4}, {"AppLaunch=5"}, 5, 1},  // "yes": the first launch was
                                                                            // sent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::DescribeStoreValue(c.installed) + " " + engine::DescribeStoreValue(c.firstLaunch) +
                 " " + engine::DescribeStoreValue(c.sessions));
    publisher.emplace();  // a new run of the services
    Brellow::Internal::BrellowInternal::Start();
    for (const auto& [key, value] :
         std::vector<std::pair<const char*, StoreValue>>{{"AppInstalledEventFired", c.installed},
                                                         {"FirstLaunch", c.firstLaunch},
                                                         {"SessionCount", c.sessions}}) {
      if (const auto* i = std::get_if<int32_t>(&value))
        store.SetInt(key, *i);
      else
        store.SetString(key, std::get<std::string>(value));
    }
    DesignNames();  // what came before
    engine::LogCapture log;
    engine::Log::SetConsoleEnabled(false);
    Brellow::Internal::BrellowInternal::Analytics().Initialize();
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(DesignNames(), c.sent);
    EXPECT_EQ(store.GetInt("SessionCount"), c.sessionsAfter);
    EXPECT_EQ(log.Count("cannot be right"), c.logged);
  }
}

TEST_F(Services, TheToolkitLevelApiNamesLevelsIdsWorldsAndSteps) {
  using BrellowTools::NiloManager::Analytics;
  Analytics::levelEvents.clear();
  sdk.Initialize("k", "s");
  auto& level = Analytics::GetLevel(3, "abc");
  EXPECT_EQ(&Analytics::GetLevel(3, "other"), &level);
  level.ProgressionStart();
  level.SetWorld(2);
  level.Money(5, 10);
  level.PlayerPerformance("Accuracy", 0.5f);
  level.GetStep(1).CustomEvent("Hit", 2);
  level.IncrementalUpgrade("Ball", 3);
  EXPECT_EQ(DesignNames(), (std::vector<std::string>{
                               "start:Level_0003", "start:LvlId_abc", "ClaimableMoney:2:World_0002=5",
                               "TotalMoney:2:World_0002=10", "PlayerPerformance:2:World_0002:Accuracy:0.5",
                               "Level_0003:Part_0001:Hit=2", "BallLvl:2:World_0002:3"}));
  Analytics::levelEvents.clear();
}

TEST(AnalyticsTime, AFrameLongerThanASecondCountsAsOne) {
  using BrellowTools::NiloManager::Analyticss::AnalyticsTime;
  engine::SceneContext scene;
  double now = 1000;
  AnalyticsTime::clock = [&] { return now; };
  AnalyticsTime clock;
  clock.Start();
  const double steps[] = {0.5, 30, 0.25, 1.0};  // a 30-second pause between two frames
  for (double s : steps) {
    now += s;
    clock.Update();
  }
  AnalyticsTime::clock = nullptr;
  EXPECT_FLOAT_EQ(clock.SessionPlaytime(), 0.5f + 1 + 0.25f + 1);
}

// The promotion result: 3 and 4 report the consent answer before the promotion result; 0 only the
// result. The stored value counts as consent only when accepted.
TEST_F(Services, PromotionResultsAndTheStoredConsent) {
  struct Case {
    bool region;
    std::string state;
    bool accept;  // the player's answer when the window comes
    std::vector<std::string> events;
    bool consent;
  };
  const Case cases[] = {
      {true, "", true, {"gdpr:1", "promotion:3"}, true},
      {true, "", false, {"gdpr:0", "promotion:4"}, false},
      {true, R"({"answer":"refused","sessions":3,"firstSeen":1})", false, {"promotion:0", "closed"}, false},
      {false, "", false, {"promotion:2", "closed"}, true},
  };
  // The same answers in the same order whether the library has a thread of its own or not.
  for (bool ownThread : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.events.front() + (ownThread ? " (its own thread)" : " (the main loop's queue)"));
      publisher.emplace();  // a new bridge, not yet initialised
      Brellow::Internal::BrellowInternal::Start();
      library.reset();
      fs::remove_all(dir / "data");
      Library(c.region, c.state, ownThread);
      EXPECT_EQ(library->threadId() != std::thread::id(), ownThread);
      std::vector<std::string> got;
      BrellowPromo& promo = BrellowPromo::Current();
      promo.onGDPRResult.Subscribe(
          [&](const OnGDPRResultArgs& a) { got.push_back("gdpr:" + std::to_string(a.HasBeenAccepted)); });
      promo.onPromotionResult.Subscribe([&](const OnPromotionResultArgs& a) {
        got.push_back("promotion:" + std::to_string(static_cast<int>(a.PromotionResult)));
      });
      promo.onPromotionClosed.Subscribe([&] { got.push_back("closed"); });
      manager->ShowInterstitial({});
      for (int i = 0; i < 30; ++i) engine.Frame();
      if (library->screen() == platform::NativeCrossPromo::Screen::Consent)
        library->PlayerAnswersConsent(c.accept);
      if (library->screen() == platform::NativeCrossPromo::Screen::Promotion)
        library->PlayerClosesPromotion();
      for (int i = 0; i < 30; ++i) engine.Frame();
      EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + std::min(got.size(), c.events.size())),
                c.events);
      EXPECT_EQ(BrellowPromo::Current().GetGdprValue(), c.consent);
    }
  }
}

TEST_F(Services, OutsideAConsentRegionShowGdprAcceptsAtOnceWithoutAWindow) {
  Library(false);
  int refreshed = 0;
  // Adding the bool counts only calls that report consent; a call with false would leave the
  // number at 0.
  Brellow::Internal::CrossPromo::CrossPromoCallbacks::refreshAdConsent = [&](bool v) { refreshed += v; };
  bool closed = false;
  manager->ShowGdpr([&] { closed = true; });
  // The hook is static and refers to a local variable, so it is removed before the test ends.
  Brellow::Internal::CrossPromo::CrossPromoCallbacks::refreshAdConsent = nullptr;
  EXPECT_TRUE(closed);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(library->screen(), platform::NativeCrossPromo::Screen::None);
  // The test does not start analytics itself; the accepted consent does it.
  EXPECT_TRUE(Brellow::Internal::BrellowInternal::Analytics().IsInitialized());
}

TEST_F(Services, TheSquareIsShownFromTheTopLeftAndInitializeAgainAnswersAtOnce) {
  Library(false);
  manager->ShowSquare(0.1f, 0.2f);
  for (int i = 0; i < 10 && !library->squareShown(); ++i) engine.Frame();
  ASSERT_TRUE(library->squareShown());
  EXPECT_FLOAT_EQ(library->squareX(), 0.1f);
  // The manager measures down from the top and the library up from the bottom, so 0.2 becomes 1 -
  // 0.2 = 0.8. The horizontal position is passed on unchanged.
  EXPECT_FLOAT_EQ(library->squareY(), 0.8f);
  EXPECT_TRUE(library->squareNormalized());
  const int64_t sessions = library->sessions();
  bool again = false;
  manager->Initialize([&] { again = true; });
  // No frame runs after the call, so the callback must have fired before Initialize returned. The
  // unchanged session count below shows that no new session was started.
  EXPECT_TRUE(again);
  EXPECT_EQ(library->sessions(), sessions);
}

TEST(AnalyticsSdkFiles, LinesReachTheDaysFileAndAFailedWriteIsKeptForLater) {
  const fs::path dir =
      fs::temp_directory_path() / ("rumpus-analytics-sdk-files-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "analytics") << "not a folder";
  {
    platform::AnalyticsSdkSettings settings;
    settings.dataDir = dir;
    platform::AnalyticsSdk sdk(settings);
    sdk.Initialize("k", "s");
    sdk.AddDesignEvent("Level_0001:A", 1.5f);
    sdk.AddBusinessEvent("USD", 99, "coins", "pack", "shop");
    sdk.AddResourceEvent(platform::ResourceFlow::Sink, "coins", 250, "shop", "Ball");
    EXPECT_FALSE(sdk.Flush());
    EXPECT_EQ(sdk.buffered(), 3u);
    fs::remove(dir / "analytics");
    EXPECT_TRUE(sdk.Flush());
    EXPECT_EQ(sdk.buffered(), 0u);
    sdk.AddAdEvent(platform::AdAction::Show, platform::AdType::Interstitial, "default", "default");
  }  // the rest is written when the SDK goes
  std::vector<json> lines;
  for (const auto& f : fs::directory_iterator(dir / "analytics")) {
    if (f.path().extension() != ".jsonl") continue;
    std::ifstream in(f.path());
    for (std::string l; std::getline(in, l);) lines.push_back(json::parse(l));
  }
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["category"], "design");
  EXPECT_EQ(lines[0]["eventId"], "Level_0001:A");
  EXPECT_EQ(lines[1]["category"], "business");
  EXPECT_EQ(lines[2]["flow"], "sink");
  EXPECT_EQ(lines[3]["adType"], "interstitial");
  for (const auto& l : lines) EXPECT_EQ(l["sessionNum"], 1);
  fs::remove_all(dir);
}

// The session counts the SDKs keep in their own files stop at the top instead of wrapping round.
TEST_F(Services, TheSdkFilesSessionCountsStopAtTheTop) {
  const std::string top = std::to_string(INT64_MAX);
  fs::create_directories(dir / "data" / "analytics");
  std::ofstream(dir / "data" / "analytics" / "user.json")
      << "{\"userId\": \"0123456789abcdef0123456789abcdef\", \"sessions\": " + top + "}";
  platform::AnalyticsSdkSettings settings;
  settings.dataDir = dir / "data";
  platform::AnalyticsSdk kept(settings);
  kept.Initialize("k", "s");
  EXPECT_EQ(kept.sessionNumber(), INT64_MAX);
  std::ifstream user(dir / "data" / "analytics" / "user.json");
  EXPECT_EQ(json::parse(user)["sessions"], INT64_MAX);

  Library(true, "{\"answer\": \"accepted\", \"sessions\": " + top + ", \"firstSeen\": 1}");
  EXPECT_EQ(library->sessions(), INT64_MAX);
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A disk that fills in the middle of a flush: the day's file is cut back to what it held, and the retry
// writes every line once, none torn.
TEST(AnalyticsSdkFiles, AFlushAFullDiskCutsShortLeavesTheFileAsItWasAndTheRetryWritesEachLineOnce) {
  const fs::path dir =
      fs::temp_directory_path() / ("rumpus-analytics-disk-full-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  platform::AnalyticsSdkSettings settings;
  settings.dataDir = dir;
  platform::AnalyticsSdk sdk(settings);
  sdk.Initialize("k", "s");
  sdk.AddDesignEvent("Level_0001:A", 1);
  ASSERT_TRUE(sdk.Flush());
  fs::path file;
  for (const auto& f : fs::directory_iterator(dir / "analytics")) {
    if (f.path().extension() == ".jsonl") file = f.path();
  }
  const std::string before = ReadText(file);
  for (int i = 0; i < 40; ++i) sdk.AddDesignEvent("Level_0001:B", static_cast<float>(i));
  {
    DiskFull full(before.size() + 300);  // room for a line or two, not for forty
    EXPECT_FALSE(sdk.Flush());
    EXPECT_FALSE(sdk.Flush());
  }
  EXPECT_EQ(ReadText(file), before);
  EXPECT_EQ(sdk.buffered(), 40u);
  EXPECT_TRUE(sdk.Flush());
  std::ifstream in(file);
  int lines = 0;
  for (std::string l; std::getline(in, l); ++lines) EXPECT_TRUE(json::accept(l)) << l;
  EXPECT_EQ(lines, 41);
  fs::remove_all(dir);
}

TEST_F(Services, ThePanelFillsOnceShowsCredentialsMaskedAndEmptiesOnClose) {
  using namespace BrellowTools::NiloManager::IntegrationCheckers;
  IntegrationChecker* checker = IntegrationChecker::Instance();
  ASSERT_NE(checker, nullptr);
  Panel& panel = checker->checkerPanel;
  panel.SetActive(true);
  panel.SetActive(true);
  engine.Frame();
  const auto rows = panel.Rows();
  ASSERT_EQ(rows.size(), 27u);  // six titles and their 21 values
  EXPECT_EQ(rows[0].first, "-- BRELLOW --");
  EXPECT_EQ(rows[1], (std::pair<std::string, std::string>{"Studio Name:", "Rumpus Studio"}));
  bool masked = false;
  for (const auto& [title, value] : rows) {
    EXPECT_EQ(value.find("secret-5f2e"), std::string::npos) << title;
    if (title == "Secret Key:")
      masked =
          value == std::string(std::string("ios-analytics-secret-5f2e9c1a7b3d").size() - 4, '*') + "7b3d";
  }
  EXPECT_TRUE(masked);
  panel.SetActive(false);
  engine.Frame();
  EXPECT_TRUE(panel.Rows().empty());
  EXPECT_FALSE(panel.IsActivated());

  // Its own close control closes it, and so does the back button; the rows sit in the safe area.
  engine::SceneObject* root = panel.object.Get();
  ASSERT_NE(root, nullptr);
  engine::SceneObject* close = engine.world().FindPath(root->Path() + "/Safe/Close");
  ASSERT_NE(close, nullptr);
  panel.SetActive(true);
  close->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(panel.IsActivated());
  panel.SetActive(true);
  EXPECT_TRUE(engine::CloseOnBack::GoBack());
  EXPECT_FALSE(panel.IsActivated());
  EXPECT_NE(engine.world().FindPath(root->Path() + "/Safe/TitleRow"), nullptr);
}

}  // namespace
