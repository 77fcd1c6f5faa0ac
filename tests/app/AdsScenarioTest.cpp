// The ads in the real game, headless: the bot plays with the simulated ad network.
#include <gtest/gtest.h>

#include <map>

#include "GameRun.h"

namespace {

std::string Profile(const std::string& viewer) {
  return R"({"initDelay": 1, "viewer": ")" + viewer + R"(", "closeAfter": 3,
    "formats": {"interstitial": {"loadLatency": 1, "fillRate": 1, "displayFailureRate": 0, "duration": 5},
                "rewarded": {"loadLatency": 1, "fillRate": 1, "displayFailureRate": 0, "duration": 6},
                "banner": {"loadLatency": 0.5, "fillRate": 1, "refresh": 30}},
    "networks": [{"name": "Alpha", "weight": 1, "revenue": {"interstitial": 0.01, "rewarded": 0.02, "banner": 0.001}}]})";
}

std::vector<nlohmann::json> Ad(const GameRun& run, const std::string& field, const std::string& value) {
  std::vector<nlohmann::json> out;
  for (auto& l : run.Kind("ad")) {
    if (l.value(field, "") == value) out.push_back(l);
  }
  return out;
}

/// Coins paid by the levels themselves, and the coin payments into the store (the bot's purchases in
/// the shops, which lower the balance, are left out).
struct Coins {
  int completed = 0;  // levels completed
  int levels = 0;     // what they paid
  int final = 0;
  int payments = 0;  // writes that raise the balance
  int earned = 0;    // what those writes added
};
Coins CoinsOf(const GameRun& run) {
  Coins c;
  for (auto& l : run.Kind("state")) c.completed += l["state"] == "LevelComplete" ? 1 : 0;
  const auto levels = run.Kind("level");  // each level as it is put into the scene
  for (int i = 0; i < c.completed && i < static_cast<int>(levels.size()); ++i)
    c.levels += levels[i].value("coins", 0);
  int balance = 0;
  for (auto& s : run.Kind("store")) {
    if (s["key"] != "Coins") continue;
    const int value = s["value"].get<int>();
    if (value > balance) {
      ++c.payments;
      c.earned += value - balance;
    }
    balance = value;
  }
  c.final = run.Final() ? (*run.Final())["coins"].get<int>() : -1;
  return c;
}

}  // namespace

