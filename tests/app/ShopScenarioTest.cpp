// The shops played through their controls: the real game, headless, with scripts that press the
// title's shop buttons, the cells and the action buttons, checked through the trace and the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "GameRun.h"
#include "engine/storage/SqliteStore.h"

using nlohmann::json;

namespace {

const std::string kObjects = "UI/Shop/ProjectileShop/Safe/";
const std::string kLooks = "UI/Shop/CharacterShop/Safe/";

/// A save of a player who has done the tutorial (so the title and its shop buttons show).
void SeedSave(const TempDir& dir) {
  auto store = engine::SqliteStore::Open(dir.path);
  ASSERT_TRUE(store);
  store->SetInt("TutoDone", 1);
}

std::string Press(const std::string& path, double waitAfter = 0.4) {
  return R"({"press": ")" + path + R"("}, {"wait": )" + std::to_string(waitAfter) + "}";
}

GameRun Play(const TempDir& dir, const std::string& steps, const std::string& extra = "") {
  const std::string script = dir.Write("script.json", "[{\"wait\": 0.3}, " + steps + "]");
  return RunGame("--data " + dir.path.string() + " --seed 5 --script " + script + extra, dir);
}

const json& Store(const GameRun& run) {
  static const json empty = json::object();
  const json* fin = run.Final();
  return fin ? (*fin)["store"] : empty;
}

std::vector<int> Ints(const GameRun& run, const std::string& op) {
  std::vector<int> out;
  for (const json& l : run.Kind("ui")) {
    if (l["op"] == op) out.push_back(l["args"][0].get<int>());
  }
  return out;
}

/// A shop's first price and what each coin payment adds, as its manager's template sets them.
struct Prices {
  int base = 0, addition = 0;
  int after(int pPayments) const { return base + addition * pPayments; }
  /// The coins of the first `pPayments` payments.
  int total(int pPayments) const { return base * pPayments + addition * pPayments * (pPayments - 1) / 2; }
};
Prices PricesOf(const std::string& pTemplate) {
  const json doc = ReadAsset("templates/" + pTemplate + ".json");
  for (const json& c : doc["components"]) {
    if (c.contains("basePrice")) return {c["basePrice"].get<int>(), c["priceAddition"].get<int>()};
  }
  ADD_FAILURE() << pTemplate << " sets no price";
  return {};
}

}  // namespace

