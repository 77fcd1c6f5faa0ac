/*
 * Checks that a key-value save kept in an SQLite file survives reopening, groups its writes, and
 * copes with damaged files, bad rows and places it cannot write to. The store tests work in
 * temporary folders: they write through SqliteStore, let it go out of scope to close it, then
 * inspect or alter save.db with raw SQLite calls or plain bytes and open it again. Closing first
 * matters where bytes are replaced or compared, because an open store keeps recent writes in the
 * write-ahead log. Where Open is expected to log, the console is muted around it and switched back
 * on before an ASSERT can leave the function. The last test stands apart and checks how the
 * default data folder follows environment variables.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/SqliteStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Runs SQL on a file directly, as another tool (or a damaged disk) might have left it.
void ExecRaw(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // The message is copied before SQLite's buffer is freed, and the result is asserted only after
  // the close, so a failing statement leaves no connection open. sqlite3_free accepts the null
  // pointer left by a successful run.
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Lists the saves that were moved aside, found by name prefix (rfind at position 0 is a "starts
// with" test). The -wal and -shm companions of such a file are left out, so one moved save counts
// as one entry.
std::vector<fs::path> DamagedFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("save.db.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos) {
      found.push_back(e.path());
    }
  }
  return found;
}

// Every value must come back with its exact bytes and type from a second store, so nothing can be
// answered from the first one's memory. The keys with quotes and SQL in them would break or alter
// the table if they were pasted into a statement instead of bound.
TEST(SqliteStoreTest, ValuesSurviveReopenVerbatim) {
  TempDir dir;
  const std::string sqlKey = "a'; DROP TABLE kv;--";
  const std::string sqlValue = "x\"); DELETE FROM kv; --";
  // The length is given because the text holds a zero byte: 3 + 1 + 6 + 1 + 2 = 13 bytes, the last
  // two being one UTF-8 letter. Without it the string would end at "nul".
  const std::string binary("nul\0inside \xc3\xa9", 13);
  {
    // Neither folder exists yet, so Open has to create the whole path.
    auto store = SqliteStore::Open(dir.path() / "nested" / "folder");
    ASSERT_NE(store, nullptr);
    store->SetInt("Min", std::numeric_limits<int32_t>::min());
    store->SetInt("Max", std::numeric_limits<int32_t>::max());
    store->SetString("Empty", "");
    store->SetString(sqlKey, sqlValue);
    store->SetString(binary, binary);
    store->SetInt("Gone", 1);
    store->Delete("Gone");
    // The same key changes from text to integer; the reopened store must show only the later type
    // and value.
    store->SetString("Retyped", "text");
    store->SetInt("Retyped", 9);
  }
  auto store = SqliteStore::Open(dir.path() / "nested" / "folder");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Min"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(store->GetInt("Max"), std::numeric_limits<int32_t>::max());
  EXPECT_TRUE(store->Has("Empty"));
  // Compared as a StoreValue, so an empty text must still be text and not a missing entry.
  EXPECT_EQ(store->Get("Empty"), StoreValue{std::string()});
  EXPECT_EQ(store->GetString(sqlKey), sqlValue);
  EXPECT_EQ(store->GetString(binary), binary);
  EXPECT_FALSE(store->Has("Gone"));
  EXPECT_EQ(store->Get("Retyped"), StoreValue{int32_t{9}});
  // Six remain: Min, Max, Empty, the SQL key, the binary key and Retyped, which counts once. Gone
  // was deleted.
  EXPECT_EQ(store->Size(), 6u);
}

// The integer under `key` as another connection reads the file now; -1 when the key is not there.
int ReadIntRaw(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  int value = -1;
  // Opened read-only so that looking at the file cannot create or change it. A failed open or
  // prepare also ends in -1, so callers should expect -1 only where a missing row is the point.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT ivalue FROM kv WHERE key = ?1", -1, &stmt, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(stmt) == SQLITE_ROW) value = sqlite3_column_int(stmt, 0);
    }
    // The statement has to be finalized before the close, since sqlite3_close refuses to close a
    // connection that still has one. Finalizing null does nothing, which covers a failed prepare.
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return value;
}

TEST(SqliteStoreTest, AGroupOfWritesReachesTheFileWhenTheOutermostGroupEnds) {
  TempDir dir;
  auto store = SqliteStore::Open(dir.path());
  ASSERT_NE(store, nullptr);
  const fs::path file = dir.path() / "save.db";
  // Written outside any group, so it is in the file at once and gives the raw reads below an old
  // value to find.
  store->SetInt("Level", 1);
  std::vector<std::string> heard;
  // Set after the first write, so the list holds only the keys written from here on.
  store->SetWriteListener([&](const std::string& key, const StoreValue&) { heard.push_back(key); });
  {
    KeyValueStore::Group outer(*store);
    store->SetInt("Level", 2);
    {
      // The end of this inner group must not save anything by itself; only the end of the outer
      // one does.
      KeyValueStore::Group inner(*store);
      store->SetInt("Coins", 40);
    }
    // The game sees its writes at once; the file has none of them while the group lasts.
    EXPECT_EQ(store->GetInt("Level"), 2);
    EXPECT_EQ(store->GetInt("Coins"), 40);
    // The listener hears each write when it is made, in order, and does not wait for the group to
    // end.
    EXPECT_EQ(heard, (std::vector<std::string>{"Level", "Coins"}));
    // The second connection still sees the state before the group: Level is the old 1, and Coins
    // has no row, hence -1.
    EXPECT_EQ(ReadIntRaw(file, "Level"), 1);
    EXPECT_EQ(ReadIntRaw(file, "Coins"), -1);
  }
  EXPECT_EQ(ReadIntRaw(file, "Level"), 2);
  EXPECT_EQ(ReadIntRaw(file, "Coins"), 40);
  // Writes after the group are saved one by one again.
  store->SetInt("Coins", 41);
  EXPECT_EQ(ReadIntRaw(file, "Coins"), 41);
}

TEST(SqliteStoreTest, FileIsWalWithOneKvTable) {
  TempDir dir;
  {
    auto store = SqliteStore::Open(dir.path());
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 3);
    // While open, the write sits in the write-ahead log.
    EXPECT_TRUE(fs::exists(dir.path() / "save.db-wal"));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / "save.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, ivalue FROM kv", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "Coins");
  // Kind 0 marks an integer, held in ivalue.
  EXPECT_EQ(sqlite3_column_int(stmt, 1), 0);
  EXPECT_EQ(sqlite3_column_int(stmt, 2), 3);
  EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE);
  sqlite3_finalize(stmt);
  // WAL mode is recorded in the database file itself, so this new connection reports what the
  // store chose.
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

// Each way a save file can be unusable; the game must start empty and keep the old file.
struct DamageCase {
  // Used as the suffix of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // Called with the store closed, on a valid save that holds Coins = 99.
  std::function<void(const fs::path& file)> damage;
  const char* reason;  // a fragment of the logged reason
};

class DamagedStoreTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideAndAnEmptyStoreStarts) {
  TempDir dir;
  const fs::path file = dir.path() / "save.db";
  {
    auto store = SqliteStore::Open(dir.path());
    ASSERT_NE(store, nullptr);
    store->SetInt("Coins", 99);
  }
  GetParam().damage(file);
  // Taken after the damage, to prove later that the moved file is byte for byte what Open found.
  const std::string damagedBytes = ReadBytes(file);

  LogCapture log;
  Log::SetConsoleEnabled(false);
  auto store = SqliteStore::Open(dir.path());
  Log::SetConsoleEnabled(true);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Size(), 0u);

  // Exactly one line: the move is reported once, with its reason and the new file name together.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_TRUE(log.Contains("damaged")) << log.lines()[0].text;
  EXPECT_TRUE(log.Contains(GetParam().reason)) << log.lines()[0].text;
  EXPECT_TRUE(log.Contains("save.db.damaged-")) << log.lines()[0].text;

  const auto moved = DamagedFiles(dir.path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(ReadBytes(moved[0]), damagedBytes);
  // Name carries the UTC time: save.db.damaged-YYYYMMDDTHHMMSSZ.
  const std::string stamp = moved[0].filename().string().substr(std::string("save.db.damaged-").size());
  // Eight date digits, T, six time digits and Z make 16 characters, which puts T at index 8 and Z
  // at index 15.
  ASSERT_EQ(stamp.size(), 16u);
  EXPECT_EQ(stamp[8], 'T');
  EXPECT_EQ(stamp[15], 'Z');

  // The fresh store works and persists.
  store->SetInt("Coins", 1);
  store.reset();
  auto reopened = SqliteStore::Open(dir.path());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("Coins"), 1);
  // Still one, so opening the fresh store again did not move it aside as well.
  EXPECT_EQ(DamagedFiles(dir.path()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(DamageCase{"Garbage",
                                 [](const fs::path& file) {
                                   // A leftover log could supply valid pages in place of the
                                   // garbage, so both companions go first. Removing a file that is
                                   // not there is no error.
                                   fs::remove(file.string() + "-wal");
                                   fs::remove(file.string() + "-shm");
                                   WriteBytes(file, std::string(4096, 'G') + "this is not a database");
                                 },
                                 "not a database"},
                      DamageCase{"ForeignTables",
                                 [](const fs::path& file) {
                                   // The file stays a valid database here; only its tables are
                                   // wrong, so the store has to check the schema and not just
                                   // whether SQLite can open it.
                                   ExecRaw(file,
                                           "DROP TABLE kv; CREATE TABLE scores(name TEXT, points INTEGER);");
                                 },
                                 "unexpected tables"},
                      DamageCase{"WrongColumns",
                                 [](const fs::path& file) {
                                   ExecRaw(file, "DROP TABLE kv; CREATE TABLE kv(k TEXT, v BLOB);");
                                 },
                                 "unexpected columns"}),
    [](const auto& pInfo) { return std::string(pInfo.param.name); });

// Rows no writer of ours makes: each costs only itself, and the file (with the row) stays where it is.
TEST(SqliteStoreTest, AnUnreadableRowIsSkippedAndTheRestOfTheSaveKept) {
  struct Case {
    const char* row;  // VALUES of one kv row, keyed 'Bad'
    const char* why;  // a fragment of its log line
  };
  // The columns are key, kind, integer and text, where kind 0 needs an integer and kind 1 a text.
  // The value 4294967296 is 2^32: cut down to 32 bits it would turn into a believable 0, so it
  // must be refused and not truncated.
  const Case cases[] = {
      {"'Bad', 7, NULL, NULL", "unknown kind 7"},
      {"'Bad', 0, 3.5, NULL", "real number where an integer belongs"},
      {"'Bad', 0, 'many', NULL", "text where an integer belongs"},
      {"'Bad', 0, 4294967296, NULL", "outside the 32-bit range"},
      {"'Bad', 0, NULL, 'x'", "holds no integer"},
      {"'Bad', 1, NULL, NULL", "holds no text"},
      {"'Bad', 'int', 5, NULL", "has no kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    TempDir dir;
    const fs::path file = dir.path() / "save.db";
    {
      auto store = SqliteStore::Open(dir.path());
      ASSERT_NE(store, nullptr);
      store->SetInt("Coins", 99);
      store->SetString("SavedCharacters", "Normal,Thor");
    }
    ExecRaw(file, std::string("INSERT INTO kv VALUES(") + c.row + ");");
    const std::string bytes = ReadBytes(file);

    LogCapture log;
    Log::SetConsoleEnabled(false);
    auto store = SqliteStore::Open(dir.path());
    Log::SetConsoleEnabled(true);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Entries(), (std::vector<StoreEntry>{{"Coins", int32_t{99}},
                                                         {"SavedCharacters", std::string("Normal,Thor")}}));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(log.Contains("entry 'Bad'") && log.Contains(c.why) && log.Contains("skipped"))
        << log.lines()[0].text;
    EXPECT_TRUE(DamagedFiles(dir.path()).empty()) << "a sound file is not moved aside for one bad row";
    // Skipping the row is done in memory only; opening leaves the main file's bytes as they were.
    EXPECT_EQ(ReadBytes(file), bytes);

    // The game's next write of that key replaces the row for good.
    store->SetInt("Bad", 4);
    store.reset();
    LogCapture again;
    auto reopened = SqliteStore::Open(dir.path());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->Get("Bad"), StoreValue{int32_t{4}});
    // No complaint on this open shows that the bad row was replaced, not joined by a second one.
    EXPECT_TRUE(again.lines().empty());
  }
}

// Everything in a folder, as a listing of names with their bytes (to see that nothing was touched).
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  // The map sorts by name, so two snapshots compare equal whatever order the directory is listed
  // in. A file added, removed or changed makes them differ.
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out[e.path().filename().string()] = ReadBytes(e.path());
  return out;
}

// A save that cannot be written is still read; writes stay in memory and nothing in the folder changes.
void ExpectReadOnlyStore(const fs::path& dir, SqliteStore::Mode mode) {
  // Expects a folder filled by WriteProgress, whose 120 and 4 are checked below.
  const auto before = Snapshot(dir);
  LogCapture log;
  Log::SetConsoleEnabled(false);
  auto store = SqliteStore::Open(dir, mode);
  Log::SetConsoleEnabled(true);
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->readOnly());
  EXPECT_EQ(store->GetInt("Coins"), 120);
  EXPECT_EQ(store->GetInt("Level"), 4);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_TRUE(log.Contains("will not be kept")) << log.lines()[0].text;

  log.Clear();
  store->SetInt("Coins", 150);
  store->SetString("AppVersion", "9.9.9");
  EXPECT_EQ(store->GetInt("Coins"), 150) << "this run goes on with what it wrote";
  EXPECT_TRUE(log.lines().empty()) << "one line at open says it all";
  // Closed before the second snapshot, so that anything written or cleaned up on closing would
  // show too.
  store.reset();
  EXPECT_EQ(Snapshot(dir), before);
}

void WriteProgress(const fs::path& dir) {
  auto store = SqliteStore::Open(dir);
  ASSERT_NE(store, nullptr);
  store->SetInt("Coins", 120);
  store->SetInt("Level", 4);
}

TEST(SqliteStoreTest, AFolderThatCannotBeWrittenStillGivesTheSavedProgress) {
  TempDir dir;
  WriteProgress(dir.path());
  // Read and enter, but no write: files can be opened and listed, but none can be created,
  // including the companions SQLite keeps beside a WAL database.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  // Permissions do not bind every process, so a real attempt to create a file decides whether the
  // test can mean anything.
  const bool stillWritable = std::ofstream(dir.path() / "probe").good();
  if (stillWritable) {
    fs::remove(dir.path() / "probe");
    fs::permissions(dir.path(), fs::perms::owner_all);
    GTEST_SKIP()
        << "this process writes past folder permissions (root); ReadOnlyModeTouchesNothing covers the read";
  }
  ExpectReadOnlyStore(dir.path(), SqliteStore::Mode::Auto);
  // Write permission is needed again for the next step and for TempDir to delete the contents.
  fs::permissions(dir.path(), fs::perms::owner_all);

  // A save file that alone is read-only is read the same way, in a folder that could be written.
  fs::permissions(dir.path() / "save.db", fs::perms::owner_read);
  ExpectReadOnlyStore(dir.path(), SqliteStore::Mode::Auto);
  fs::permissions(dir.path() / "save.db", fs::perms::owner_read | fs::perms::owner_write);
}

TEST(SqliteStoreTest, ReadOnlyModeTouchesNothing) {
  TempDir dir;
  WriteProgress(dir.path());
  ExpectReadOnlyStore(dir.path(), SqliteStore::Mode::ReadOnly);
  auto writer = SqliteStore::Open(dir.path());
  ASSERT_NE(writer, nullptr);
  // 120 and not 150: the write made in read-only mode never reached the file.
  EXPECT_EQ(writer->GetInt("Coins"), 120) << "the file holds the progress of before";

  // While a writer (or a crashed run) holds changes in the write-ahead log, they are read too.
  writer->SetInt("Coins", 130);
  Log::SetConsoleEnabled(false);
  // The writer stays open on purpose, so that 130 is still in the log when the reader opens.
  auto reader = SqliteStore::Open(dir.path(), SqliteStore::Mode::ReadOnly);
  Log::SetConsoleEnabled(true);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->GetInt("Coins"), 130);

  // No save at all where nothing may be created: no store, and the game goes on in memory.
  TempDir empty;
  LogCapture log;
  Log::SetConsoleEnabled(false);
  EXPECT_EQ(SqliteStore::Open(empty.path(), SqliteStore::Mode::ReadOnly), nullptr);
  Log::SetConsoleEnabled(true);
  EXPECT_TRUE(log.Contains("cannot be written")) << (log.lines().empty() ? "" : log.lines()[0].text);
  EXPECT_TRUE(fs::is_empty(empty.path()));
}

TEST(SqliteStoreTest, UnusableFolderGivesNoStoreAndTheGameFallsBackToMemory) {
  TempDir dir;
  // A plain file stands where the folder should be, so the folder cannot be created.
  const fs::path notAFolder = dir.path() / "file";
  WriteBytes(notAFolder, "x");
  LogCapture log;
  Log::SetConsoleEnabled(false);
  EXPECT_EQ(SqliteStore::Open(notAFolder), nullptr);
  // Checked before OpenSaveStore runs, so the line must come from Open itself.
  EXPECT_TRUE(log.Contains("cannot create the data folder"));
  auto fallback = OpenSaveStore(notAFolder);
  Log::SetConsoleEnabled(true);
  ASSERT_NE(fallback, nullptr);
  fallback->SetInt("Coins", 4);
  EXPECT_EQ(fallback->GetInt("Coins"), 4);
  EXPECT_TRUE(log.Contains("will not be kept"));
  EXPECT_EQ(ReadBytes(notAFolder), "x");
}

TEST(DataDirTest, FollowsXdgThenHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copied now because setenv may invalidate what getenv returned. Afterwards the old pointers
  // serve only as a null test, which tells a variable that was unset from one that was empty.
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(DefaultDataDir(), fs::path("/data/xdg/rumpus"));
  // A relative path counts as not set, so the result falls back to .local/share under HOME, the
  // same as with the variable removed.
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(DefaultDataDir(), fs::path("/home/player/.local/share/rumpus"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DefaultDataDir(), fs::path("/home/player/.local/share/rumpus"));

  // The environment belongs to the whole process, so it is put back for later tests. The checks
  // above are EXPECTs, so a failing one still gets here.
  oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace engine
