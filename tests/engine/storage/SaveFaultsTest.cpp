// The save under the faults a player's machine produces: each start reads what can be read, keeps the
// player's bytes aside, and says in one line what happened.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <thread>

#include "DiskFull.h"
#include "ReadErrors.h"
#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/SqliteStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

sqlite3* Connect(const fs::path& file) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  return db;
}

void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
}

void ExecRaw(const fs::path& file, const std::string& sql) {
  sqlite3* db = Connect(file);
  Exec(db, sql);
  sqlite3_close(db);
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    out[e.path().filename().string()] = e.is_regular_file() ? ReadBytes(e.path()) : "<folder>";
  }
  return out;
}

// Every line, for a failure message.
std::string AllLines(const LogCapture& log) {
  std::string out;
  for (const auto& l : log.lines()) out += "\n  " + l.text;
  return out;
}

// The one file of `dir` whose name starts with `prefix` (and is not a companion -wal / -shm); "" if none.
fs::path OneFile(const fs::path& dir, const std::string& prefix) {
  fs::path found;
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) != 0 || name.ends_with("-wal") || name.ends_with("-shm")) continue;
    found = e.path();
    ++n;
  }
  return n == 1 ? found : fs::path();
}

const std::vector<StoreEntry> kPlayed = {{"AppVersion", std::string("1.0.0")},
                                         {"Coins", int32_t{120}},
                                         {"Level", int32_t{4}},
                                         {"SavedCharacters", std::string("Normal,Thor")}};

// A player's save: a level completion (a group, so the last good copy is made) and a few single writes.
void Play(const fs::path& dir, bool levelCompleted = true) {
  auto store = SqliteStore::Open(dir);
  ASSERT_NE(store, nullptr);
  store->SetString("AppVersion", "1.0.0");
  store->SetString("SavedCharacters", "Normal,Thor");
  std::optional<KeyValueStore::Group> group;
  if (levelCompleted) group.emplace(*store);
  store->SetInt("Level", 4);
  store->SetInt("Coins", 120);
}

// Flips the first byte of the `nth` copy of `text` in the file.
void Flip(const fs::path& file, const std::string& text, int nth) {
  std::string bytes = ReadBytes(file);
  size_t at = bytes.find(text);
  for (int i = 0; i < nth && at != std::string::npos; ++i) at = bytes.find(text, at + 1);
  ASSERT_NE(at, std::string::npos) << "copy " << nth << " of " << text;
  bytes[at] ^= 0x10;  // 'S' becomes 'C': still a letter, sorted elsewhere
  WriteBytes(file, bytes);
}

// The write-ahead log of another save, made by a run that wrote to it and did not close it (a crash).
std::string ForeignLog(const fs::path& otherDir, bool oursToo) {
  std::string log;
  if (oursToo) {
    Play(otherDir);
    auto other = SqliteStore::Open(otherDir);
    EXPECT_NE(other, nullptr);
    other->SetInt("Coins", 999999);
    other->SetInt("Level", 77);
    log = ReadBytes(otherDir / "save.db-wal");
  } else {
    sqlite3* db = Connect(otherDir / "other.db");
    Exec(db,
         "PRAGMA journal_mode=WAL; CREATE TABLE scores(name TEXT, points INTEGER); "
         "INSERT INTO scores VALUES('someone', 5);");
    log = ReadBytes(otherDir / "other.db-wal");
    sqlite3_close(db);
  }
  EXPECT_FALSE(log.empty());
  return log;
}

struct FaultCase {
  const char* name;
  // Damages the played save in `dir` (`other`: a spare folder); returns the bytes expected in the file kept
  // aside.
  std::function<std::string(const fs::path& dir, const fs::path& other)> fault;
  std::vector<StoreEntry> read;  // what the game reads
  LogLevel level;                // of the one line
  const char* logged;            // a fragment of it
  const char* keptAside;         // the prefix of the file kept aside (nullptr: none)
  bool readOnly;                 // this run's progress is not kept; nothing in the folder changes
};

class SaveFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SaveFaults, TheSavedProgressIsReadAndThePlayersBytesAreKept) {
  const FaultCase& c = GetParam();
  TempDir dir, other;
  Play(dir.path());
  const std::string expectAside = c.fault(dir.path(), other.path());
  const auto before = Snapshot(dir.path());

  LogCapture log;
  Log::SetConsoleEnabled(false);
  std::unique_ptr<SqliteStore> store;
  {
    std::optional<DiskFull> full;
    std::optional<ReadErrors> unreadable;
    if (std::string(c.name) == "DiskFullAtStart") full.emplace(0);
    if (std::string(c.name) == "ReadError") unreadable.emplace("/save.db");
    store = SqliteStore::Open(dir.path(), SqliteStore::Mode::Auto, 100);
  }
  Log::SetConsoleEnabled(true);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Entries(), c.read);
  ASSERT_EQ(log.lines().size(), 1u) << AllLines(log);
  EXPECT_EQ(log.lines()[0].level, c.level);
  EXPECT_TRUE(log.Contains(c.logged)) << log.lines()[0].text;
  EXPECT_EQ(store->readOnly(), c.readOnly);
  EXPECT_FALSE(fs::exists(dir.path() / "save.db.opening")) << "the copy made before opening is gone";

  if (c.keptAside) {
    const fs::path aside = OneFile(dir.path(), c.keptAside);
    ASSERT_FALSE(aside.empty()) << c.keptAside;
    if (!expectAside.empty()) {
      EXPECT_EQ(ReadBytes(aside), expectAside) << "the player's bytes, as they were";
    }
    EXPECT_TRUE(log.Contains(aside.filename().string())) << log.lines()[0].text;
  }
  if (c.readOnly) {
    store->SetInt("Coins", 5);
    store.reset();
    EXPECT_EQ(Snapshot(dir.path()), before) << "a run that cannot write changes nothing";
    return;
  }
  // The save goes on: a write reaches the file, and the next start reads it without a word.
  store->SetInt("Coins", 121);
  store.reset();
  LogCapture again;
  auto reopened = SqliteStore::Open(dir.path());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("Coins"), 121);
  EXPECT_EQ(reopened->Size(), c.read.size());
  EXPECT_TRUE(again.lines().empty()) << AllLines(again);
}

