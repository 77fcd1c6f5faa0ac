// Characters in the real game, run headless: thrown objects hit the people in the first room, and
// the trace shows each hit with the hit points left, the falls, the get-ups and the knock-outs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "GameRun.h"

using nlohmann::json;

namespace {

constexpr double kFrame = 1.0 / 60;

/// A character's full strength and the seconds it lies before getting up, from its template.
struct Profile {
  double hp = 0, getupDelay = 0;
};

/// The profile of each character of a level, by the name it has in the level.
std::map<std::string, Profile> Profiles(const std::string& level) {
  std::map<std::string, Profile> out;
  const json doc = ReadAsset("templates/Levels/" + level + ".json");
  for (const auto& child : doc.value("children", json::array())) {
    if (child.value("name", "") != "Characters") continue;
    for (const auto& c : child.value("children", json::array())) {
      const json t = ReadAsset("templates/" + c.value("template", "") + ".json");
      for (const auto& comp : t.value("components", json::array())) {
        if (comp.value("type", "") == "Character") {
          out[c.value("name", "")] = {comp.value("hp", 0.0), comp.value("getupDelay", 0.0)};
        }
      }
    }
  }
  return out;
}

/// One throw: the object put in the thrower's hand, and where it goes: the named object, or a
/// point of the screen (0..1, from the bottom left) when `target` is empty.
struct Throw {
  const char* projectile;
  std::string target;
  double x = 0, y = 0;
};

/// Starts the first level with a tap, then makes each throw `interval` seconds after the one before
/// and waits `after` seconds.
std::string Script(const std::vector<Throw>& throws, double interval, double after) {
  json s = json::array({{{"wait", 0.5}}, {{"tap", {0.5, 0.45}}}, {{"wait", 1.0}}});
  for (const auto& t : throws) {
    s.push_back({{"call", "Player.TakeInHand"}, {"args", {t.projectile, 0}}});
    if (t.target.empty()) {
      s.push_back({{"tap", {t.x, t.y}}});
    } else {
      s.push_back({{"tapObject", t.target}});
    }
    s.push_back({{"wait", interval}});
  }
  s.push_back({{"wait", after}});
  return s.dump();
}

std::vector<json> LinesOf(const GameRun& run, const std::string& name) {
  std::vector<json> out;
  for (const auto& l : run.Kind("character")) {
    if (l.value("name", "") == name) out.push_back(l);
  }
  return out;
}

/// The frames the world stood still for a knockdown (the game feel's hit-stop: the frames right
/// after each fall; stops that overlap end with the later one). Game time does not run in them.
std::set<int64_t> StillFrames(const GameRun& run) {
  const json stop = ReadAsset("config/GameFeel.json").value("hitStop", json::object());
  const int64_t frames = stop.value("on", true) ? stop.value("frames", 0) : 0;
  std::set<int64_t> still;
  int64_t until = -1;
  for (const auto& l : run.Kind("character")) {
    if (l.value("event", "") != "fall") continue;
    const int64_t fall = l["frame"].get<int64_t>();
    for (int64_t f = std::max(fall, until) + 1; f <= fall + frames; ++f) still.insert(f);
    until = std::max(until, fall + frames);
  }
  return still;
}

/// The game time of a trace line: its time less the frames the world stood still until then.
double GameTime(const json& l, const std::set<int64_t>& still) {
  const auto stopped = std::distance(still.begin(), still.upper_bound(l["frame"].get<int64_t>()));
  return l["t"].get<double>() - kFrame * static_cast<double>(stopped);
}

/// Walks every character's lines and checks the rules a thrown hit follows: a hit of a 25th of full
/// strength or more, or one that leaves no hit points, knocks a standing character down in that
/// frame; a lighter one leaves it standing; a knocked-out character never gets up again; a get-up
/// comes 0.5 s + its delay + one frame + the 0.25 s blend (of game time) after the fall it ends.
struct Tally {
  int lightHits = 0, hardHits = 0, getups = 0, knockouts = 0, hitsWhileDown = 0;
};
Tally CheckRules(const GameRun& run, const std::map<std::string, Profile>& profiles) {
  Tally tally;
  const std::set<int64_t> still = StillFrames(run);
  std::map<std::string, std::vector<json>> byName;
  for (const auto& l : run.Kind("character")) byName[l.value("name", "")].push_back(l);
  for (const auto& [name, lines] : byName) {
    SCOPED_TRACE(name);
    if (!profiles.count(name)) {
      ADD_FAILURE() << "not a character of the level";
      continue;
    }
    const Profile& profile = profiles.at(name);
    double hp = profile.hp;
    bool lying = false, blending = false, out = false;
    const json* lastFall = nullptr;
    for (size_t i = 0; i < lines.size(); ++i) {
      const json& l = lines[i];
      const std::string event = l.value("event", "");
      const double now = l["hp"].get<double>();
      SCOPED_TRACE(l.dump());
      // Past the wait the character blends back to its feet (0.25 s, the get-up line at its end):
      // a hit then knocks it down again. Right at the turn either outcome is fair.
      bool unsure = false;
      if (lying && !out && lastFall) {
        const double blendFrom = GameTime(*lastFall, still) + 0.5 + profile.getupDelay;
        const double t = GameTime(l, still);
        unsure = std::abs(t - blendFrom) <= 1.5 * kFrame;
        if (t > blendFrom + 1.5 * kFrame && hp > 0) {
          lying = false;
          blending = true;
        }
      }
      if (event == "hit") {
        const double damage = hp - now;
        EXPECT_GE(damage, -1e-3) << "hit points never grow back";
        hp = now;
        const bool next = i + 1 < lines.size();
        const bool fellNow =
            next && lines[i + 1].value("event", "") == "fall" && lines[i + 1]["frame"] == l["frame"];
        if (unsure) continue;
        if (lying) {
          ++tally.hitsWhileDown;
          EXPECT_FALSE(fellNow) << "a character already down does not fall again";
        } else if (damage >= profile.hp / 25 - 1e-3 || now <= 0) {
          ++tally.hardHits;
          EXPECT_TRUE(fellNow) << "a hit of " << damage << " knocks it down";
        } else {
          ++tally.lightHits;
          EXPECT_FALSE(fellNow) << "a hit of " << damage << " only wears it down";
        }
        continue;
      }
      if (event == "fall") {
        EXPECT_TRUE(!lying || unsure) << "falls only from standing or getting up";
        const bool fromAHit =
            i > 0 && lines[i - 1].value("event", "") == "hit" && lines[i - 1]["frame"] == l["frame"];
        if (fromAHit) {
          EXPECT_NEAR(now, hp, 1e-3);
        }
        hp = now;  // a blast costs hit points without a hit line
        lying = true;
        blending = false;
        lastFall = &l;
        continue;
      }
      if ((event == "getup" || event == "knockout") && !lastFall) {
        ADD_FAILURE() << event << " without a fall";
        continue;
      }
      const double sinceFall = lastFall ? GameTime(l, still) - GameTime(*lastFall, still) : 0;
      if (event == "getup") {
        EXPECT_TRUE(lying || blending);
        EXPECT_FALSE(out) << "a knocked-out character stays down";
        EXPECT_GT(now, 0);
        EXPECT_NEAR(sinceFall, 0.5 + profile.getupDelay + kFrame + 0.25, 1.5 * kFrame);
        lying = blending = false;
        ++tally.getups;
      } else if (event == "knockout") {
        EXPECT_TRUE(lying) << "knocked out lying down";
        EXPECT_FALSE(out) << "knocked out once";
        EXPECT_LE(now, 0);
        if (l["frame"] != (*lastFall)["frame"]) {
          // Out of hit points while lying: at the end of the wait, not at once.
          EXPECT_NEAR(sinceFall, 0.5 + profile.getupDelay, 1.5 * kFrame);
        }
        out = true;
        ++tally.knockouts;
      } else {
        ADD_FAILURE() << "unknown character event";
      }
    }
  }
  return tally;
}

}  // namespace

