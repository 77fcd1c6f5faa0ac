#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <random>
#include <system_error>
#include <utility>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SaveFiles.h"
#include "engine/storage/SaveSalvage.h"
#include "engine/storage/SqliteOpen.h"

namespace engine {

namespace fs = std::filesystem;

using namespace sqlite_store;

namespace {

// Writes between two checkpoints (the log is merged into the file and starts again with the file id).
constexpr int kCheckpointWrites = 200;

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& dir, Mode mode, int busyTimeoutMs) {
  std::error_code ec;
  if (mode == Mode::Auto) fs::create_directories(dir, ec);
  if (ec) {
    Log::Error("Save store: cannot create the data folder " + dir.string() + ": " + ec.message());
    return nullptr;
  }
  const fs::path file = dir / kFileName;
  // Why this run cannot write the save ("" while it can).
  std::string readOnlyWhy = mode == Mode::ReadOnly || !Writable(dir, file) ? "cannot be written" : "";
  OpenResult r;
  int readOnlyWaitMs = busyTimeoutMs;  // nothing is waited for twice
  bool tooLarge = false;               // a file that is not read at all
  bool missing = false;                // no file, but a last good copy
  if (readOnlyWhy.empty()) {
    std::string error;
    if (!SetAsideOversizedLog(file)) {
      readOnlyWhy = "cannot be written (its write-ahead log is larger than any save's and cannot be moved)";
    } else if (const uintmax_t bytes = FileBytes(file); bytes > kMaxFileBytes) {
      DropStagedCopies(file);
      r.failure = Failure::Damaged;
      r.reason = "larger than any save: " + std::to_string(bytes) + " bytes";
      tooLarge = true;
    } else if (!fs::exists(file, ec) && fs::is_regular_file(file.string() + kLastGoodSuffix, ec)) {
      // The save went (a start killed while it replaced a damaged one, a file removed by hand) but its
      // copy is there: the copy is read back rather than the progress lost.
      DropStagedCopies(file);
      r.failure = Failure::Damaged;
      r.reason = "it is missing";
      missing = true;
    } else if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
      DropStagedCopies(file);  // what an earlier start may have left: the thing itself is kept aside
      r.failure = Failure::Damaged;
      r.reason = "it is not a file";
    } else if (!StageRawCopy(file, &error)) {
      readOnlyWhy = "cannot be written (no copy of it can be made before it is opened: " + error + ")";
    } else {
      // Companions the attempt creates are removed again when it fails: a run that cannot write leaves
      // the folder as it was.
      std::vector<fs::path> created;
      for (const char* suffix : {"-wal", "-shm"}) {
        if (!fs::exists(file.string() + suffix, ec)) created.emplace_back(file.string() + suffix);
      }
      r = TryOpen(file, How::ReadWrite, busyTimeoutMs, RawFileId(file));
      if (r.failure == Failure::ForeignLog) {
        const std::string keptAs = SetAsideForeignLog(file);
        if (keptAs.empty()) {
          readOnlyWhy =
              "cannot be written (its write-ahead log belongs to another save and cannot be removed)";
        } else {
          Log::Error("Save store " + file.string() +
                     ": the write-ahead log beside it belongs to another save; it is "
                     "set aside as " +
                     keptAs + " and the save is read without it");
          r = TryOpen(file, How::ReadWrite, busyTimeoutMs, 0);
        }
      }
      if (r.failure == Failure::ReadOnly || r.failure == Failure::Unavailable) {
        readOnlyWhy = "cannot be written now (" + r.reason + ")";
        readOnlyWaitMs = 0;
        for (const fs::path& p : created) fs::remove(p, ec);
      }
    }
    if (!readOnlyWhy.empty()) DropStagedCopies(file);
  }

  if (!readOnlyWhy.empty()) {
    // Read what can be read; nothing in the folder changes.
    const std::string head = "Save store " + file.string() + " " + readOnlyWhy;
    std::string note;
    Values values;
    if (fs::exists(file, ec)) {
      r = OpenReadOnly(file, readOnlyWaitMs, &note);
      if (r.failure == Failure::None) {
        values = std::move(r.values);
      } else {
        // A damaged or unreadable save that cannot be replaced: what can be read of it, else its last good
        // copy.
        Salvage s = SalvageRows(file, ReadLastGood(file));
        if (s.values.empty()) {
          Log::Error(head + ", and it cannot be read (" + r.reason + "); it is left untouched");
          return nullptr;
        }
        note = " (it cannot be read whole: " + r.reason + "; " + Account(s) + ")";
        values = std::move(s.values);
      }
      CloseAll(r);
    } else if (auto lastGood = ReadLastGood(file)) {
      note = " (the save is missing: its last good copy is read)";
      values = std::move(*lastGood);
    } else {
      Log::Error("Save store " + file.string() + " cannot be started: the data folder cannot be written");
      return nullptr;
    }
    Log::Warning(head + ": the saved progress is read, but this run's progress will not be kept" + note);
    std::unique_ptr<SqliteStore> store(new SqliteStore(file, nullptr, nullptr, nullptr, 0));
    store->Load(std::move(values));
    return store;
  }

