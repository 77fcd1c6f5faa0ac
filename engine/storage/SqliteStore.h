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

  /// Auto: read and write when the folder and the file can be written, else read only. ReadOnly: never
  /// write, create or move anything (a copy of a save looked at, or a folder known to be read-only).
  enum class Mode { Auto, ReadOnly };

  /// Opens `dir`/save.db, creating the folder and the file when missing.
  ///
  /// A row that is not an entry of ours (an unknown kind, a real or text where an integer belongs, an
  /// integer outside 32 bits, a missing value) is skipped with one error line; the rest is read and the
  /// file is kept. A file that cannot be opened or is damaged as a whole (not a database, failed integrity
  /// check, a table layout that is not ours) is renamed to `save.db.damaged-<UTC YYYYMMDDTHHMMSSZ>`
  /// together with its -wal and -shm files, one error line is logged, and an empty store is started in its
  /// place: nothing is overwritten.
  ///
  /// When the folder or the file cannot be written, the save is still read (with the write-ahead log an
  /// earlier run left, when it can be shared), one warning says this run's progress will not be kept, and
  /// writes stay in memory (readOnly() is true). Nothing in the folder is then created or changed.
  ///
  /// Returns nullptr, after logging the reason, only when no usable file can be had at all (folder cannot
  /// be created, no save file in a folder that cannot be written, the file locked by another process, a
  /// damaged file that cannot be moved). Cost: reads the whole file once and runs an integrity check.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& dir, Mode mode = Mode::Auto);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  /// Full path of the open file.
  const std::filesystem::path& path() const { return path_; }
  /// True when the file is only read: writes of this run stay in memory.
  bool readOnly() const { return upsert_ == nullptr; }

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
