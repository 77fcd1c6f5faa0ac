// The publisher services in the real game, headless: the start-up order, the consent window of the
// cross-promotion library at a first launch in a consent region, what each answer does to analytics
// and the ads' consent, what a second run keeps, and damaged or unwritable SDK files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "GameRun.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

/// The data folder of a device in (or out of) a consent region.
std::string Device(const TempDir& dir, bool consentRegion) {
  fs::create_directories(dir.path / "data" / "crosspromo");
  std::ofstream(dir.path / "data" / "crosspromo" / "profile.json")
      << json{{"consentRegion", consentRegion}, {"gdprAge", 16}}.dump();
  return (dir.path / "data").string();
}

std::vector<std::string> Field(const GameRun& run, const std::string& kind, const std::string& field) {
  std::vector<std::string> out;
  for (const auto& l : run.Kind(kind)) {
    if (l.contains(field))
      out.push_back(l[field].is_string() ? l[field].get<std::string>() : l[field].dump());
  }
  return out;
}

bool Has(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

/// Every line of the analytics SDK's event files in `data`, parsed.
std::vector<json> EventLines(const fs::path& data) {
  std::vector<json> out;
  if (!fs::is_directory(data / "analytics")) return out;
  for (const auto& f : fs::directory_iterator(data / "analytics")) {
    const std::string name = f.path().filename().string();
    if (name.rfind("events-", 0) != 0 || f.path().extension() != ".jsonl") continue;
    std::ifstream in(f.path());
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  }
  return out;
}

TEST(ServicesScenario, StartUpGoesCrossPromotionThenAdsThenAnalyticsInThisOrder) {
  TempDir dir;
  const GameRun run = RunGame("--data " + Device(dir, false) + " --frames 60", dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(Field(run, "bootstrap", "step"),
            (std::vector<std::string>{"attribution object", "BrellowSDK object", "internal analytics manager",
                                      "internal advertisement manager", "configuration BrellowSettings",
                                      "configuration BrellowConstants", "cross-promotion manager",
                                      "cross-promotion initialise", "analytics SDK object",
                                      "cross-promotion ready", "ads initialise",
                                      "analytics initialise: consent given", "analytics initialise"}));
  // The ready answer comes from the library's thread after its delay, not in the first frame.
  for (const auto& l : run.Kind("bootstrap")) {
    if (l["step"] == "cross-promotion ready") {
      EXPECT_GT(l["frame"].get<int>(), 1);
    }
  }
  // Keys reach the log masked: the last four characters only.
  for (const auto& l : run.Kind("log")) {
    const std::string text = l["text"];
    EXPECT_EQ(text.find("analytics-secret"), std::string::npos) << text;
    EXPECT_EQ(text.find("attribution-key"), std::string::npos) << text;
  }
  EXPECT_TRUE(Has(Field(run, "log", "text"),
                  "attribution SDK started: key " + std::string(24, '*') + "0e12, app id id1650044107"));
}

// A first launch in a consent region: the window comes before anything is reported. Refusing keeps
// analytics off and the ads without consent; accepting starts analytics and refreshes the ads' consent.
TEST(ServicesScenario, FirstLaunchInAConsentRegionAsksAndEachAnswerDoesWhatItSays) {
  struct Case {
    const char* control;
    bool accepted;
  };
  for (const Case c :
       {Case{"CrossPromoConsent/Card/Refuse", false}, Case{"CrossPromoConsent/Card/Accept", true}}) {
    SCOPED_TRACE(c.control);
    TempDir dir;
    const std::string data = Device(dir, true);
    const std::string script = dir.Write("s.json", json::array({{{"wait", 1.0}},
                                                                {{"press", c.control}},
                                                                {{"wait", 1.0}},
                                                                {{"tap", {0.5, 0.5}}},
                                                                {{"wait", 2.0}}})
                                                       .dump());
    const GameRun run = RunGame("--data " + data + " --script " + script, dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto screens = Field(run, "crosspromo", "screen");
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens.front(), "show consent");
    EXPECT_TRUE(Has(Field(run, "bootstrap", "step"), "analytics wait: no consent"));
    const json stored = json::parse(ReadText(fs::path(data) / "crosspromo" / "consent.json"));
    EXPECT_EQ(stored["answer"], c.accepted ? "accepted" : "refused");
    EXPECT_EQ(stored["sessions"], 1);
    const json& store = run.Final()->at("store");
    const auto events = EventLines(data);
    const auto refresh = run.Kind("crosspromo");
    const bool refreshed = std::any_of(refresh.begin(), refresh.end(), [](const json& l) {
      return l.value("op", "") == "RefreshUserConsent";
    });
    EXPECT_EQ(refreshed, c.accepted);
    if (!c.accepted) {
      EXPECT_TRUE(run.Kind("analytics").empty());
      EXPECT_TRUE(events.empty());
      EXPECT_FALSE(store.contains("SessionCount"));
      EXPECT_TRUE(run.Kind("attribution").empty());
      continue;
    }
    // Analytics start on the answer: install, this session, then the level started after it.
    EXPECT_EQ(store.value("SessionCount", 0), 1);
    EXPECT_EQ(store.value("FirstLaunch", 1), 0);
    EXPECT_EQ(store.value("AppInstalledEventFired", 0), 1);
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0]["eventId"], "FirstAppLaunch");
    EXPECT_EQ(events[1]["eventId"], "AppLaunch");
    EXPECT_EQ(events[1]["value"], 1.0);
    EXPECT_EQ(events[2]["category"], "progression");
    EXPECT_EQ(events[2]["progression01"], "Level_0001");
    for (const auto& e : events) {
      EXPECT_EQ(e["sessionNum"], 1);
      EXPECT_EQ(e["userId"].get<std::string>().size(), 32u);
      EXPECT_EQ(e["build"], RUMPUS_PROJECT_VERSION);
      EXPECT_TRUE(e.contains("ts") && e.contains("sessionId") && e.contains("platform"));
    }
  }
}

