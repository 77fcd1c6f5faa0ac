#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The key/value store kept in one SQLite file, `save.db`, in the data folder.
///
/// File format: WAL journal, synchronous=FULL, one table
/// `kv(key TEXT PRIMARY KEY, kind INTEGER, ivalue INTEGER, svalue TEXT)` where kind 0 is an integer held in
/// `ivalue` and kind 1 a string held in `svalue`. Every write is its own transaction and is on disk before
/// the call returns, except inside a Group, whose writes are one transaction committed when it ends. Keys
/// and values reach SQL only as bound parameters. The whole table is read into memory at open, so reads
/// never touch the file. The header's user_version holds a random id of the file, written again at the
/// start of every write-ahead log, so that a log left beside the file by another save can be told apart.
///
/// Files beside the save: `save.db.last-good`, a copy made with SQLite's online backup after every group
/// of writes (a level's completion, a shop payment) and checked before it replaces the previous one;
/// `save.db.opening*`, the raw bytes of the save and its companions, copied before any connection that
/// could merge a log into the file touches them (removed once the save is accepted).
class SqliteStore final : public KeyValueStore {
 public:
  static constexpr const char* kFileName = "save.db";
  /// Name of the last good copy beside the save.
  static constexpr const char* kLastGoodSuffix = ".last-good";
  /// How long an open waits for a lock another program holds on the file.
  static constexpr int kBusyTimeoutMs = 3000;
  /// No save (nor its log) grows near this: a larger file is kept aside unread, as damaged.
  static constexpr uintmax_t kMaxFileBytes = 64u << 20;

  /// Auto: read and write when the folder and the file can be written, else read only. ReadOnly: never
  /// write, create or move anything (a copy of a save looked at, or a folder known to be read-only).
  enum class Mode { Auto, ReadOnly };

  /// Opens `dir`/save.db, creating the folder and the file when missing.
  ///
  /// A row that is not an entry of ours (an unknown kind, a real or text where an integer belongs, an
  /// integer outside 32 bits, a missing value) is skipped with one error line; the rest is read and the
  /// file is kept.
  ///
  /// A file that is damaged as a whole (not a database, a failed integrity check, a table layout that is
  /// not ours, or not a file at all) is salvaged: every row that can still be read (from the table and from
  /// its key index) goes into a new save, completed from the last good copy, and the raw files as they
  /// were are kept as `save.db.damaged-<UTC YYYYMMDDTHHMMSSZ>` (with their -wal and -shm). A table `kv`
  /// with our columns but the wrong shape (no primary key) is rebuilt the same way from the rows it holds.
  /// One error line names the file kept aside and every key that could not be read back.
  ///
  /// A write-ahead log that belongs to another save (its file id differs) is set aside as
  /// `save.db-wal.foreign-<UTC time>` and the save is read without it, with one error line.
  ///
  /// When the folder or the file cannot be written, the disk is full, or another program holds the file
  /// locked past kBusyTimeoutMs, the save is still read (with the write-ahead log an earlier run left,
  /// when it can be shared), one warning says this run's progress will not be kept, and writes stay in
  /// memory (readOnly() is true). Nothing in the folder is then created or changed.
  ///
  /// Returns nullptr, after logging the reason, only when nothing at all can be read (the folder cannot
  /// be created, no save file and no last good copy in a folder that cannot be written). Cost: copies and
  /// reads the whole file once and runs an integrity check.
  static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& dir, Mode mode = Mode::Auto,
                                           int busyTimeoutMs = kBusyTimeoutMs);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  /// Full path of the open file.
  const std::filesystem::path& path() const { return path_; }
  /// True when the file is only read: writes of this run stay in memory.
  bool readOnly() const { return upsert_ == nullptr; }
  /// Keys whose last write has not reached the file yet (a full disk); each later write tries them again.
  const std::set<std::string>& unsaved() const { return unsaved_; }

 protected:
  bool Persist(const std::string& key, const StoreValue& value) override;
  void BeginGroup() override;
  void EndGroup() override;

 private:
  SqliteStore(std::filesystem::path path, sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* remove,
              int32_t fileId);

  // The save accepted: a checkpoint on close is allowed again, the log starts with the file id.
  void Accept();
  // Runs one write through the prepared statements; the SQLite result code.
  int Step(const std::string& key, const StoreValue& value);
  // Writes the keys a full disk kept back, and `key`, in one transaction.
  bool CatchUp(const std::string& key, const StoreValue& value);
  void NoteFailure(const std::string& what);
  // Merges the log into the file, empties it and writes the file id at its start.
  void Checkpoint();
  // Replaces save.db.last-good with a checked copy of the save.
  void Backup();
  void StampFileId();

  std::filesystem::path path_;
  sqlite3* db_;
  sqlite3_stmt* upsert_;
  sqlite3_stmt* delete_;
  int32_t fileId_ = 0;
  bool inTransaction_ = false;
  bool groupFailed_ = false;
  std::vector<std::string> groupKeys_;
  std::set<std::string> unsaved_;
  bool failing_ = false;
  bool backupWarned_ = false;
  int writesSinceCheckpoint_ = 0;
};

/// The game's store: SqliteStore::Open(dir), or, when that yields nothing, a MemoryStore with a warning that
/// this run's progress will not be kept. Never null.
std::unique_ptr<KeyValueStore> OpenSaveStore(const std::filesystem::path& dir);

}  // namespace engine