TEST(ShopScenario, CoinUnlockAndUpgradesPayTheRisingPriceAndStopAtTheTopTier) {
  TempDir dir;
  SeedSave(dir);
  // One unlock and six upgrades cost the seven first prices (the price rises with each payment), and
  // 100 coins are left. The shop opens once the banner is up (five seconds after start).
  const Prices price = PricesOf("ProjectileManager");
  std::string steps =
      R"({"wait": 6}, {"call": "LevelManager.AddCoins", "args": [)" + std::to_string(price.total(7) + 100) +
      "]}, " + Press("UI/Main/Title/Safe/ObjectsShop") + ", " +
      Press(kObjects + "Scroll/Content/Page0/Anvil") + ", " + Press(kObjects + "Unlock/Coins");
  // Nokia, Ball and Anvil on the first page, each from tier 0 to tier 2: six upgrades (the grenade
  // owned from the start is on the second page, out of the upgrades' reach).
  for (int i = 0; i < 6; ++i) steps += ", " + Press(kObjects + "Upgrade/Coins");
  steps += ", " + Press(kObjects + "Top/Close");
  const GameRun run = Play(dir, steps);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const json& store = Store(run);
  EXPECT_EQ(store["Coins"], 100);
  EXPECT_EQ(store["ProjectilePrice"], price.after(7));
  const std::set<std::string> owned = {"Nokia:2", "Ball:2", "Grenade:0", "Anvil:2"};
  std::set<std::string> saved;
  std::string s = store["SavedProjectiles"];
  for (size_t at = 0; at <= s.size();) {
    const size_t comma = std::min(s.find(',', at), s.size());
    saved.insert(s.substr(at, comma - at));
    at = comma + 1;
  }
  EXPECT_EQ(saved, owned) << s;
  // Every coin payment wrote the raised price on the coin buttons.
  const std::vector<int> prices = Ints(run, "UpdateProjectilePrice");
  ASSERT_EQ(prices.size(), 8u);
  for (size_t i = 0; i < prices.size(); ++i) EXPECT_EQ(prices[i], price.after(static_cast<int>(i)));
  // Opening the shop hid the banner; closing it asked for it again.
  std::vector<std::string> banner;
  for (const json& a : run.Kind("ad")) {
    const std::string op = a.value("op", "");
    if (op == "HideBanner" || op == "ShowBanner") banner.push_back(op);
  }
  ASSERT_GE(banner.size(), 2u);
  EXPECT_EQ(banner[banner.size() - 2], "HideBanner");
  EXPECT_EQ(banner.back(), "ShowBanner");

  // The next run keeps what was bought and its price; with every kind of the page at the top tier
  // the upgrade group is gone, so there is nothing to press.
  const GameRun again =
      Play(dir, Press("UI/Main/Title/Safe/ObjectsShop") + ", " + Press(kObjects + "Upgrade/Coins"));
  EXPECT_EQ(again.exitCode, 1) << "the upgrade group is hidden";
  EXPECT_NE(again.stderrText.find("press " + kObjects + "Upgrade/Coins"), std::string::npos)
      << again.stderrText;
  EXPECT_EQ(Store(again)["SavedProjectiles"], store["SavedProjectiles"]);
  EXPECT_EQ(Store(again)["ProjectilePrice"], price.after(7));
  EXPECT_EQ(Store(again)["Coins"], 100);
  EXPECT_EQ(Ints(again, "UpdateProjectilePrice"), (std::vector<int>{price.after(7)}));

  // The anvil bought is thrown in the next level, at its tier.
  const GameRun level = RunGame("--data " + dir.path.string() + " --seed 5 --bot --levels 1", dir);
  ASSERT_EQ(level.exitCode, 0) << level.stderrText;
  std::set<std::string> thrown;
  for (const json& t : level.Kind("throw"))
    thrown.insert(t["projectile"].get<std::string>() + ":" + t["tier"].dump());
  EXPECT_TRUE(thrown.count("Anvil:2")) << "thrown: " << json(thrown).dump();
  for (const std::string& t : thrown) EXPECT_TRUE(t.ends_with(":2") || t == "Grenade:0") << t;
}

