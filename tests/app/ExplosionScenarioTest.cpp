// Explosives in the real game, thrown through the real input path and checked through the trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "GameRun.h"
#include "engine/storage/SqliteStore.h"

using nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 60;

// The bomb of the top tier (fuse 1 s), the one that reaches furthest, put in hand on the title screen;
// the tap that starts play throws it.
const char* const kBomb = "Bomb2";
std::string BombScript(const std::string& pAim, double pAfter) {
  return R"([{"wait": 0.5}, {"call": "Player.TakeInHand", "args": ["Bomb", 2]}, {"wait": 0.1}, )" + pAim +
         R"(, {"wait": )" + std::to_string(pAfter) + "}]";
}

// Every line of the frame of `pLine`, up to and not including it.
std::vector<json> SameFrameBefore(const GameRun& pRun, const json& pLine) {
  std::vector<json> out;
  for (const json& l : pRun.lines) {
    if (l == pLine) break;
    if (l["frame"] == pLine["frame"]) out.push_back(l);
  }
  return out;
}

// Each blast shakes the phone hard and sounds as loud as its damage, in its own frame, before it reaches
// anything.
void ExpectFeedbackBefore(const GameRun& pRun, const json& pBlast) {
  const double damage = pBlast["damage"];
  const double volume = std::clamp((damage - 0.1) / (10 - 0.1), 0.0, 1.0);
  const std::vector<json> before = SameFrameBefore(pRun, pBlast);
  ASSERT_GE(before.size(), 2u) << pBlast.dump();
  const json& sound = before[before.size() - 1];
  const json& haptic = before[before.size() - 2];
  EXPECT_EQ(haptic.value("kind", ""), "haptic");
  EXPECT_EQ(haptic.value("pattern", ""), "HeavyImpact");
  EXPECT_EQ(sound.value("id", ""), "Explosion");
  EXPECT_NEAR(sound.value("volume", -1.0), volume, 1e-6) << pBlast.dump();
}

std::vector<json> Named(const std::vector<json>& pLines, const std::string& pName) {
  std::vector<json> out;
  for (const json& l : pLines) {
    if (l.value("name", "") == pName) out.push_back(l);
  }
  return out;
}

}  // namespace

