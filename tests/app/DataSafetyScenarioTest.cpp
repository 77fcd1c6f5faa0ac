// Every file the game keeps, under the faults a player's machine produces: the game starts, reads what can
// be read, keeps the player's progress and says in a line what it could not use.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "GameRun.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every file under `dir` (but the lock, which a holder rewrites) with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {  // links are not followed
    const std::string rel = fs::relative(e.path(), dir).string();
    if (rel == "rumpus.lock") continue;
    out[rel] = e.is_symlink() ? "<link>" : e.is_regular_file() ? ReadText(e.path()) : "<folder>";
  }
  return out;
}

bool Logged(const GameRun& run, const std::string& fragment) {
  for (const auto& l : run.Kind("log")) {
    if (l.value("text", "").find(fragment) != std::string::npos) return true;
  }
  return false;
}

// `rumpus --headless ARGS` under a file size limit (a full disk for the game alone: `limit` bytes, or none
// when negative); the trace goes through a pipe, which no limit reaches.
GameRun RunLimited(const std::string& args, const TempDir& dir, long limit) {
  const fs::path trace = dir.path / "trace.jsonl", code = dir.path / "code.txt",
                 err = dir.path / "stderr.txt";
  const std::string prefix = limit < 0 ? "" : "prlimit --fsize=" + std::to_string(limit) + " -- ";
  const std::string cmd = "{ " + prefix + RUMPUS_BINARY + " --headless " + args + " --trace /dev/stdout 2>" +
                          err.string() + "; echo $? >" + code.string() + "; } | cat >" + trace.string();
  GameRun run;
  if (std::system(cmd.c_str()) != 0) return run;
  run.exitCode = std::stoi(ReadText(code));
  std::ifstream t(trace);
  for (std::string line; std::getline(t, line);) {
    if (!line.empty()) run.lines.push_back(json::parse(line));
  }
  run.stderrText = ReadText(err);
  return run;
}

// A data folder a player has played: two levels and a shop visit by the bot, with a device profile, a
// rating sheet date and remote values written by hand. Made once; each case plays on a copy.
class DataSafety : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    played_ = new TempDir;
    const fs::path data = played_->path / "data";
    fs::create_directories(data / "crosspromo");
    std::ofstream(data / "crosspromo" / "profile.json") << R"({"consentRegion": false, "gdprAge": 16})";
    std::ofstream(data / "remote-config.json") << R"({"InterEvery": 45})";
    std::ofstream(data / "review.json") << R"({"shown": [1700000000]})";
    const GameRun run = RunGame("--data " + data.string() + " --bot --levels 2 --seed 1", *played_);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    store_ = new json(run.Final()->at("store"));
    for (const char* f : {"save.db", "save.db.last-good", "analytics/user.json", "crosspromo/consent.json"}) {
      ASSERT_TRUE(fs::exists(data / f)) << f;
    }
  }
  static void TearDownTestSuite() {
    delete played_;
    delete store_;
  }
  /// A copy of the played folder in `dir`/data.
  static fs::path Copy(const TempDir& dir) {
    fs::path data = dir.path / "data";
    fs::copy(played_->path / "data", data, fs::copy_options::recursive);
    fs::remove(data / "rumpus.lock");
    return data;
  }
  /// The player's progress as the run read it (`levelsOnly`: as of the last level completion, the last
  /// good copy: the coins of a claim after it are not in it).
  static void ExpectProgressKept(const GameRun& run, bool levelsOnly) {
    ASSERT_NE(run.Final(), nullptr) << run.stderrText;
    const json& store = run.Final()->at("store");
    for (const char* key :
         {"Level", "EventLevel", "Coins", "SavedProjectiles", "ProjectilePrice", "TutoDone"}) {
      if (levelsOnly && std::string(key) == "Coins") break;
      EXPECT_EQ(store.value(key, json()), store_->value(key, json())) << key;
    }
  }
  static TempDir* played_;
  static json* store_;
};
TempDir* DataSafety::played_ = nullptr;
json* DataSafety::store_ = nullptr;

// One byte of a key of the save flipped (in its first copy: the table's or the key index's).
void FlipAKey(const fs::path& save) {
  std::string bytes = ReadText(save);
  const size_t at = bytes.find("EventLevel");
  ASSERT_NE(at, std::string::npos);
  bytes[at] ^= 0x10;
  std::ofstream(save, std::ios::binary | std::ios::trunc) << bytes;
}