TEST(ShopScenario, AVideoUnlockTakesItsThirdVideoWatchedToTheEndAndNoCoins) {
  // A network that always fills; the viewer watches each video to the end, or closes it early. A
  // locked cell unlocks on its third earned video (its counter goes 1 of 3, 2 of 3).
  struct Case {
    const char* viewer;
    int videos;
    bool unlocked;
  } cases[] = {{"watch", 2, false}, {"watch", 3, true}, {"closeEarly", 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.viewer) + " x" + std::to_string(c.videos));
    TempDir dir;
    SeedSave(dir);
    const std::string ads = dir.Write(
        "ads.json", std::string(R"({"initDelay": 1, "closeAfter": 3, "viewer": ")") + c.viewer + R"(",
      "formats": {"interstitial": {"loadLatency": 1, "fillRate": 1, "displayFailureRate": 0, "duration": 5},
                  "rewarded": {"loadLatency": 1, "fillRate": 1, "displayFailureRate": 0, "duration": 6},
                  "banner": {"loadLatency": 1, "fillRate": 1, "refresh": 30}},
      "networks": [{"name": "Alpha", "weight": 1,
                    "revenue": {"interstitial": 0.01, "rewarded": 0.02, "banner": 0.001}}]})");
    // A video is ready a few seconds after start and again a second after each one; 100 coins, less
    // than the price.
    std::string steps = R"({"wait": 4}, {"call": "LevelManager.AddCoins", "args": [100]}, )" +
                        Press("UI/Main/Title/Safe/ObjectsShop") + ", " +
                        Press(kObjects + "Scroll/Content/Page0/Barrel");
    for (int i = 0; i < c.videos; ++i) steps += ", " + Press(kObjects + "Unlock/Video", 10.0);
    steps += ", " + Press(kObjects + "Top/Close");
    const GameRun run = Play(dir, steps, " --ads " + ads);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    int shown = 0, earned = 0;
    for (const json& a : run.Kind("ad")) {
      if (a.value("placement", "") != "UnlockObject") continue;
      shown += a.value("op", "") == "ShowRewardedVideo" && a.value("shown", false) ? 1 : 0;
      earned += a.value("op", "") == "RewardedFinished" && a.value("rewarded", false) ? 1 : 0;
    }
    EXPECT_EQ(shown, c.videos) << "each press showed a video under the unlock's placement";
    EXPECT_EQ(earned, c.viewer == std::string("watch") ? c.videos : 0);
    const json& store = Store(run);
    EXPECT_EQ(store["Coins"], 100) << "a video unlock costs no coins";
    EXPECT_FALSE(store.contains("ProjectilePrice")) << "and leaves the price";
    const std::string owned = store.value("SavedProjectiles", "");
    EXPECT_EQ(owned.find("Barrel") != std::string::npos, c.unlocked) << owned;
  }
}

TEST(ShopScenario, TooFewCoinsOrADeclinedVideoBuyNothing) {
  TempDir dir;
  SeedSave(dir);
  // 100 coins against a price of 250; no video is ever ready, so the video buttons do nothing.
  const std::string steps =
      R"({"call": "LevelManager.AddCoins", "args": [100]}, )" + Press("UI/Main/Title/Safe/ObjectsShop") +
      ", " + Press(kObjects + "Scroll/Content/Page0/Anvil") + ", " + Press(kObjects + "Unlock/Coins") + ", " +
      Press(kObjects + "Unlock/Video") + ", " + Press(kObjects + "Top/Close") + ", " +
      Press("UI/Main/Title/Safe/LooksShop") + ", " + Press(kLooks + "UnlockRandom/Coins") + ", " +
      Press(kLooks + "UnlockRandom/Video") + ", " + Press(kLooks + "Top/Close");
  // An ad network that never fills: no video is ever ready.
  const std::string ads = dir.Write("ads.json", R"({"initDelay": 1, "viewer": "noFill",
    "formats": {"interstitial": {"loadLatency": 1, "fillRate": 0, "displayFailureRate": 0, "duration": 5},
                "rewarded": {"loadLatency": 1, "fillRate": 0, "displayFailureRate": 0, "duration": 10},
                "banner": {"loadLatency": 1, "fillRate": 0, "refresh": 30}},
    "networks": [{"name": "Alpha", "weight": 1, "revenue": {"interstitial": 0.01, "rewarded": 0.02, "banner": 0.001}}]})");
  const GameRun run = Play(dir, steps, " --ads " + ads);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  for (const json& s : run.Kind("store")) {
    EXPECT_NE(s["key"], "SavedProjectiles");
    EXPECT_NE(s["key"], "SavedCharacters");
    EXPECT_NE(s["key"], "ProjectilePrice");
    EXPECT_NE(s["key"], "CharacterPrice");
  }
  EXPECT_EQ(Store(run)["Coins"], 100);
  // The offers were put in front of the player under their placements, and no video was shown.
  std::set<std::string> proposed;
  for (const json& a : run.Kind("ad")) {
    if (a.value("op", "") == "ProposeRewardedVideo") proposed.insert(a["placement"]);
    EXPECT_NE(a.value("op", ""), "ShowRewardedVideo");
  }
  EXPECT_TRUE(proposed.count("UnlockObject"));
  EXPECT_TRUE(proposed.count("UnlockRandomSkin"));
}