INSTANTIATE_TEST_SUITE_P(
    Open, SaveFaults,
    ::testing::Values(
        // A flipped byte in one copy of a key (the table's or its index's): every row is read back, the
        // last good copy tells which spelling is right.
        FaultCase{"FlippedByteInOneCopyOfAKey",
                  [](const fs::path& d, const fs::path&) {
                    Flip(d / "save.db", "SavedCharacters", 0);
                    return ReadBytes(d / "save.db");
                  },
                  kPlayed, LogLevel::Error, "nothing lost", "save.db.damaged-", false},
        FaultCase{"FlippedByteInItsOtherCopy",
                  [](const fs::path& d, const fs::path&) {
                    Flip(d / "save.db", "SavedCharacters", 1);
                    return ReadBytes(d / "save.db");
                  },
                  kPlayed, LogLevel::Error, "nothing lost", "save.db.damaged-", false},
        FaultCase{"Garbage",
                  [](const fs::path& d, const fs::path&) {
                    WriteBytes(d / "save.db", std::string(8192, 'G'));
                    return ReadBytes(d / "save.db");
                  },
                  kPlayed, LogLevel::Error, "from the last good copy", "save.db.damaged-", false},
        // The save went (removed, or a start killed while it replaced a damaged one): its copy comes back.
        FaultCase{"Missing",
                  [](const fs::path& d, const fs::path&) {
                    fs::remove(d / "save.db");
                    return std::string();
                  },
                  kPlayed, LogLevel::Error, "is missing", nullptr, false},
        FaultCase{"AFolderInItsPlace",
                  [](const fs::path& d, const fs::path&) {
                    fs::remove(d / "save.db");
                    fs::create_directory(d / "save.db");
                    return std::string();
                  },
                  kPlayed, LogLevel::Error, "not a file", "save.db.damaged-", false},
        FaultCase{"LargerThanAnySave",
                  [](const fs::path& d, const fs::path&) {
                    fs::resize_file(d / "save.db", SqliteStore::kMaxFileBytes + 1);
                    return std::string();
                  },
                  kPlayed, LogLevel::Error, "larger than any save", "save.db.damaged-", false},
        // A crashed run of another save left its log here: the save is read without it.
        FaultCase{"ForeignLogOfTheSameLayout",
                  [](const fs::path& d, const fs::path& o) {
                    std::string log = ForeignLog(o, true);
                    WriteBytes(d / "save.db-wal", log);
                    return log;
                  },
                  kPlayed, LogLevel::Error, "belongs to another save", "save.db-wal.foreign-", false},
        FaultCase{"ForeignLogOfAnotherLayout",
                  [](const fs::path& d, const fs::path& o) {
                    std::string log = ForeignLog(o, false);
                    WriteBytes(d / "save.db-wal", log);
                    return log;
                  },
                  kPlayed, LogLevel::Error, "belongs to another save", "save.db-wal.foreign-", false},
        // The table without its primary key (and a key twice): rebuilt from its rows, the last one of a key
        // counting.
        FaultCase{"TableWithoutItsPrimaryKey",
                  [](const fs::path& d, const fs::path&) {
                    ExecRaw(d / "save.db",
                            "CREATE TABLE old AS SELECT * FROM kv; DROP TABLE kv; "
                            "CREATE TABLE kv(key TEXT, kind INTEGER, ivalue INTEGER, svalue TEXT); "
                            "INSERT INTO kv VALUES('Coins', 0, 7, NULL); INSERT INTO kv SELECT * FROM old; "
                            "DROP TABLE old;");
                    return ReadBytes(d / "save.db");
                  },
                  kPlayed, LogLevel::Error, "rebuilt", "save.db.damaged-", false},
        // Every read of the save fails (a bad sector): its last good copy is read, and nothing is changed.
        FaultCase{"ReadError", [](const fs::path&, const fs::path&) { return std::string(); }, kPlayed,
                  LogLevel::Warning, "from the last good copy", nullptr, true},
        FaultCase{"DiskFullAtStart", [](const fs::path&, const fs::path&) { return std::string(); }, kPlayed,
                  LogLevel::Warning, "will not be kept", nullptr, true},
        // Another program holds the file locked past the wait.
        FaultCase{"LockHeld",
                  [](const fs::path& d, const fs::path&) {
                    static sqlite3* holder = nullptr;
                    holder = Connect(d / "save.db");
                    Exec(holder,
                         "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                         "UPDATE kv SET ivalue = ivalue WHERE key = 'Coins';");
                    return std::string();
                  },
                  kPlayed, LogLevel::Warning, "locked", nullptr, true}),
    [](const auto& pInfo) { return std::string(pInfo.param.name); });

// A lock another program lets go of within the wait costs nothing: the save opens for writing and reads
// what that program wrote.
TEST(SaveFaultsTest, ALockReleasedWithinTheWaitIsWaitedFor) {
  TempDir dir;
  Play(dir.path());
  sqlite3* holder = Connect(dir.path() / "save.db");
  Exec(holder,
       "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET ivalue = 125 WHERE key = 'Coins';");
  std::thread other([holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    Exec(holder, "COMMIT");
    sqlite3_close(holder);
  });
  LogCapture log;
  auto store = SqliteStore::Open(dir.path());
  other.join();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->readOnly());
  EXPECT_EQ(store->GetInt("Coins"), 125);
  EXPECT_TRUE(log.lines().empty()) << AllLines(log);
}