// The write-ahead log of another save, as a game killed while it played leaves it.
std::string ForeignLog(const fs::path& other) {
  BackgroundRun run;
  EXPECT_TRUE(run.Start({"--headless", "--data", other.string(), "--bot", "--levels", "1000"},
                        other.string() + ".err"));
  auto logBytes = [&] {
    std::error_code ec;
    const auto bytes = fs::file_size(other / "save.db-wal", ec);
    return ec ? 0 : bytes;
  };
  for (int i = 0; i < 400 && logBytes() < 8192; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  std::string log = ReadText(other / "save.db-wal");
  run.Stop(SIGKILL);
  EXPECT_GE(log.size(), 8192u);
  return log;
}

struct FileFault {
  const char* name;
  std::function<void(const fs::path& data)> fault;
  long limit;                 // a full disk: the bytes any file may hold (-1: no limit)
  const char* logged;         // a fragment of the line that names what was not used (nullptr: none)
  bool unchanged;             // nothing in the folder changes (a run that cannot write)
  bool fromLastGood = false;  // the save itself is lost: its last good copy is read
};

TEST_F(DataSafety, EachFileFaultIsSurvivedWithTheProgressKept) {
  std::vector<FileFault> cases = {
      {"save.db: one byte of a key flipped", [](const fs::path& d) { FlipAKey(d / "save.db"); }, -1,
       "salvaged", false},
      {"save.db: a table without its primary key",
       [](const fs::path& d) {
         // What another tool might leave: the same rows in a table of another shape.
         const std::string sql =
             "CREATE TABLE old AS SELECT * FROM kv; DROP TABLE kv; CREATE TABLE kv(key TEXT, kind INTEGER, "
             "ivalue INTEGER, svalue TEXT); INSERT INTO kv SELECT * FROM old; DROP TABLE old;";
         ASSERT_EQ(std::system(("sqlite3 " + (d / "save.db").string() + " \"" + sql + "\"").c_str()), 0);
       },
       -1, "rebuilt", false},
      {"save.db: every read fails",
       [](const fs::path& d) {
         fs::remove(d / "save.db");
         fs::create_symlink("/proc/self/mem", d / "save.db");  // read() fails with EIO
       },
       -1, "will not be kept", false, true},
      {"save.db: past the size bound",
       [](const fs::path& d) {
         fs::resize_file(d / "save.db", (64u << 20) + 1);
       },  // sparse: nothing is written
       -1, "larger than any save", false, true},
      {"save.db: a folder in its place",
       [](const fs::path& d) {
         fs::remove(d / "save.db");
         fs::create_directory(d / "save.db");
       },
       -1, "not a file", false, true},
      {"save.db: the write-ahead log of another save",
       [](const fs::path& d) {
         std::ofstream(d / "save.db-wal", std::ios::binary) << ForeignLog(d.parent_path() / "other");
       },
       -1, "belongs to another save", false},
      {"every file: the disk full at start", [](const fs::path&) {}, 0, "will not be kept", true},
      {"every file: the disk full at start, room for a copy of the save", [](const fs::path&) {}, 20480,
       "will not be kept", false},
      {"crosspromo/consent.json: a flipped byte",
       [](const fs::path& d) {
         std::ofstream(d / "crosspromo/consent.json") << "k\"answer\": \"accepted\"}";
       },
       -1, "the consent file is damaged", false},
      {"crosspromo/consent.json: the wrong shape",
       [](const fs::path& d) { std::ofstream(d / "crosspromo/consent.json") << "[\"accepted\", 3]"; }, -1,
       "the consent file is damaged", false},
      {"crosspromo/profile.json: the wrong shape",
       [](const fs::path& d) {
         std::ofstream(d / "crosspromo/profile.json") << R"({"consentRegion": "yes"})";
       },
       -1, "the profile file is damaged", false},
      {"analytics/user.json: a flipped byte",
       [](const fs::path& d) {
         std::ofstream(d / "analytics/user.json") << R"({"userId": "0123", "sessions": 2})";
       },
       -1, "the user file is damaged", false},
      {"review.json: the wrong shape",
       [](const fs::path& d) { std::ofstream(d / "review.json") << "[1700000000]"; }, -1,
       "the rating sheet file", false},
      {"remote-config.json: a flipped byte",
       [](const fs::path& d) { std::ofstream(d / "remote-config.json") << R"({"InterEvery": 45)"; }, -1,
       "remote configuration", false},
  };
  // The read faults of each of the SDKs' files: a folder in its place, a read that fails, no end.
  static const std::pair<const char*, const char*> kSdkFiles[] = {
      {"crosspromo/consent.json", "the consent file is damaged"},
      {"crosspromo/profile.json", "the profile file is damaged"},
      {"analytics/user.json", "the user file is damaged"},
      {"review.json", "sheets shown now"},
      {"remote-config.json", "remote configuration"}};
  static const std::pair<const char*, void (*)(const fs::path&)> kReadFaults[] = {
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
      {"a read error", [](const fs::path& f) { fs::create_symlink("/proc/self/mem", f); }},
      {"past the size bound", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }}};
  std::vector<std::string> names;
  names.reserve(std::size(kSdkFiles) * std::size(kReadFaults));
  for (const auto& [file, logged] : kSdkFiles) {
    for (const auto& [fault, make] : kReadFaults) {
      names.push_back(std::string(file) + ": " + fault);
      cases.push_back({names.back().c_str(),
                       [file = file, make = make](const fs::path& d) {
                         fs::remove(d / file);
                         make(d / file);
                       },
                       -1, logged, false});
    }
  }
  for (const FileFault& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path data = Copy(dir);
    c.fault(data);
    const auto before = Snapshot(data);
    const GameRun run = RunLimited("--data " + data.string() + " --frames 180", dir, c.limit);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    ExpectProgressKept(run, c.fromLastGood);
    EXPECT_TRUE(!c.logged || Logged(run, c.logged)) << run.stderrText;
    EXPECT_TRUE(!c.unchanged || Snapshot(data) == before) << "a run that cannot write changes nothing";
  }
}