  if (r.failure == Failure::Damaged) {
    const bool reshape = r.reshape;
    Salvage s = tooLarge || missing ? SalvageRows(fs::path(), ReadLastGood(file))
                                    : SalvageRows(file, ReadLastGood(file));
    std::string moveError;
    const std::string movedTo = missing ? "nothing" : MoveAside(file, &moveError);
    OpenResult fresh;
    if (!movedTo.empty()) fresh = TryOpen(file, How::ReadWrite, busyTimeoutMs, 0);
    if (movedTo.empty() || fresh.failure != Failure::None) {
      const std::string where = movedTo.empty() ? "it is left untouched" : "it is kept as " + movedTo;
      Log::Error("Save store " + file.string() + " is damaged (" + r.reason + ") and cannot be replaced (" +
                 (movedTo.empty() ? moveError : fresh.reason) + "); " + where + ", " + Account(s) +
                 ", and this run's progress will not be kept");
      CloseAll(fresh);
      DropStagedCopies(file);
      std::unique_ptr<SqliteStore> store(new SqliteStore(file, nullptr, nullptr, nullptr, 0));
      store->Load(std::move(s.values));
      return store;
    }
    if (missing) {
      Log::Error("Save store " + file.string() +
                 " is missing: its last good copy is read back into a new save; " + Account(s));
    } else {
      Log::Error("Save store " + file.string() +
                 (reshape ? " has a table kv of the wrong shape (" : " is damaged (") + r.reason +
                 (reshape ? "): rebuilt" : "): salvaged") +
                 " into a new save, the file as it was is kept as " + movedTo + "; " + Account(s));
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(file, fresh.db, fresh.upsert, fresh.remove, 0));
    store->Accept();
    {
      Group group(*store);
      for (const auto& [key, value] : s.values) store->Persist(key, value);
    }
    store->Load(std::move(s.values));
    return store;
  }

  DropStagedCopies(file);
  std::unique_ptr<SqliteStore> store(new SqliteStore(file, r.db, r.upsert, r.remove, r.fileId));
  store->Accept();
  store->Load(std::move(r.values));
  return store;
}

SqliteStore::SqliteStore(fs::path path, sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* remove,
                         int32_t fileId)
    : path_(std::move(path)), db_(db), upsert_(upsert), delete_(remove), fileId_(fileId) {}

SqliteStore::~SqliteStore() {
  if (!unsaved_.empty() && !readOnly()) {
    // One last try for what a full disk kept back.
    std::string last = *unsaved_.begin();
    const StoreValue value = Get(last);
    CatchUp(last, value);
    if (!unsaved_.empty()) {
      Log::Error("Save store " + path_.string() + ": " + QuoteKeys({unsaved_.begin(), unsaved_.end()}) +
                 " could not be saved; the file keeps the values of before");
    }
  }
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  if (db_) sqlite3_close_v2(db_);
}