// After a refusal the title's privacy control opens the window again; accepting then starts analytics
// in the same run and refreshes the ads' consent. (On a first start the tutorial covers the title, so
// the control's handler is called as the control would.)
TEST(ServicesScenario, ThePrivacyControlReopensTheWindowAndALaterAcceptStartsAnalytics) {
  TempDir dir;
  const std::string data = Device(dir, true);
  const std::string script = dir.Write("s.json", json::array({{{"wait", 1.0}},
                                                              {{"press", "CrossPromoConsent/Card/Refuse"}},
                                                              {{"wait", 0.5}},
                                                              {{"call", "UIManager.OnBtnGDPR"}},
                                                              {{"wait", 0.5}},
                                                              {{"press", "CrossPromoConsent/Card/Accept"}},
                                                              {{"wait", 0.5}}})
                                                     .dump());
  const GameRun run = RunGame("--data " + data + " --script " + script, dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(Field(run, "crosspromo", "screen"),
            (std::vector<std::string>{"show consent", "hide screen", "show consent", "hide screen"}));
  EXPECT_TRUE(Has(Field(run, "crosspromo", "op"), "RefreshUserConsent"));
  EXPECT_EQ(run.Final()->at("store").value("SessionCount", 0), 1);
  EXPECT_EQ(json::parse(ReadText(fs::path(data) / "crosspromo" / "consent.json"))["answer"], "accepted");
  EXPECT_FALSE(EventLines(data).empty());
}

// The bot accepts the window and plays a level; the next start keeps the answer, counts the session
// and reports as the same user; the library now promotes the publisher's games and the bot closes it.
TEST(ServicesScenario, ASecondRunKeepsTheAnswerAndCountsTheSession) {
  TempDir dir;
  const std::string data = Device(dir, true);
  const GameRun first = RunGame("--data " + data + " --bot --levels 1", dir);
  ASSERT_EQ(first.exitCode, 0) << first.stderrText;
  auto events = EventLines(data);
  std::vector<std::string> names;
  for (const auto& e : events) {
    if (e.contains("eventId")) names.push_back(e["eventId"]);
    if (e["category"] == "progression")
      names.push_back(e["status"].get<std::string>() + ":" + e["progression01"].get<std::string>());
  }
  // The bot started the level before it answered: that start was never reported.
  EXPECT_FALSE(Has(names, "start:Level_0001"));
  EXPECT_TRUE(Has(names, "complete:Level_0001"));
  EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                          [](const std::string& n) { return n.rfind("Level_0001:", 0) == 0; }));
  EXPECT_TRUE(Has(names, "Time:Level_0001"));
  const std::string userId = events.front()["userId"];
  const size_t firstCount = events.size();

  // A day later the library promotes the publisher's games too.
  const fs::path state = fs::path(data) / "crosspromo" / "consent.json";
  json kept = json::parse(ReadText(state));
  EXPECT_EQ(kept["answer"], "accepted");
  EXPECT_EQ(kept["sessions"], 1);
  kept["firstSeen"] = kept["firstSeen"].get<int64_t>() - int64_t{2} * 24 * 60 * 60;
  std::ofstream(state) << kept.dump();
  const GameRun second = RunGame("--data " + data + " --bot --levels 1", dir);
  ASSERT_EQ(second.exitCode, 0) << second.stderrText;
  const auto screens = Field(second, "crosspromo", "screen");
  EXPECT_FALSE(Has(screens, "show consent"));
  EXPECT_TRUE(Has(screens, "show promotion"));
  EXPECT_TRUE(Has(Field(second, "bootstrap", "step"), "analytics initialise: consent given"));
  EXPECT_EQ(second.Final()->at("store").value("SessionCount", 0), 2);
  events = EventLines(data);
  ASSERT_GT(events.size(), firstCount);
  bool firstLaunchAgain = false, launchTwo = false;
  for (size_t i = firstCount; i < events.size(); ++i) {
    EXPECT_EQ(events[i]["userId"], userId);
    EXPECT_EQ(events[i]["sessionNum"], 2);
    firstLaunchAgain = firstLaunchAgain || events[i].value("eventId", "") == "FirstAppLaunch";
    launchTwo = launchTwo || (events[i].value("eventId", "") == "AppLaunch" && events[i]["value"] == 2.0);
  }
  EXPECT_FALSE(firstLaunchAgain);
  EXPECT_TRUE(launchTwo);
  EXPECT_TRUE(second.Kind("attribution").size() >= 2);
}

