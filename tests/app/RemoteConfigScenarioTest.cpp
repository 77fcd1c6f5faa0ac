// The remote configuration in the real game, headless: a remote file changes the ad pacing of the
// same run two seconds after start.
#include <gtest/gtest.h>

#include "GameRun.h"

namespace {

// A fillRate of 1 and a displayFailureRate of 0 leave no room for random ad failures, so the
// counts compared below turn on pacing, not on luck.
const char* kProfile = R"({"initDelay": 1, "viewer": "watch", "closeAfter": 3,
  "formats": {"interstitial": {"loadLatency": 1, "fillRate": 1, "displayFailureRate": 0, "duration": 5},
              "rewarded": {"loadLatency": 1, "fillRate": 1, "displayFailureRate": 0, "duration": 6},
              "banner": {"loadLatency": 0.5, "fillRate": 1, "refresh": 30}},
  "networks": [{"name": "Alpha", "weight": 1, "revenue": {"interstitial": 0.01, "rewarded": 0.02, "banner": 0.001}}]})";

// Tally of the ShowInterstitial lines in a trace. An attempt declined for a reason other than
// pacing counts in neither field, so the two need not add up to all attempts.
struct Interstitials {
  int shown = 0;
  int pacing = 0;  // declined because the last full-screen ad was too recent
};
Interstitials InterstitialsOf(const GameRun& run) {
  Interstitials i;
  for (auto& l : run.Kind("ad")) {
    if (l.value("op", "") != "ShowInterstitial") continue;
    if (l.value("shown", false)) ++i.shown;
    if (l.value("declined", "") == "pacing") ++i.pacing;
  }
  return i;
}

}  // namespace

TEST(RemoteConfigScenario, ARemoteFileChangesTheAdPacingOfTheSameRun) {
  TempDir dir;
  const std::string args =
      "--fresh --seed 3 --bot --levels 6 --frames 200000 --ads " + dir.Write("a.json", kProfile);

  // No remote file: the compiled pacing, and nothing of the remote configuration in the trace.
  const GameRun plain = RunGame(args + " --remote " + (dir.path / "absent.json").string(), dir);
  ASSERT_EQ(plain.exitCode, 0) << plain.stderrText;
  const Interstitials before = InterstitialsOf(plain);
  ASSERT_GE(before.shown, 1);
  EXPECT_TRUE(plain.Kind("remote").empty());
  for (auto& l : plain.Kind("log"))
    EXPECT_EQ(l["text"].get<std::string>().find("remote"), std::string::npos) << l;

  // An hour between interstitials declines every one the compiled 30 s allowed; a value that is
  // not a number is refused and keeps the compiled level.
  const GameRun remote =
      RunGame(args + " --remote " +
                  dir.Write("r.json", R"({"InterEvery": 3600, "AdStartAtLvl": "soon", "Extra": 1})"),
              dir);
  ASSERT_EQ(remote.exitCode, 0) << remote.stderrText;
  const Interstitials after = InterstitialsOf(remote);
  EXPECT_EQ(after.shown, 0);
  EXPECT_GE(after.pacing, before.shown);

  const auto lines = remote.Kind("remote");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["key"], "AdStartAtLvl");
  EXPECT_EQ(lines[0]["result"], "refused");
  EXPECT_EQ(lines[0]["inForce"], "2");
  EXPECT_EQ(lines[1]["key"], "InterEvery");
  EXPECT_EQ(lines[1]["result"], "applied");
  EXPECT_EQ(lines[1]["inForce"], "3600");
  EXPECT_GE(lines[0]["t"].get<double>(), 2.0) << "values arrive with the fetch, not at start";
  int refusals = 0;
  for (auto& l : remote.Kind("log")) {
    if (l["text"].get<std::string>().find("AdStartAtLvl") == std::string::npos) continue;
    ++refusals;
    EXPECT_EQ(l["level"], "warning") << l;
  }
  EXPECT_EQ(refusals, 1);

  // One design event per registered key, with the text received (the compiled value's for a key the
  // file does not hold).
  std::vector<std::string> events;
  for (auto& l : remote.Kind("analytics")) {
    const std::string id = l.value("name", "");
    if (id.rfind("EasyRemoteConfig:", 0) == 0) events.push_back(id);
  }
  EXPECT_EQ(events, (std::vector<std::string>{
                        "EasyRemoteConfig:Lvl_ABTEST:false", "EasyRemoteConfig:AdInterval:15",
                        "EasyRemoteConfig:AdStartAtLvl:soon", "EasyRemoteConfig:InterIngame:false",
                        "EasyRemoteConfig:InterEvery:3600", "EasyRemoteConfig:AutoAds:true",
                        "EasyRemoteConfig:AutoAdsEvery:30", "EasyRemoteConfig:AutoAdsForce:true"}));
}

TEST(RemoteConfigScenario, AMalformedRemoteFileIsLoggedOnceAndChangesNothing) {
  TempDir dir;
  const GameRun run = RunGame(
      "--fresh --seed 3 --frames 300 --remote " + dir.Write("r.json", R"({"InterEvery": 3600,)"), dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(run.Kind("remote").empty());
  int logged = 0;
  for (auto& l : run.Kind("log"))
    logged += l["text"].get<std::string>().find("remote configuration") != std::string::npos;
  EXPECT_EQ(logged, 1);
}

TEST(RemoteConfigScenario, TheDataFolderFileIsReadWithoutTheFlag) {
  TempDir dir;
  // Write opens a file but creates no folders, so this one must exist first.
  std::filesystem::create_directories(dir.path / "data");
  // Values given as text count as well: "20.5" is taken as a number, and " TRUE " loses its spaces
  // and capitals to become true.
  dir.Write("data/remote-config.json", R"({"AdInterval": "20.5", "InterIngame": " TRUE "})");
  const GameRun run = RunGame("--data " + (dir.path / "data").string() + " --seed 3 --frames 300", dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto lines = run.Kind("remote");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["key"], "AdInterval");
  EXPECT_EQ(lines[0]["inForce"], "20.5");
  EXPECT_EQ(lines[1]["key"], "InterIngame");
  EXPECT_EQ(lines[1]["inForce"], "true");
  bool sent = false;
  // The compiled AdInterval is 15, as the first test's events show, so 20.5 can only come from the
  // file.
  for (auto& l : run.Kind("analytics")) sent |= l.value("name", "") == "EasyRemoteConfig:AdInterval:20.5";
  EXPECT_TRUE(sent);
}
