#include "engine/storage/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <limits>
#include <map>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"

namespace engine {

namespace {

constexpr int kKindInt = 0;
constexpr int kKindString = 1;

constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, svalue TEXT)";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue, svalue = excluded.svalue";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";

// Why an open failed: a damaged file is moved aside and replaced, an unavailable one is left alone, and
// one that cannot be written is read without writing.
enum class Failure { None, Damaged, Unavailable, ReadOnly };

// How a file is opened: for reading and writing; read-only, sharing the write-ahead log of a writer that
// may have left it; or as a file nobody changes, without the log (and without creating any file).
enum class How { ReadWrite, ReadOnly, Immutable };

struct OpenResult {
  How how = How::ReadWrite;
  Failure failure = Failure::None;
  std::string reason;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  std::map<std::string, StoreValue> values;
};

// What a result code says about the file. Only the bytes on disk not being a database of ours is damage;
// a busy or full disk is not, and neither is a file or folder that cannot be written.
Failure Classify(int code, How how) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
      return Failure::Damaged;
    case SQLITE_CANTOPEN:
      // Read-only, this is a missing shared-memory file that cannot be created, not the file itself.
      return how == How::ReadWrite ? Failure::Damaged : Failure::Unavailable;
    case SQLITE_READONLY:
      return how == How::ReadWrite ? Failure::ReadOnly : Failure::Unavailable;
    default:
      return Failure::Unavailable;
  }
}

void CloseAll(OpenResult& r) {
  sqlite3_finalize(r.upsert);
  sqlite3_finalize(r.remove);
  if (r.db) sqlite3_close_v2(r.db);
  r.upsert = r.remove = nullptr;
  r.db = nullptr;
}

// Records a failure from the last call on r.db (or `code` when there is no handle) and closes everything.
OpenResult& Fail(OpenResult& r, int code, const std::string& what) {
  r.failure = Classify(code, r.how);
  r.reason = what + ": " + (r.db ? sqlite3_errmsg(r.db) : sqlite3_errstr(code));
  CloseAll(r);
  return r;
}

OpenResult& Damaged(OpenResult& r, const std::string& reason) {
  r.failure = Failure::Damaged;
  r.reason = reason;
  CloseAll(r);
  return r;
}

// Runs a statement without parameters and collects the first column of every row as text.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (rows) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
      rows->emplace_back(text ? text : "");
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Why a row of kv is not an entry of ours ("" when it is one), with its value stored in `out`.
std::string ReadRow(sqlite3_stmt* stmt, StoreValue& out) {
  if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return "has no kind";
  const int64_t kind = sqlite3_column_int64(stmt, 1);
  if (kind == kKindInt) {
    switch (sqlite3_column_type(stmt, 2)) {
      case SQLITE_INTEGER: {
        const int64_t v = sqlite3_column_int64(stmt, 2);
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
          return "holds " + std::to_string(v) + ", outside the 32-bit range";
        }
        out = static_cast<int32_t>(v);
        return "";
      }
      case SQLITE_FLOAT:
        return "holds a real number where an integer belongs";
      case SQLITE_NULL:
        return "holds no integer";
      default:
        return "holds text where an integer belongs";
    }
  }
  if (kind == kKindString) {
    if (sqlite3_column_type(stmt, 3) == SQLITE_NULL) return "holds no text";
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
    out = std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 3)));
    return "";
  }
  return "has an unknown kind " + std::to_string(kind);
}