// Damaged files of the SDKs are no answer, never a crash; an analytics folder that cannot be written
// loses the events (logged) but never the game's save.
TEST(ServicesScenario, DamagedOrUnwritableSdkFilesNeitherCrashNorTouchTheSave) {
  struct Case {
    const char* file;
    const char* text;
    const char* logged;
    bool consentWindow;
  };
  const Case cases[] = {
      {"crosspromo/consent.json", "{\"answer\": \"accep", "the consent file is damaged", true},
      {"crosspromo/consent.json", "{\"answer\": \"maybe\", \"sessions\": 1}", "the consent file is damaged",
       true},
      {"crosspromo/profile.json", "[1,2", "the profile file is damaged", false},
      {"analytics/user.json", "{\"userId\": 12, \"sessions\": -1}", "the user file is damaged", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.text);
    TempDir dir;
    const std::string data = Device(dir, true);
    fs::create_directories(fs::path(data) / fs::path(c.file).parent_path());
    if (std::string(c.file) != "crosspromo/consent.json") {
      std::ofstream(fs::path(data) / "crosspromo" / "consent.json")
          << R"({"answer":"accepted","sessions":1,"firstSeen":1})";
    }
    std::ofstream(fs::path(data) / c.file) << c.text;
    const GameRun run = RunGame("--data " + data + " --frames 90", dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto logs = Field(run, "log", "text");
    EXPECT_TRUE(std::any_of(logs.begin(), logs.end(),
                            [&](const std::string& t) { return t.find(c.logged) != std::string::npos; }));
    EXPECT_EQ(Has(Field(run, "crosspromo", "screen"), "show consent"), c.consentWindow);
  }

  TempDir dir;
  const std::string data = Device(dir, false);
  std::ofstream(fs::path(data) / "analytics") << "a file where the folder should be";
  const GameRun run = RunGame("--data " + data + " --bot --levels 1", dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto logs = Field(run, "log", "text");
  EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [](const std::string& t) {
    return t.find("analytics: cannot write the events") != std::string::npos;
  }));
  EXPECT_EQ(run.Final()->at("store").value("Level", 0), 1);
  const GameRun again = RunGame("--data " + data + " --frames 30", dir);
  ASSERT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.Final()->at("store").value("Level", 0), 1);
}

}  // namespace
