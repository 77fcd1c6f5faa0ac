#include "engine/storage/SqliteOpen.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine::sqlite_store {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, svalue TEXT)";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue, svalue = excluded.svalue";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";

// What a result code says about the file. Only the bytes on disk not being a database of ours is damage;
// a busy or full disk is not, and neither is a file or folder that cannot be written.
Failure Classify(int code, How how) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
    // Our statements are fixed: a plain error while opening is the file's ("unsupported file format").
    case SQLITE_ERROR:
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

}  // namespace

void CloseAll(OpenResult& r) {
  sqlite3_finalize(r.upsert);
  sqlite3_finalize(r.remove);
  if (r.db) sqlite3_close_v2(r.db);
  r.upsert = r.remove = nullptr;
  r.db = nullptr;
}

namespace {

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

}  // namespace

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

// The key in column 0 ("" with *has = false when it is not text).
std::string ColumnKey(sqlite3_stmt* stmt, bool* has) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  *has = text != nullptr;
  return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, 0))) : "";
}

// Why a row (key, kind, ivalue, svalue) is not an entry of ours ("" when it is one), with its value in `out`.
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

namespace {

// Reads every row into `values`. A row that is not an entry of ours is skipped with one error line: one
// bad entry costs that entry, not the player's whole save. The row stays in the file until the game
// writes that key again.
int LoadRows(sqlite3* db, Values& values, const fs::path& file) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, svalue FROM kv", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    bool hasKey = false;
    const std::string key = ColumnKey(stmt, &hasKey);
    StoreValue value;
    const std::string bad = hasKey ? ReadRow(stmt, value) : "has no key";
    if (bad.empty()) {
      values[key] = std::move(value);
    } else {
      Log::Error("Save store " + file.string() + ": entry '" + key + "' " + bad +
                 "; that entry is skipped, the rest of the save is kept");
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// `path` as the path part of an SQLite URI: every byte but the unreserved ones and "/" percent-encoded.
std::string UriPath(const fs::path& path) {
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

}  // namespace

// Opens a connection without any check. Until the save is accepted, closing it never merges the log
// into the file (the checks must leave the bytes of a damaged or foreign log where they are).
int Connect(const fs::path& file, How how, int busyTimeoutMs, sqlite3** db) {
  std::string name = file.string();
  int flags = SQLITE_OPEN_NOMUTEX |
              (how == How::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY);
  if (how == How::Immutable) {
    flags |= SQLITE_OPEN_URI;
    name = "file:" + UriPath(file) + "?immutable=1";
  }
  const int rc = sqlite3_open_v2(name.c_str(), db, flags, nullptr);
  if (rc != SQLITE_OK) return rc;
  sqlite3_extended_result_codes(*db, 1);
  sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Another program holding the file for a moment must not read as damage.
  sqlite3_busy_timeout(*db, busyTimeoutMs);
  return SQLITE_OK;
}

// The file id in the header of the bytes on disk, without the log (0: none, or no header yet).
int32_t RawFileId(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char header[64] = {};
  if (!in.read(header, sizeof header)) return 0;
  if (std::memcmp(header, "SQLite format 3", 16) != 0) return 0;
  const auto* b = reinterpret_cast<const unsigned char*>(header + 60);
  return static_cast<int32_t>((uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3]);
}

namespace {

// What the table kv looks like: ours, ours but for its shape, or something else ("" reason: ours).
std::string CheckLayout(sqlite3* db, bool* reshape, int* rc) {
  *reshape = false;
  std::vector<std::string> rows;
  if ((*rc = Query(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name", &rows)) !=
      SQLITE_OK)
    return "";
  if (rows.empty()) return "";
  if (rows.size() != 1 || rows[0] != "kv") return "unexpected tables (not a save file of this game)";
  std::vector<std::string> columns, keys;
  if ((*rc = Query(db, "SELECT name FROM pragma_table_info('kv') ORDER BY cid", &columns)) != SQLITE_OK ||
      (*rc = Query(db, "SELECT name FROM pragma_table_info('kv') WHERE pk > 0", &keys)) != SQLITE_OK) {
    return "";
  }
  if (columns != std::vector<std::string>{"key", "kind", "ivalue", "svalue"})
    return "unexpected columns in table kv";
  if (keys != std::vector<std::string>{"key"}) {
    *reshape = true;
    return "its primary key is not the key";
  }
  return "";
}

}  // namespace

OpenResult TryOpen(const fs::path& file, How how, int busyTimeoutMs, int32_t rawFileId) {
  OpenResult r;
  r.how = how;
  int rc = Connect(file, how, busyTimeoutMs, &r.db);
  if (rc != SQLITE_OK) return Fail(r, rc, "cannot open");

  std::vector<std::string> rows;
  if (how == How::ReadWrite) {
    if ((rc = Query(r.db, "PRAGMA journal_mode=WAL", &rows)) != SQLITE_OK) return Fail(r, rc, "cannot read");
    if (rows.empty() || rows[0] != "wal") return Fail(r, SQLITE_IOERR, "cannot switch to WAL journal");
    if ((rc = Query(r.db, "PRAGMA synchronous=FULL", nullptr)) != SQLITE_OK)
      return Fail(r, rc, "cannot configure");
  }

  // The id as the log shows it: a log of another save brings that save's header.
  rows.clear();
  if ((rc = Query(r.db, "PRAGMA user_version", &rows)) != SQLITE_OK) return Fail(r, rc, "cannot read");
  r.fileId = rows.empty() ? 0 : static_cast<int32_t>(std::strtoll(rows[0].c_str(), nullptr, 10));
  if (how != How::Immutable && rawFileId != 0 && r.fileId != rawFileId) {
    r.failure = Failure::ForeignLog;
    r.reason = "its write-ahead log belongs to another save";
    CloseAll(r);
    return r;
  }

  rows.clear();
  if ((rc = Query(r.db, "PRAGMA integrity_check", &rows)) != SQLITE_OK)
    return Fail(r, rc, "integrity check failed");
  if (rows.empty() || rows[0] != "ok") {
    return Damaged(r, "integrity check failed: " + (rows.empty() ? std::string("no answer") : rows[0]));
  }

  bool reshape = false;
  const std::string layout = CheckLayout(r.db, &reshape, &rc);
  if (rc != SQLITE_OK) return Fail(r, rc, "cannot read the table layout");
  if (!layout.empty()) {
    Damaged(r, layout);
    r.reshape = reshape;
    return r;
  }
  rows.clear();
  if ((rc = Query(r.db, "SELECT name FROM sqlite_schema WHERE type = 'table'", &rows)) != SQLITE_OK)
    return Fail(r, rc, "cannot read the table list");
  if (rows.empty()) {
    // A new file; read-only, it simply holds nothing yet.
    if (how == How::ReadWrite &&
        (rc = sqlite3_exec(r.db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) {
      return Fail(r, rc, "cannot create the table");
    }
  } else if ((rc = LoadRows(r.db, r.values, file)) != SQLITE_OK) {
    return Fail(r, rc, "cannot read the entries");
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
bool Writable(const fs::path& dir, const fs::path& file) {
  auto may = [](const fs::path& p, int what) {
    return faccessat(AT_FDCWD, p.c_str(), what, AT_EACCESS) == 0;
  };
  if (!may(dir, W_OK | X_OK)) return false;
  for (const char* suffix : {"", "-wal", "-shm"}) {
    const fs::path p = file.string() + suffix;
    std::error_code ec;
    if (fs::exists(p, ec) && !may(p, W_OK)) return false;
  }
  return true;
}

// Opens a store that cannot be written: with the write-ahead log a writer left when there is one, else as
// an unchanging file (which creates nothing in the folder). `*note`: what of the log had to be left unread.
OpenResult OpenReadOnly(const fs::path& file, int busyTimeoutMs, std::string* note) {
  std::error_code ec;
  const auto walBytes = fs::file_size(file.string() + "-wal", ec);
  const bool walPending = !ec && walBytes > 0;
  OpenResult r = TryOpen(file, walPending ? How::ReadOnly : How::Immutable, busyTimeoutMs, RawFileId(file));
  note->clear();
  if (walPending && (r.failure == Failure::Unavailable || r.failure == Failure::ForeignLog)) {
    const bool foreign = r.failure == Failure::ForeignLog;
    // The log cannot be shared (no shared-memory file, and none can be made), or is not this save's: the
    // file alone is read.
    r = TryOpen(file, How::Immutable, busyTimeoutMs, 0);
    if (r.failure == Failure::None) {
      *note = foreign ? " (the write-ahead log beside it belongs to another save and is left unread)"
                      : " (the last changes of an earlier run, not yet merged into the file, cannot be read)";
    }
  }
  return r;
}

}  // namespace engine::sqlite_store