// Phones thrown past the sleeper on the floor only graze his legs: too light to knock him over,
// they wear him down. The ball thrown at him next knocks him down, and he gets up on time.
TEST(CharacterScenario, ALightThrowWearsDownAHardOneKnocksDownAndTheCharacterGetsUpOnTime) {
  TempDir dir;
  const std::string script = dir.Write(
      "throws.json",
      Script({{"Nokia", "", 0.65, 0.31}, {"Nokia", "", 0.75, 0.32}, {"Ball", "FloorSleeper"}}, 1.0, 4.0));
  const GameRun run = RunGame("--fresh --seed 1 --script " + script, dir);
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  const auto profiles = Profiles("LivingRoom");
  ASSERT_TRUE(profiles.count("FloorSleeper"));

  const auto sleeper = LinesOf(run, "FloorSleeper");
  ASSERT_GE(sleeper.size(), 3u);
  EXPECT_EQ(sleeper[0]["event"], "hit");
  EXPECT_LT(sleeper[0]["hp"].get<double>(), profiles.at("FloorSleeper").hp) << "worn down";
  size_t firstFall = 0;
  while (firstFall < sleeper.size() && sleeper[firstFall]["event"] != "fall") ++firstFall;
  ASSERT_LT(firstFall, sleeper.size());
  ASSERT_GT(firstFall, 0u);
  EXPECT_EQ(sleeper[firstFall - 1]["event"], "hit");
  EXPECT_EQ(sleeper[firstFall - 1]["frame"], sleeper[firstFall]["frame"]) << "knocked down by that hit";
  std::vector<std::string> events;
  for (const auto& l : sleeper) {
    if (l["event"] != "hit") events.push_back(l["event"]);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"fall", "getup"}));

  // The rules hold for every hit of the run, and the light and hard cases both came up.
  const Tally tally = CheckRules(run, profiles);
  EXPECT_GE(tally.lightHits, 1);
  EXPECT_GE(tally.hardHits, 1);
  EXPECT_GE(tally.getups, 1);
  EXPECT_EQ(tally.knockouts, 0);
}

// Ball after ball at the dancer: she falls, maybe gets up and falls again, and once her hit points
// are gone she stays down for good, whether the last hit lands as she stands or as she lies (the
// rules above time either). Two seeds play two different sequences.
TEST(CharacterScenario, RepeatedThrowsKnockOutForGood) {
  const auto profiles = Profiles("LivingRoom");
  for (const int seed : {1, 2}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempDir dir;
    const std::string script =
        dir.Write("throws.json", Script(std::vector<Throw>(12, {"Ball", "Dancer"}), 0.6, 4.0));
    const GameRun run = RunGame("--fresh --seed " + std::to_string(seed) + " --script " + script, dir);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const Tally tally = CheckRules(run, profiles);
    EXPECT_GE(tally.hardHits, 2);
    EXPECT_GE(tally.hitsWhileDown, 1);

    const auto dancer = LinesOf(run, "Dancer");
    size_t ko = 0;
    while (ko < dancer.size() && dancer[ko]["event"] != "knockout") ++ko;
    ASSERT_LT(ko, dancer.size()) << "twelve balls empty her hit points";
    EXPECT_LE(dancer[ko]["hp"].get<double>(), 0);
    for (size_t i = ko + 1; i < dancer.size(); ++i)
      EXPECT_EQ(dancer[i]["event"], "hit") << "only hits after it";
  }
}