// Reads every row into r.values. A row that is not an entry of ours is skipped with one error line: one
// bad entry costs that entry, not the player's whole save. The row stays in the file until the game
// writes that key again.
int LoadRows(sqlite3* db, OpenResult& r, const std::filesystem::path& file) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, svalue FROM kv", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    const std::string key =
        keyText ? std::string(keyText, static_cast<size_t>(sqlite3_column_bytes(stmt, 0))) : "";
    StoreValue value;
    const std::string bad = keyText ? ReadRow(stmt, value) : "has no key";
    if (bad.empty()) {
      r.values[key] = std::move(value);
    } else {
      Log::Error("Save store " + file.string() + ": entry '" + key + "' " + bad +
                 "; that entry is skipped, the rest of the save is kept");
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// `path` as the path part of an SQLite URI: every byte but the unreserved ones and "/" percent-encoded.
std::string UriPath(const std::filesystem::path& path) {
  static constexpr std::string_view kPlain = "/-._~";
  std::string out;
  for (const unsigned char c : path.string()) {
    if (std::isalnum(c) || kPlain.find(static_cast<char>(c)) != std::string_view::npos) {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

OpenResult TryOpen(const std::filesystem::path& file, How how) {
  OpenResult r;
  r.how = how;
  std::string name = file.string();
  int flags = SQLITE_OPEN_NOMUTEX |
              (how == How::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY);
  if (how == How::Immutable) {
    flags |= SQLITE_OPEN_URI;
    name = "file:" + UriPath(file) + "?immutable=1";
  }
  int rc = sqlite3_open_v2(name.c_str(), &r.db, flags, nullptr);
  if (rc != SQLITE_OK) return Fail(r, rc, "cannot open");
  sqlite3_extended_result_codes(r.db, 1);
  // Another copy of the game holding the file briefly must not read as damage.
  sqlite3_busy_timeout(r.db, 2000);

  std::vector<std::string> rows;
  if (how == How::ReadWrite) {
    if ((rc = Query(r.db, "PRAGMA journal_mode=WAL", &rows)) != SQLITE_OK) return Fail(r, rc, "cannot read");
    if (rows.empty() || rows[0] != "wal") return Fail(r, SQLITE_IOERR, "cannot switch to WAL journal");
    if ((rc = Query(r.db, "PRAGMA synchronous=FULL", nullptr)) != SQLITE_OK)
      return Fail(r, rc, "cannot configure");
  }

  rows.clear();
  if ((rc = Query(r.db, "PRAGMA integrity_check", &rows)) != SQLITE_OK)
    return Fail(r, rc, "integrity check failed");
  if (rows.empty() || rows[0] != "ok") {
    return Damaged(r, "integrity check failed: " + (rows.empty() ? std::string("no answer") : rows[0]));
  }

  rows.clear();
  rc = Query(r.db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", &rows);
  if (rc != SQLITE_OK) return Fail(r, rc, "cannot read the table list");
  if (rows.empty()) {
    // A new file; read-only, it simply holds nothing yet.
    if (how == How::ReadWrite &&
        (rc = sqlite3_exec(r.db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
      return Fail(r, rc, "cannot create the table");
    }
  } else {
    if (rows.size() != 1 || rows[0] != "kv")
      return Damaged(r, "unexpected tables (not a save file of this game)");
    std::vector<std::string> columns;
    if ((rc = Query(r.db, "SELECT name FROM pragma_table_info('kv') ORDER BY cid", &columns)) != SQLITE_OK) {
      return Fail(r, rc, "cannot read the table layout");
    }
    if (columns != std::vector<std::string>{"key", "kind", "ivalue", "svalue"}) {
      return Damaged(r, "unexpected columns in table kv");
    }
    if ((rc = LoadRows(r.db, r, file)) != SQLITE_OK) return Fail(r, rc, "cannot read the entries");
  }

  if (how != How::ReadWrite) return r;
  if ((rc = sqlite3_prepare_v3(r.db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &r.upsert, nullptr)) !=
          SQLITE_OK ||
      (rc = sqlite3_prepare_v3(r.db, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &r.remove, nullptr)) !=
          SQLITE_OK) {
    return Fail(r, rc, "cannot prepare statements");
  }
  return r;
}

// Whether this process may write the folder and every file of the store that exists.
bool Writable(const std::filesystem::path& dir, const std::filesystem::path& file) {
  auto may = [](const std::filesystem::path& p, int what) {
    return faccessat(AT_FDCWD, p.c_str(), what, AT_EACCESS) == 0;
  };
  if (!may(dir, W_OK | X_OK)) return false;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const std::filesystem::path p = file.string() + suffix;
    std::error_code ec;
    if (std::filesystem::exists(p, ec) && !may(p, W_OK)) return false;
  }
  return true;
}

// Opens a store that cannot be written: with the write-ahead log a writer left when there is one, else as
// an unchanging file (which creates nothing in the folder). `*missedChanges`: such a log had to be left
// unread.
OpenResult OpenReadOnly(const std::filesystem::path& file, bool* missedChanges) {
  std::error_code ec;
  const auto walBytes = std::filesystem::file_size(file.string() + "-wal", ec);
  const bool walPending = !ec && walBytes > 0;
  OpenResult r = TryOpen(file, walPending ? How::ReadOnly : How::Immutable);
  *missedChanges = false;
  if (walPending && r.failure == Failure::Unavailable) {
    // The log cannot be shared (no shared-memory file, and none can be made): the file alone is read.
    r = TryOpen(file, How::Immutable);
    *missedChanges = r.failure == Failure::None;
  }
  return r;
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

// Moves `file` and its companions aside under a name not yet taken; returns the new main file name or "".
std::string MoveAside(const std::filesystem::path& file, std::string* error) {
  namespace fs = std::filesystem;
  std::string base = file.filename().string() + ".damaged-" + UtcStamp();
  std::string name = base;
  std::error_code ec;
  for (int n = 1;
       fs::exists(file.parent_path() / name, ec) || fs::exists(file.parent_path() / (name + "-wal"), ec);
       ++n) {
    name = base + "-" + std::to_string(n);
  }
  fs::rename(file, file.parent_path() / name, ec);
  if (ec) {
    *error = ec.message();
    return "";
  }
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    fs::path companion = file.string() + suffix;
    if (fs::exists(companion, ec)) fs::rename(companion, file.parent_path() / (name + suffix), ec);
  }
  return name;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& dir, Mode mode) {
  std::error_code ec;
  if (mode == Mode::Auto) std::filesystem::create_directories(dir, ec);
  if (ec) {
    Log::Error("Save store: cannot create the data folder " + dir.string() + ": " + ec.message());
    return nullptr;
  }
  const std::filesystem::path file = dir / kFileName;
  const bool canWrite = mode == Mode::Auto && Writable(dir, file);
  OpenResult r = canWrite ? TryOpen(file, How::ReadWrite) : OpenResult{.failure = Failure::ReadOnly};
  if (r.failure == Failure::ReadOnly) {
    if (!std::filesystem::exists(file, ec)) {
      Log::Error("Save store " + file.string() + " cannot be started: the data folder cannot be written");
      return nullptr;
    }
    bool missedChanges = false;
    r = OpenReadOnly(file, &missedChanges);
    if (r.failure != Failure::None) {
      Log::Error("Save store " + file.string() + " cannot be read (" + r.reason +
                 "), and it cannot be written either; it is left untouched");
      return nullptr;
    }
    Log::Warning("Save store " + file.string() +
                 " cannot be written: the saved progress is read, but this run's "
                 "progress will not be kept" +
                 (missedChanges
                      ? std::string(" (the last changes of an earlier run, not yet merged into the file, "
                                    "cannot be read)")
                      : std::string()));
  } else if (r.failure == Failure::Damaged) {
    std::string moveError;
    const std::string movedTo = MoveAside(file, &moveError);
    if (movedTo.empty()) {
      Log::Error("Save store " + file.string() + " is damaged (" + r.reason +
                 ") and cannot be moved aside (" + moveError + "); it is left untouched");
      return nullptr;
    }
    OpenResult fresh = TryOpen(file, How::ReadWrite);
    if (fresh.failure != Failure::None) {
      Log::Error("Save store " + file.string() + " is damaged (" + r.reason + "), moved aside to " + movedTo +
                 ", but a new one cannot be started: " + fresh.reason);
      return nullptr;
    }
    Log::Error("Save store " + file.string() + " is damaged (" + r.reason + "): moved aside to " + movedTo +
               "; starting with an empty store");
    r = std::move(fresh);
  } else if (r.failure == Failure::Unavailable) {
    Log::Error("Save store " + file.string() + " cannot be used (" + r.reason + "); it is left untouched");
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(file, r.db, r.upsert, r.remove));
  store->Load(std::move(r.values));
  return store;
}

SqliteStore::SqliteStore(std::filesystem::path path, sqlite3* db, sqlite3_stmt* upsert, sqlite3_stmt* remove)
    : path_(std::move(path)), db_(db), upsert_(upsert), delete_(remove) {}

SqliteStore::~SqliteStore() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_close_v2(db_);
}

bool SqliteStore::Persist(const std::string& key, const StoreValue& value) {
  // Opened read-only: the open said once that this run's progress stays in memory.
  if (readOnly()) return false;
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
  // Outside a group each statement commits on its own; with WAL and synchronous=FULL the commit syncs
  // the log before sqlite3_step returns. Inside a group the commit at its end does.
  const int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  if (rc != SQLITE_DONE) {
    Log::Error("Save store: could not write key '" + key + "' to " + path_.string() + ": " +
               sqlite3_errmsg(db_) + " (the value is kept for this run only)");
    return false;
  }
  return true;
}

void SqliteStore::BeginGroup() {
  // IMMEDIATE takes the write lock now, so no statement of the group can fail for want of it.
  char* error = nullptr;
  inTransaction_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, &error) == SQLITE_OK;
  if (!inTransaction_) {
    Log::Error("Save store: cannot start a group of writes in " + path_.string() + ": " +
               (error ? error : "unknown error") + " (each write is saved on its own)");
  }
  sqlite3_free(error);
}

void SqliteStore::EndGroup() {
  if (!inTransaction_) return;
  inTransaction_ = false;
  // A statement that failed may already have rolled the transaction back; then there is nothing left.
  if (sqlite3_get_autocommit(db_)) return;
  char* error = nullptr;
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, &error) != SQLITE_OK) {
    Log::Error("Save store: could not write a group of values to " + path_.string() + ": " +
               (error ? error : "unknown error") + " (the values are kept for this run only)");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  sqlite3_free(error);
}

std::unique_ptr<KeyValueStore> OpenSaveStore(const std::filesystem::path& dir) {
  if (auto store = SqliteStore::Open(dir)) return store;
  Log::Warning("Save store unavailable: this run's progress will not be kept");
  return std::make_unique<MemoryStore>();
}

}  // namespace engine