TEST(ShopScenario, ARandomLookUnlockPaysAndTheLookJoinsTheLevelsCharacters) {
  TempDir dir;
  SeedSave(dir);
  const Prices price = PricesOf("Characters/CharacterManager");
  const std::string steps = R"({"call": "LevelManager.AddCoins", "args": [)" +
                            std::to_string(price.base + 800) + "]}, " +
                            Press("UI/Main/Title/Safe/LooksShop") + ", " +
                            Press(kLooks + "UnlockRandom/Coins") + ", " + Press(kLooks + "Top/Close");
  const GameRun run = Play(dir, steps);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const json& store = Store(run);
  EXPECT_EQ(store["Coins"], 800);
  EXPECT_EQ(store["CharacterPrice"], price.after(1));
  const std::string saved = store["SavedCharacters"];
  ASSERT_EQ(saved.rfind("Normal,", 0), 0u) << saved;
  const std::string bought = saved.substr(7);
  // One of the locked characters of the first page, never a video-only one.
  EXPECT_TRUE((std::set<std::string>{"Robber", "Boss", "Hipster", "Pimp", "Deadpool"}).count(bought))
      << bought;
  EXPECT_EQ(Ints(run, "UpdateCharacterPrice"), (std::vector<int>{price.base, price.after(1)}));

  const GameRun level = RunGame("--data " + dir.path.string() + " --seed 5 --bot --levels 2", dir);
  ASSERT_EQ(level.exitCode, 0) << level.stderrText;
  std::set<std::string> looks;
  for (const json& c : level.Kind("look")) looks.insert(c["look"]);
  EXPECT_EQ(looks, (std::set<std::string>{"Normal", bought}));
}