void SqliteStore::Accept() {
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  // Checkpoints happen where the log is also stamped with the file id (Checkpoint), never on their own.
  sqlite3_exec(db_, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
  if (fileId_ == 0) {
    std::random_device device;
    std::uniform_int_distribution<int32_t> pick(1, std::numeric_limits<int32_t>::max());
    fileId_ = pick(device);
  }
  StampFileId();
}

void SqliteStore::StampFileId() {
  // Rewriting the id puts the header page into the log even when the id is unchanged.
  const std::string sql = "PRAGMA user_version=" + std::to_string(fileId_);
  sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

int SqliteStore::Step(const std::string& key, const StoreValue& value) {
  sqlite3_stmt* stmt = std::holds_alternative<std::monostate>(value) ? delete_ : upsert_;
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (const auto* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(stmt, 2, kKindInt);
    sqlite3_bind_int(stmt, 3, *i);
    sqlite3_bind_null(stmt, 4);
  } else if (const auto* s = std::get_if<std::string>(&value)) {
    sqlite3_bind_int(stmt, 2, kKindString);
    sqlite3_bind_null(stmt, 3);
    sqlite3_bind_text(stmt, 4, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
  }
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  return rc;
}

void SqliteStore::NoteFailure(const std::string& what) {
  if (!failing_) {
    Log::Error("Save store: " + what + " " + path_.string() + ": " + sqlite3_errmsg(db_) +
               " (kept for this run, and written with the next write that succeeds)");
  }
  failing_ = true;
}

bool SqliteStore::CatchUp(const std::string& key, const StoreValue& value) {
  // One transaction: the file gets every value kept back together with this one, or none of them.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  bool ok = true;
  for (const std::string& k : unsaved_) {
    if (k != key && Step(k, Get(k)) != SQLITE_DONE) ok = false;
  }
  if (ok && Step(key, value) != SQLITE_DONE) ok = false;
  if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    Log::Info("Save store: " + std::to_string(unsaved_.size()) + " kept-back entries written to " +
              path_.string());
    unsaved_.clear();
    failing_ = false;
    return true;
  }
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool SqliteStore::Persist(const std::string& key, const StoreValue& value) {
  // Opened read-only: the open said once that this run's progress stays in memory.
  if (readOnly()) return false;
  if (inTransaction_) {
    groupKeys_.push_back(key);
    // Once a statement failed the transaction may be gone: later writes must not commit on their own.
    if (groupFailed_) return false;
    if (Step(key, value) != SQLITE_DONE) {
      if (!groupFailed_) NoteFailure("could not write a group of values to");
      groupFailed_ = true;
      return false;
    }
    return true;
  }
  // Outside a group each statement commits on its own; with WAL and synchronous=FULL the commit syncs
  // the log before sqlite3_step returns.
  const bool ok = unsaved_.empty() ? Step(key, value) == SQLITE_DONE : CatchUp(key, value);
  if (!ok) {
    NoteFailure("could not write key '" + key + "' to");
    unsaved_.insert(key);
    return false;
  }
  unsaved_.erase(key);
  if (++writesSinceCheckpoint_ >= kCheckpointWrites) Checkpoint();
  return true;
}

void SqliteStore::BeginGroup() {
  if (readOnly()) return;
  groupKeys_.clear();
  groupFailed_ = false;
  // IMMEDIATE takes the write lock now, so no statement of the group can fail for want of it. The values a
  // full disk kept back go with the group.
  inTransaction_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!inTransaction_) {
    NoteFailure("cannot start a group of writes in");
    return;
  }
  for (const std::string& k : unsaved_) {
    groupKeys_.push_back(k);
    if (Step(k, Get(k)) != SQLITE_DONE) groupFailed_ = true;
  }
}

void SqliteStore::EndGroup() {
  if (readOnly()) return;
  if (!inTransaction_) {
    // Each write of the group went on its own (and was kept back if it failed).
    return;
  }
  inTransaction_ = false;
  bool ok = !groupFailed_ && !sqlite3_get_autocommit(db_) &&
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    if (!failing_) NoteFailure("could not write a group of values to");
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    unsaved_.insert(groupKeys_.begin(), groupKeys_.end());
    groupKeys_.clear();
    return;
  }
  if (!unsaved_.empty()) {
    Log::Info("Save store: " + std::to_string(unsaved_.size()) + " kept-back entries written to " +
              path_.string());
  }
  unsaved_.clear();
  failing_ = false;
  writesSinceCheckpoint_ += static_cast<int>(groupKeys_.size());
  groupKeys_.clear();
  if (writesSinceCheckpoint_ >= kCheckpointWrites) Checkpoint();
  // A level's completion or a payment: the save is at a point worth keeping a copy of.
  Backup();
}

void SqliteStore::Checkpoint() {
  writesSinceCheckpoint_ = 0;
  sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
  StampFileId();
}

void SqliteStore::Backup() {
  const fs::path copy = path_.string() + kLastGoodSuffix;
  const fs::path tmp = copy.string() + ".tmp";
  std::error_code ec;
  fs::remove(tmp, ec);
  sqlite3* dest = nullptr;
  std::string error;
  if (sqlite3_open_v2(tmp.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    error = dest ? sqlite3_errmsg(dest) : "cannot open";
  } else {
    // The copy is made under another name and synced once before it replaces the last one: no journal.
    sqlite3_backup* b = sqlite3_exec(dest, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr,
                                     nullptr, nullptr) == SQLITE_OK
                            ? sqlite3_backup_init(dest, "main", db_, "main")
                            : nullptr;
    if (b) sqlite3_backup_step(b, -1);
    if (!b || sqlite3_backup_finish(b) != SQLITE_OK) error = sqlite3_errmsg(dest);
  }
  std::vector<std::string> check;
  if (error.empty() &&
      (Query(dest, "PRAGMA quick_check", &check) != SQLITE_OK || check.empty() || check[0] != "ok"))
    error = "the copy does not check out";
  sqlite3_close_v2(dest);
  if (error.empty() && CommitReplacement(tmp, copy, &error)) return;
  fs::remove(tmp, ec);
  if (!backupWarned_) {
    Log::Warning("Save store: the last good copy " + copy.string() + " cannot be brought up to date (" +
                 error + "); the previous one is kept");
  }
  backupWarned_ = true;
}

std::unique_ptr<KeyValueStore> OpenSaveStore(const fs::path& dir) {
  if (auto store = SqliteStore::Open(dir)) return store;
  Log::Warning("Save store unavailable: this run's progress will not be kept");
  return std::make_unique<MemoryStore>();
}

}  // namespace engine