TEST(AdsScenario, WatchedAdsArePacedAndTheClaimPaysOncePerVideoWatched) {
  TempDir dir;
  const GameRun run = RunGame(
      "--fresh --seed 3 --bot --levels 6 --frames 200000 --ads " + dir.Write("a.json", Profile("watch")),
      dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  // End-of-level interstitials: shown ones come from the level that arms them, never within 30 s
  // of the end of the previous full-screen ad.
  double lastEnd = -1e9;
  int shown = 0;
  for (auto& l : run.Kind("ad")) {
    if (l.value("op", "") == "Initialize" || l.value("op", "") == "InterstitialCompleted" ||
        l.value("op", "") == "RewardedFinished") {
      lastEnd = l["at"].get<double>();
    }
    if (l.value("op", "") == "ShowInterstitial" && l.value("shown", false)) {
      ++shown;
      EXPECT_EQ(l["placement"], "EndLevel");
      EXPECT_GT(l["t"].get<double>() + 1767225600.0 - lastEnd, 30.0);
    }
  }
  EXPECT_GE(shown, 1);
  // Every rewarded video watched to the end pays the claim once.
  const auto rewards = Ad(run, "sdk", "reward");
  const auto finished = Ad(run, "op", "RewardedFinished");
  ASSERT_GE(rewards.size(), 1u);
  int rewarded = 0;
  for (auto& f : finished) rewarded += f["rewarded"].get<bool>() ? 1 : 0;
  EXPECT_EQ(rewarded, static_cast<int>(rewards.size()));
  const Coins coins = CoinsOf(run);
  EXPECT_EQ(coins.payments, coins.completed + rewarded) << "one claim payment per video watched";
  EXPECT_GT(coins.earned, coins.levels);
  // The banner is first asked for after the policy's start-up delay (building the shops, which
  // closes them, does not ask for it); the safe area made room for it.
  const auto askedFor = Ad(run, "op", "ShowBanner");
  ASSERT_FALSE(askedFor.empty());
  EXPECT_GE(askedFor[0]["t"].get<double>(), 5.0) << "not before the five seconds of start-up delay";
  const auto banner = Ad(run, "op", "banner");
  ASSERT_FALSE(banner.empty());
  EXPECT_TRUE(banner[0]["displayed"].get<bool>());
  const auto bannerShown = Ad(run, "sdk", "bannerShown");
  ASSERT_FALSE(bannerShown.empty());
  EXPECT_GE(bannerShown[0]["t"].get<double>(), 5.0);
}

TEST(AdsScenario, ABannerImpressionIsReportedOnlyForABannerOnScreen) {
  // Five minutes on the title with one shop visit: the retry loop asks for the banner again every
  // 15 s, the network refreshes it every 30 s (also behind the shop).
  TempDir dir;
  const std::string script = dir.Write("s.json", R"([{"wait": 60}, {"call": "UIManager.OpenProjectileShop"},
    {"wait": 40}, {"press": "UI/Shop/ProjectileShop/Safe/Top/Close"}, {"wait": 200}])");
  const GameRun run =
      RunGame("--fresh --seed 1 --script " + script + " --ads " + dir.Write("a.json", Profile("watch")), dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  // What the network did, frame by frame: loads while the banner was on screen, and the banner coming
  // on screen (expanded).
  bool onScreen = false;
  std::map<int, int> owed, reported;
  int owedTotal = 0, reportedTotal = 0;
  for (auto& l : run.lines) {
    const int frame = l["frame"].get<int>();
    if (l["kind"] == "ad" && l.value("format", "") == "banner") {
      const std::string sdk = l.value("sdk", "");
      if (sdk == "showBanner") onScreen = true;
      if (sdk == "hideBanner") onScreen = false;
      if ((sdk == "loaded" && onScreen) || sdk == "bannerShown") ++owed[frame], ++owedTotal;
    }
    if (l["kind"] == "analytics" && l.value("adType", "") == "banner") ++reported[frame], ++reportedTotal;
  }
  ASSERT_GE(owedTotal, 8);
  EXPECT_LE(reportedTotal, owedTotal);
  for (const auto& [frame, n] : reported) EXPECT_LE(n, owed[frame]) << "impressions at frame " << frame;
}

TEST(AdsScenario, AnInterstitialTheNetworkRefusesIsNotReportedShown) {
  // No gap of the policy's own: the network's 30 s between ads decides, and refuses some requests.
  TempDir dir;
  const GameRun run = RunGame("--fresh --seed 3 --bot --levels 8 --frames 200000 --ads " +
                                  dir.Write("a.json", Profile("watch")) + " --remote " +
                                  dir.Write("r.json", R"({"InterEvery": 0})"),
                              dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  int shown = 0, refused = 0, displayed = 0, closed = 0;
  for (auto& l : run.Kind("ad")) {
    if (l.value("op", "") == "ShowInterstitial") {
      if (l.value("shown", false)) ++shown;
      if (l.value("declined", "") == "sdk") ++refused;
    }
    if (l.value("format", "") == "interstitial") {
      displayed += l.value("sdk", "") == "displayed";
      closed += l.value("sdk", "") == "hidden";  // the last may still be on screen when the run ends
    }
  }
  int showEvents = 0, completedEvents = 0;
  for (auto& l : run.Kind("analytics")) {
    showEvents += l.value("name", "") == "AdsEstimation:Interstitial:Show";
    completedEvents += l.value("name", "") == "AdsEstimation:Interstitial:Completed";
  }
  EXPECT_GE(refused, 1) << "the network's gap refused none: the case is not shown";
  EXPECT_GE(displayed, 1);
  EXPECT_EQ(shown, displayed);
  EXPECT_EQ(showEvents, displayed);
  EXPECT_EQ(completedEvents, closed);
}

// A rewarded video whose display fails is refused during the request: it is not a video shown (no
// show line, no show or finish events) and the claim pays nothing for it.
TEST(AdsScenario, ARewardedVideoTheNetworkRefusesIsNotReportedShown) {
  TempDir dir;
  const GameRun run = RunGame("--fresh --seed 3 --bot --levels 3 --frames 100000 --ads " +
                                  dir.Write("a.json", Profile("failDisplay")),
                              dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto asked = Ad(run, "op", "ShowRewardedVideo");
  ASSERT_FALSE(asked.empty()) << "the bot never tried the claim";
  for (auto& l : asked) {
    EXPECT_FALSE(l["shown"].get<bool>()) << l.dump();
    EXPECT_EQ(l.value("declined", ""), "sdk") << l.dump();
  }
  EXPECT_EQ(Ad(run, "sdk", "displayFailed").size(), asked.size());
  EXPECT_TRUE(Ad(run, "op", "RewardedFinished").empty());
  for (auto& l : run.Kind("analytics")) {
    const std::string name = l.value("name", "");
    EXPECT_EQ(name.find("AdsEstimation:Rewarded:Placement:EndLevelMultiplier:Show"), std::string::npos);
    EXPECT_NE(name, "AdsEstimation:Rewarded:Show");
  }
  const Coins coins = CoinsOf(run);
  EXPECT_EQ(coins.earned, coins.levels);
}

TEST(AdsScenario, ClosingARewardedVideoEarlyPaysNothing) {
  TempDir dir;
  const GameRun run = RunGame(
      "--fresh --seed 3 --bot --levels 2 --frames 100000 --ads " + dir.Write("a.json", Profile("closeEarly")),
      dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(Ad(run, "sdk", "reward").empty());
  const auto finished = Ad(run, "op", "RewardedFinished");
  ASSERT_FALSE(finished.empty()) << "the bot never tried the claim";
  for (auto& f : finished) EXPECT_FALSE(f["rewarded"].get<bool>());
  const Coins coins = CoinsOf(run);
  EXPECT_EQ(coins.earned, coins.levels);
}

TEST(AdsScenario, WithoutFillNothingShowsAndEveryCallerHearsNoAtOnce) {
  TempDir dir;
  const GameRun run = RunGame(
      "--fresh --seed 3 --bot --levels 3 --frames 100000 --ads " + dir.Write("a.json", Profile("noFill")),
      dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(Ad(run, "sdk", "displayed").empty());
  EXPECT_TRUE(Ad(run, "sdk", "bannerShown").empty());
  for (auto& l : Ad(run, "op", "ShowInterstitial")) EXPECT_EQ(l["declined"], "notAvailable");
  // Failed loads are retried after a growing delay, not at once.
  std::vector<double> delays;
  for (auto& l : Ad(run, "bridge", "retry")) {
    if (l["format"] == "interstitial") delays.push_back(l["in"].get<double>());
  }
  ASSERT_GE(delays.size(), 4u);
  EXPECT_EQ(delays[0], 1);
  EXPECT_EQ(delays[1], 2);
  EXPECT_EQ(delays[2], 4);
  for (double d : delays) EXPECT_LE(d, 64);
}

TEST(AdsScenario, AUserAcquisitionBuildShowsNoAdAndGrantsRewardsWithoutVideo) {
  TempDir dir;
  const std::filesystem::path assets = dir.path / "assets";
  std::filesystem::copy(AssetRoot(), assets, std::filesystem::copy_options::recursive);
  std::ofstream(assets / "config" / "BuildHelpersSetting.json")
      << R"({"platform": "Android", "buildType": "UA"})";
  const GameRun run = RunGame("--fresh --seed 3 --bot --levels 3 --frames 100000 --assets " +
                                  assets.string() + " --ads " + dir.Write("a.json", Profile("watch")),
                              dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_TRUE(Ad(run, "sdk", "displayed").empty());
  EXPECT_TRUE(Ad(run, "sdk", "showBanner").empty());
  EXPECT_TRUE(Ad(run, "op", "banner").empty());
  for (auto& l : Ad(run, "op", "ShowInterstitial")) EXPECT_EQ(l["declined"], "noAds");
  // No policy log outside development builds.
  EXPECT_EQ(run.stderrText.find("[EasyNiloAdvertisement]"), std::string::npos);
}

TEST(AdsScenario, TheLoadingOverlayCoversAnAdAndItsCloseGivesUpOnIt) {
  TempDir dir;
  const std::string script = dir.Write("s.json", R"([{"wait": 8},
    {"call": "Advertisement.ShowRewardedVideo", "args": ["Test"]}, {"wait": 1},
    {"call": "LoadingAdsBackground.ButtonClose"}, {"wait": 12}])");
  const GameRun run =
      RunGame("--fresh --seed 1 --script " + script + " --ads " + dir.Write("a.json", Profile("watch")), dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::vector<std::string> seen;
  for (auto& l : run.Kind("ad")) {
    const std::string op = l.value("op", "");
    if (op == "ShowRewardedVideo" && l.value("shown", false)) seen.push_back("show");
    if (op == "loadingOverlay")
      seen.push_back(l.contains("closed")     ? l["closed"].get<std::string>()
                     : l["shown"].get<bool>() ? "cover"
                                              : "uncover");
    if (op == "RewardedFinished") seen.push_back("finished");
  }
  // Shown with the ad (the scene's overlay, found at start-up), given up on by its close control while
  // the video plays; the video's own end later calls nobody and shows nothing again.
  EXPECT_EQ(seen, (std::vector<std::string>{"show", "cover", "abandoned", "uncover", "finished"}));
}
