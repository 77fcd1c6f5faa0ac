#pragma once
#include <filesystem>
#include <memory>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The key/value store kept in one SQLite file, `save.db`, in the data folder.
///
/// File format: WAL journal, synchronous=FULL, one table
/// `kv(key TEXT PRIMARY KEY, kind INTEGER, ivalue INTEGER, svalue TEXT)` where kind 0 is an integer held in
/// `ivalue` and kind 1 a string held in `svalue`. Every write is its own transaction and is on disk before
/// the call returns, except inside a Group, whose writes are one transaction committed when it ends. Keys and values reach SQL only as bound parameters. The whole table is read into
/// memory at open, so reads never touch the file.
class SqliteStore final : public KeyValueStore {
 public:
  static constexpr const char* kFileName = "save.db";

  /// Opens `dir`/save.db, creating the folder and the file when missing. A file that cannot be opened or
  /// is damaged (not a database, failed integrity check, a table layout that is not ours, an entry of an
  /// unknown kind) is renamed to `save.db.damaged-<UTC YYYYMMDDTHHMMSSZ>` together with its -wal and -shm
  /// files, one error line is logged, and an empty store is started in its place: nothing is overwritten.
  /// Returns nullptr, after logging the reason, only when no usable file can be had at all (folder not
  /// writable, the file locked by another process, a damaged file that cannot be moved).
  /// Cost: reads the whole file once and runs an integrity check.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& dir);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  /// Full path of the open file.
  const std::filesystem::path& path() const { return path_; }

 protected:
  bool Persist(const std::string& key, const StoreValue& value) override;
  void BeginGroup() override;
  void EndGroup() override;

 private:
  SqliteStore(std::filesystem::path path, sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* remove);

  std::filesystem::path path_;
  sqlite3* db_;
  sqlite3_stmt* upsert_;
  sqlite3_stmt* delete_;
  bool inTransaction_ = false;
};

/// The game's store: SqliteStore::Open(dir), or, when that yields nothing, a MemoryStore with a warning that
/// this run's progress will not be kept. Never null.
std::unique_ptr<KeyValueStore> OpenSaveStore(const std::filesystem::path& dir);

}  // namespace engine
