// The real game killed without warning (kill -9) at random moments of bot play, again and again on
// one data folder: the save file stays whole, progress never goes backwards, and each restart
// resumes where the save file says.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "GameRun.h"

extern char** environ;

using nlohmann::json;

namespace {

/// What the save file holds, read through SQLite itself as a fresh reader would after a crash.
struct Saved {
  std::string integrity;
  std::map<std::string, int> ints;
  int Get(const std::string& key, int fallback = 0) const {
    auto it = ints.find(key);
    return it == ints.end() ? fallback : it->second;
  }
};

Saved ReadSave(const std::filesystem::path& file) {
  Saved out;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    out.integrity = std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return out;
  }
  auto rows = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
      out.integrity += std::string(" cannot run '") + sql + "': " + sqlite3_errmsg(db);
      return;
    }
    while (sqlite3_step(st) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
  };
  rows("PRAGMA integrity_check",
       [&](sqlite3_stmt* st) { out.integrity += reinterpret_cast<const char*>(sqlite3_column_text(st, 0)); });
  rows("SELECT key, ivalue FROM kv WHERE ivalue IS NOT NULL", [&](sqlite3_stmt* st) {
    out.ints[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] = sqlite3_column_int(st, 1);
  });
  sqlite3_close(db);
  return out;
}

/// Starts the game headless on `data` with the bot playing; returns its process id.
pid_t StartGame(const std::filesystem::path& data, const std::filesystem::path& trace, int seed) {
  std::vector<std::string> args = {RUMPUS_BINARY,        "--headless", "--data",   data.string(), "--seed",
                                   std::to_string(seed), "--bot",      "--levels", "100000",      "--trace",
                                   trace.string()};
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

}  // namespace

TEST(CrashScenario, KilledAtRandomMomentsTheSaveStaysWholeAndPlayResumesWhereItWasSaved) {
  constexpr int kKills = 20;
  TempDir dir;
  const std::filesystem::path data = dir.path / "data";
  std::filesystem::create_directories(data);
  std::mt19937 random(20240611);
  // Each kill falls at a moment of the game, read from its trace: in the run's first level or in
  // the next one, up to 25 s of game time after it began (a level takes 15 to 90 s). Frames, so a
  // slow or busy machine kills at the same moments of play as a fast one.
  std::uniform_int_distribution<int> levelsBeforeKill(0, 1);
  std::uniform_int_distribution<int> killAfterFrames(0, 25 * 60);

  // The rooms in play order: the game plays the long level list (start-up picks it).
  const json design = ReadAsset("levels/LevelDesign.json");
  const std::vector<std::string> levels = design["longLevels"], bonusLevels = design["bonusLevels"];
  ASSERT_FALSE(levels.empty());
  ASSERT_FALSE(bonusLevels.empty());
  const int n = static_cast<int>(levels.size());

  // Everything paid to a shop whose price started at `base` and rose by `step` per payment.
  auto paid = [](int price, int base, int step) {
    const int payments = step > 0 && price > base ? (price - base) / step : 0;
    return payments * base + step * payments * (payments - 1) / 2;
  };
  const json projectiles = ReadAsset("templates/ProjectileManager.json")["components"][0];
  const json characters = ReadAsset("templates/Characters/CharacterManager.json")["components"][0];
  auto Earned = [&](const Saved& s) {
    const int pb = projectiles["basePrice"], pa = projectiles["priceAddition"];
    const int cb = characters["basePrice"], ca = characters["priceAddition"];
    return s.Get("Coins") + paid(s.Get("ProjectilePrice", pb), pb, pa) +
           paid(s.Get("CharacterPrice", cb), cb, ca);
  };

  Saved before;  // the store as the previous run left it (empty before the first run)
  int progressed = 0;
  for (int run = 0; run < kKills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const std::filesystem::path trace = dir.path / ("trace" + std::to_string(run) + ".jsonl");
    const pid_t pid = StartGame(data, trace, run + 1);
    ASSERT_GT(pid, 0);
    // Play begins once the level is in the scene (its line is the first fact of the run's level);
    // each completed level is followed by the next one's line.
    const int waitLevels = levelsBeforeKill(random);
    const int64_t afterFrames = killAfterFrames(random);
    TraceFollower follow(trace);
    json first = nullptr;
    json last = nullptr;
    int levelLines = 0;
    int64_t killFrame = -1;
    const json reached = follow.WaitFor([&](const json& l) {
      if (l.value("kind", "") == "level") {
        if (first.is_null()) first = l;
        // A retry after a game over begins the same level again: only a level that follows another
        // one counts as a win.
        const bool next =
            last.is_null() || l["eventLevel"] != last["eventLevel"] || l["bonus"] != last["bonus"];
        last = l;
        if (next && ++levelLines == waitLevels + 1) killFrame = l["frame"].get<int64_t>() + afterFrames;
      }
      return killFrame >= 0 && l.value("frame", int64_t{-1}) >= killFrame;
    });
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended before it was killed";
    ASSERT_FALSE(first.is_null()) << "no level was loaded";
    ASSERT_FALSE(reached.is_null()) << "the game did not reach frame " << killFrame << " (" << levelLines
                                    << " levels begun)";

    // The run resumed where the store said: the level number, the bonus level or not, the room.
    const bool bonus = before.Get("IsBonusLevelActive") == 1;
    EXPECT_EQ(first["eventLevel"], before.Get("EventLevel", 1));
    EXPECT_EQ(first["bonus"], bonus);
    EXPECT_EQ(first["template"], bonus ? bonusLevels[before.Get("BonusLevel") % bonusLevels.size()]
                                       : levels[before.Get("Level") % n]);

    // The save file is whole and nothing went backwards.
    const Saved after = ReadSave(data / "save.db");
    ASSERT_EQ(after.integrity, "ok");
    for (const char* key : {"EventLevel", "BonusLevel"}) {
      EXPECT_GE(after.Get(key), before.Get(key)) << key;
    }
    // Coins only go to the shops: the balance plus what the shops were paid (read from their
    // prices, which each payment raises in the same write group) never goes back.
    EXPECT_GE(Earned(after), Earned(before))
        << "Coins " << before.Get("Coins") << " -> " << after.Get("Coins");
    // The level index moves on with the level number (each completion adds one to both), going
    // back to the first level past the end of the list.
    const int completed = after.Get("EventLevel", 1) - before.Get("EventLevel", 1);
    EXPECT_EQ(after.Get("Level") % n, (before.Get("Level") + completed) % n)
        << "Level " << before.Get("Level") << " -> " << after.Get("Level") << ", EventLevel "
        << before.Get("EventLevel", 1) << " -> " << after.Get("EventLevel", 1);
    // A level the trace showed won (the next one began) is in the save file, whenever the kill came.
    // Winning the level before a bonus level only marks the bonus as begun; winning the bonus level
    // moves the level number and the bonus count on and ends it: each win adds one to the sum.
    const int won = completed + (after.Get("BonusLevel") - before.Get("BonusLevel")) +
                    (after.Get("IsBonusLevelActive") - before.Get("IsBonusLevelActive"));
    EXPECT_GE(won, waitLevels);
    progressed += won > 0 ? 1 : 0;
    before = after;
  }
  // The kills came during play, not all before a level was won.
  EXPECT_GE(progressed, kKills / 4);
}