// A disk that fills during play: the game goes on, and what it leaves is a sound save and whole analytics
// lines, read by the next start without a word about damage.
TEST_F(DataSafety, ADiskThatFillsDuringPlayLeavesASoundSaveAndWholeLines) {
  TempDir dir;
  const fs::path data = Copy(dir);
  // Room for the save's shared-memory file (32 KiB) and a log of a few pages: full within a few levels. The
  // day's analytics file starts empty and fills up too.
  const long room = 32768 + 4096;
  for (const auto& e : fs::directory_iterator(data / "analytics")) {
    if (e.path().extension() == ".jsonl") fs::remove(e.path());
  }
  const GameRun full = RunLimited("--data " + data.string() + " --bot --levels 5 --seed 2", dir, room);
  ASSERT_EQ(full.exitCode, 0) << full.stderrText;
  EXPECT_TRUE(Logged(full, "could not write")) << "the disk did fill";

  const GameRun next = RunLimited("--data " + data.string() + " --frames 60", dir, -1);
  ASSERT_EQ(next.exitCode, 0) << next.stderrText;
  EXPECT_FALSE(Logged(next, "damaged"));
  EXPECT_GE(next.Final()->at("store").value("Level", 0), store_->value("Level", 0));
  for (const auto& e : fs::directory_iterator(data / "analytics")) {
    if (e.path().extension() != ".jsonl") continue;
    std::ifstream in(e.path());
    for (std::string line; std::getline(in, line);) EXPECT_TRUE(json::accept(line)) << line;
  }
}

// One game per data folder: a second start while the first plays says so in one line, exits with its
// own code and writes nothing, not even its trace.
TEST_F(DataSafety, ASecondGameOnTheFolderIsRefusedAndWritesNothing) {
  TempDir dir;
  const fs::path data = Copy(dir);
  BackgroundRun first;
  ASSERT_TRUE(first.Start({"--headless", "--data", data.string(), "--bot", "--levels", "1000"},
                          (dir.path / "first.txt").string()));
  ASSERT_TRUE(BackgroundRun::WaitFor(data / "rumpus.lock", std::to_string(first.pid), 20));
  const GameRun second = RunRumpus("--headless --data " + data.string() + " --bot --levels 1", dir);
  EXPECT_EQ(second.exitCode, 3);
  EXPECT_TRUE(second.lines.empty()) << "no trace";
  EXPECT_FALSE(fs::exists(dir.path / "trace.jsonl"));
  EXPECT_EQ(std::count(second.stderrText.begin(), second.stderrText.end(), '\n'), 1) << second.stderrText;
  EXPECT_NE(
      second.stderrText.find("in use by another running game (process " + std::to_string(first.pid) + ")"),
      std::string::npos)
      << second.stderrText;
  EXPECT_EQ(first.Stop(SIGTERM), 143);
  // Once the first has gone the folder is free again.
  const GameRun third = RunGame("--data " + data.string() + " --frames 30", dir);
  EXPECT_EQ(third.exitCode, 0) << third.stderrText;
}

}  // namespace