// The living room: a bomb thrown at the television lands by the powder keg; its blast breaks the
// keg, which goes off in the same frame, and both knock down the characters around. Every character
// collider inside a blast costs that character the blast's damage once.
TEST(ExplosionScenario, ABombSetsOffTheKegAndEveryColliderInABlastCostsItsDamage) {
  TempDir dir;
  const std::string script = dir.Write("s.json", BombScript(R"({"tapObject": "TV"})", 6.0));
  const GameRun run = RunGame("--fresh --seed 1 --script " + script, dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;

  const auto throws = run.Kind("throw");
  ASSERT_EQ(throws.size(), 1u);
  EXPECT_EQ(throws[0]["projectile"], "Bomb");
  EXPECT_EQ(throws[0]["tier"], 2);

  // The fuse is lit at the first contact (the light tap after the throw) and burns 1 s.
  double firstContact = -1;
  for (const json& h : run.Kind("haptic")) {
    if (h["pattern"] == "LightImpact" && h["t"] >= throws[0]["t"]) {
      firstContact = h["t"];
      break;
    }
  }
  ASSERT_GE(firstContact, 0.0) << "the bomb touched something";
  const auto blasts = run.Kind("explosion");
  ASSERT_GE(blasts.size(), 2u);
  EXPECT_EQ(blasts[0]["name"], kBomb);
  double damage = 0;
  const json bomb = ReadAsset(std::string("templates/Projectiles/") + kBomb + ".json");
  for (const json& c : bomb["components"]) damage = c.value("damage", damage);
  EXPECT_NEAR(blasts[0]["damage"].get<double>(), damage, 1e-4) << "the template's damage";
  EXPECT_NEAR(blasts[0]["t"].get<double>() - firstContact, 1.0, kFrame + 1e-6);
  EXPECT_EQ(Named(blasts, kBomb).size(), 1u) << "the fuse is lit once";

  // The keg breaks in the bomb's blast and blows up in the same frame.
  const auto kegBlasts = Named(blasts, "SuperBomb");
  ASSERT_EQ(kegBlasts.size(), 1u);
  EXPECT_EQ(kegBlasts[0]["frame"], blasts[0]["frame"]);
  EXPECT_EQ(kegBlasts[0]["damage"], 25);
  bool kegBrokeFirst = false;
  for (const json& l : SameFrameBefore(run, kegBlasts[0])) {
    kegBrokeFirst = kegBrokeFirst || (l.value("kind", "") == "break" && l.value("prop", "") == "SuperBomb");
  }
  EXPECT_TRUE(kegBrokeFirst);
  for (const json& b : blasts) {
    ExpectFeedbackBefore(run, b);
    int sum = 0;
    for (auto& [name, n] : b["hits"].items()) sum += n.get<int>();
    EXPECT_LE(sum, b["targets"].get<int>()) << "loose pieces are targets too, but take no damage";
  }

  // Hit points: a character falls at the first collider a blast treats (the fall line shows what
  // was left then) and loses the damage again for every further collider of it in any blast; the
  // get-up or knock-out line that ends its time down shows the total.
  std::map<std::string, std::vector<json>> byCharacter;
  for (const json& c : run.Kind("character")) byCharacter[c["name"]].push_back(c);
  int checked = 0;
  for (const auto& [name, lines] : byCharacter) {
    SCOPED_TRACE(name);
    double taken = 0;
    std::vector<double> damages;
    for (const json& b : blasts) {
      if (!b["hits"].contains(name)) continue;
      taken += b["hits"][name].get<int>() * b["damage"].get<double>();
      damages.push_back(b["damage"]);
    }
    if (damages.empty()) continue;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "fall");
    EXPECT_EQ(lines[0]["frame"], blasts[0]["frame"]) << "down in the blast, not before";
    const double atFall = lines[0]["hp"];
    const double atEnd = lines[1]["hp"];
    EXPECT_TRUE(lines[1]["event"] == "getup" || lines[1]["event"] == "knockout");
    // The collider that made it fall belongs to one of the blasts that reached it.
    const bool adds = std::any_of(damages.begin(), damages.end(),
                                  [&](double d) { return std::abs((atFall - atEnd) - (taken - d)) < 1e-3; });
    EXPECT_TRUE(adds) << "from " << atFall << " to " << atEnd << " after " << taken << " in all";
    ++checked;
  }
  EXPECT_GE(checked, 2) << "the blasts reached characters";
}

// The dining room (the second level): two kegs side by side. The bomb's blast breaks the first, whose
// blast breaks the second; the bomb's blast then reaches the second again (broken: only its pieces
// move). Each keg blows up once, all in one frame.
TEST(ExplosionScenario, TwoKegsSideBySideGoOffInTheBombsFrameOnceEach) {
  TempDir dir;
  {
    auto store = engine::SqliteStore::Open(dir.path);
    ASSERT_TRUE(store);
    store->SetInt("Level", 1);
  }
  const std::string script = dir.Write("s.json", BombScript(R"({"tap": [0.22, 0.44]})", 3.0));
  const GameRun run = RunGame("--data " + dir.path.string() + " --seed 1 --script " + script, dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto levels = run.Kind("level");
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.back()["template"], "Levels/DiningRoom");

  const auto blasts = run.Kind("explosion");
  ASSERT_EQ(blasts.size(), 3u);
  EXPECT_EQ(blasts[0]["name"], kBomb);
  for (size_t i : {1u, 2u}) {
    EXPECT_EQ(blasts[i]["name"], "SuperBomb");
    EXPECT_EQ(blasts[i]["frame"], blasts[0]["frame"]) << "the chain runs within the bomb's blast";
    ExpectFeedbackBefore(run, blasts[i]);
  }
  int kegBreaks = 0;
  for (const json& b : run.Kind("break")) kegBreaks += b["prop"] == "SuperBomb" ? 1 : 0;
  EXPECT_EQ(kegBreaks, 2);
}