TEST(ShopScenario, TheBotSpendsItsCoinsBetweenLevelsThroughTheShopControls) {
  TempDir dir;
  const GameRun run = RunGame("--fresh --seed 3 --bot --levels 8", dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::vector<std::string> presses;
  for (const json& b : run.Kind("bot")) {
    if (b.contains("press") && b["press"].get<std::string>().find("Shop") != std::string::npos)
      presses.push_back(b["press"]);
  }
  // Each visit opens a shop from the title, pays once with coins and closes that shop; the first visit
  // to the throwables buys the first new throwable (the anvil).
  const auto objects = std::find(presses.begin(), presses.end(), "UI/Main/Title/Safe/ObjectsShop");
  ASSERT_GE(presses.end() - objects, 4);
  EXPECT_EQ(std::vector<std::string>(objects, objects + 4),
            (std::vector<std::string>{
                "UI/Main/Title/Safe/ObjectsShop", "UI/Shop/ProjectileShop/Safe/Scroll/Content/Page0/Anvil",
                "UI/Shop/ProjectileShop/Safe/Unlock/Coins", "UI/Shop/ProjectileShop/Safe/Top/Close"}));
  std::string open;
  int paid = 0;
  for (const std::string& p : presses) {
    if (p.rfind("UI/Main/Title/Safe/", 0) == 0) {
      EXPECT_TRUE(open.empty()) << "a visit starts while another is open: " << p;
      open = p == "UI/Main/Title/Safe/ObjectsShop" ? "UI/Shop/ProjectileShop/" : "UI/Shop/CharacterShop/";
      paid = 0;
    } else {
      ASSERT_FALSE(open.empty()) << p;
      EXPECT_EQ(p.rfind(open, 0), 0u) << p << " pressed in " << open;
      if (p.size() > 6 && p.compare(p.size() - 6, 6, "/Coins") == 0) ++paid;
      if (p == open + "Safe/Top/Close") {
        EXPECT_EQ(paid, 1) << "one payment per visit";
        open.clear();
      }
    }
  }
  // Each payment and what it bought reach the save in one frame, and the balance never goes below 0.
  for (const json& s : run.Kind("store")) {
    if (s["key"] == "Coins") {
      EXPECT_GE(s["value"].get<int>(), 0);
    }
    if (s["key"] == "ProjectilePrice" || s["key"] == "CharacterPrice") {
      bool paidThen = false;
      for (const json& c : run.Kind("store")) paidThen |= c["key"] == "Coins" && c["frame"] == s["frame"];
      EXPECT_TRUE(paidThen) << s.dump();
    }
  }
  const json* fin = run.Final();
  ASSERT_NE(fin, nullptr);
  EXPECT_NE((*fin)["store"]["SavedProjectiles"].get<std::string>().find("Anvil"), std::string::npos);
}

TEST(ShopScenario, PressesWithinAQuarterSecondOfAnActionAreIgnored) {
  TempDir dir;
  SeedSave(dir);
  const std::string cells = kObjects + "Scroll/Content/Page0/";
  // Anvil bought; the barrel selected and its unlock pressed at once (ignored: the action groups are
  // still being redrawn); once they are, the same press buys the barrel at the raised price.
  // Coins for the two unlocks and 350 more.
  const Prices price = PricesOf("ProjectileManager");
  const std::string steps =
      R"({"call": "LevelManager.AddCoins", "args": [)" + std::to_string(price.total(2) + 350) + "]}, " +
      Press("UI/Main/Title/Safe/ObjectsShop") + ", " + Press(cells + "Anvil") + ", " +
      Press(kObjects + "Unlock/Coins", 0.05) + ", " + Press(cells + "Barrel", 0.05) + ", " +
      Press(kObjects + "Unlock/Coins", 0.05) + R"(, {"call": "GameManager.Reset"}, {"wait": 1})";
  const GameRun run = Play(dir, steps);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  EXPECT_EQ(Store(run)["SavedProjectiles"], "Nokia:0,Ball:0,Grenade:0,Anvil:0");
  EXPECT_EQ(Store(run)["Coins"], price.after(1) + 350);

  const GameRun later = Play(dir, Press("UI/Main/Title/Safe/ObjectsShop") + ", " + Press(cells + "Barrel") +
                                      ", " + Press(kObjects + "Unlock/Coins"));
  ASSERT_EQ(later.exitCode, 0) << later.stderrText;
  EXPECT_EQ(Store(later)["SavedProjectiles"], "Nokia:0,Ball:0,Grenade:0,Anvil:0,Barrel:0");
  EXPECT_EQ(Store(later)["Coins"], 350);
}

TEST(ShopScenario, TheBackButtonClosesEitherShop) {
  TempDir dir;
  SeedSave(dir);
  // Each shop opened (the first swiped a page on), then left with the back button (Escape).
  const std::string steps =
      Press("UI/Main/Title/Safe/ObjectsShop") +
      R"(, {"drag": {"from": [0.8, 0.35], "to": [0.2, 0.35], "seconds": 0.2}}, {"wait": 0.6},
    {"key": "back"}, {"wait": 0.4}, )" +
      Press("UI/Main/Title/Safe/LooksShop") + R"(, {"key": "back"}, {"wait": 0.4},
    {"press": "UI/Main/Title/Safe/ObjectsShop"}, {"wait": 0.2})";
  const GameRun run = Play(dir, steps);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  std::vector<std::string> ops;
  for (const json& l : run.Kind("ui")) {
    if (l["op"] == "OpenShop" || l["op"] == "CloseShop") ops.push_back(l["op"]);
  }
  // Both built (opened and closed) at start, then each visit closed by back: the title's button is
  // pressable again after each.
  EXPECT_EQ(ops, (std::vector<std::string>{"OpenShop", "CloseShop", "OpenShop", "CloseShop", "OpenShop",
                                           "CloseShop", "OpenShop", "CloseShop", "OpenShop"}));
}