// Without a last good copy the damaged key is kept under both spellings: nothing the player had is lost.
TEST(SaveFaultsTest, AFlippedKeyWithoutALastGoodCopyKeepsBothSpellings) {
  TempDir dir;
  Play(dir.path(), false);
  EXPECT_FALSE(fs::exists(dir.path() / "save.db.last-good"));
  Flip(dir.path() / "save.db", "SavedCharacters", 0);
  LogCapture log;
  Log::SetConsoleEnabled(false);
  auto store = SqliteStore::Open(dir.path());
  Log::SetConsoleEnabled(true);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Coins"), 120);
  EXPECT_EQ(store->GetInt("Level"), 4);
  EXPECT_EQ(store->GetString("SavedCharacters"), "Normal,Thor");
  EXPECT_EQ(store->GetString("CavedCharacters"), "Normal,Thor");
  EXPECT_EQ(store->Size(), 5u);
  EXPECT_TRUE(log.Contains("kept under both spellings")) << AllLines(log);
}

// A disk that fills during play: the file keeps what it had, the game goes on with what it wrote, and the
// first write after space came back brings the file up to date, groups included.
TEST(SaveFaultsTest, WritesAFullDiskRefusedReachTheFileOnceThereIsRoomAgain) {
  TempDir dir;
  Play(dir.path());
  const std::string lastGood = ReadBytes(dir.path() / "save.db.last-good");
  auto store = SqliteStore::Open(dir.path());
  ASSERT_NE(store, nullptr);
  LogCapture log;
  Log::SetConsoleEnabled(false);
  {
    DiskFull full(0);
    store->SetInt("Coins", 130);
    {
      KeyValueStore::Group level(*store);
      store->SetInt("Level", 5);
      store->SetInt("Coins", 150);
    }
    store->SetString("SavedCharacters", "Normal,Thor,Homer");
  }
  EXPECT_EQ(store->unsaved(), (std::set<std::string>{"Coins", "Level", "SavedCharacters"}));
  EXPECT_EQ(store->GetInt("Coins"), 150);
  ASSERT_EQ(log.lines().size(), 1u) << "one line for the spell, not one per write" << AllLines(log);
  EXPECT_TRUE(log.Contains("could not write")) << AllLines(log);
  EXPECT_EQ(ReadBytes(dir.path() / "save.db.last-good"), lastGood) << "the last good copy is not replaced";
  {
    // What the file holds now, as a crash would leave it: the progress of before the spell.
    auto reader = SqliteStore::Open(dir.path(), SqliteStore::Mode::ReadOnly);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->Entries(), kPlayed);
  }
  store->SetInt("Haptics", 1);
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(store->unsaved().empty());
  store.reset();
  auto reopened = SqliteStore::Open(dir.path());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("Coins"), 150);
  EXPECT_EQ(reopened->GetInt("Level"), 5);
  EXPECT_EQ(reopened->GetString("SavedCharacters"), "Normal,Thor,Homer");
  EXPECT_EQ(reopened->GetInt("Haptics"), 1);
}

// The last good copy follows every group of writes and is a sound save of its own.
TEST(SaveFaultsTest, TheLastGoodCopyIsTheSaveAsOfItsLastGroup) {
  TempDir dir;
  Play(dir.path());
  {
    auto store = SqliteStore::Open(dir.path());
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 300);  // not a group: the copy stays at the level completion
  }
  TempDir copy;
  fs::copy_file(dir.path() / "save.db.last-good", copy.path() / "save.db");
  auto read = SqliteStore::Open(copy.path(), SqliteStore::Mode::ReadOnly);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Entries(), kPlayed);
}

// One game per data folder: while one holds the folder a second is refused, and learns who holds it.
TEST(DataFolderLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  TempDir dir;
  const fs::path folder = dir.path() / "data";
  {
    DataFolderLock first(folder);
    ASSERT_EQ(first.status(), DataFolderLock::Status::Held) << first.reason();
    const auto before = Snapshot(folder);
    DataFolderLock second(folder);
    EXPECT_EQ(second.status(), DataFolderLock::Status::InUse);
    EXPECT_EQ(second.holder(), static_cast<long>(getpid()));
    EXPECT_EQ(Snapshot(folder), before) << "the refused one writes nothing";
  }
  DataFolderLock after(folder);
  EXPECT_EQ(after.status(), DataFolderLock::Status::Held);
}

}  // namespace
}  // namespace engine
