#include "engine/storage/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr int kKindInt = 0;
constexpr int kKindString = 1;
// Writes between two checkpoints (the log is merged into the file and starts again with the file id).
constexpr int kCheckpointWrites = 200;

constexpr const char* kCreateTable =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, svalue TEXT)";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, kind, ivalue, svalue) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, ivalue = excluded.ivalue, svalue = excluded.svalue";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";
// The companions SQLite keeps beside a database file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
// The raw copy made before opening.
constexpr const char* kOpeningSuffix = ".opening";

// Why an open failed: a damaged file is salvaged, a foreign log set aside, a file that cannot be written
// (or not now: busy, full) is read without writing.
enum class Failure { None, Damaged, ForeignLog, Unavailable, ReadOnly };

// How a file is opened: for reading and writing; read-only, sharing the write-ahead log of a writer that
// may have left it; or as a file nobody changes, without the log (and without creating any file).
enum class How { ReadWrite, ReadOnly, Immutable };

using Values = std::map<std::string, StoreValue>;

struct OpenResult {
  How how = How::ReadWrite;
  Failure failure = Failure::None;
  std::string reason;
  bool reshape = false;  // damaged only in the table's shape: every row can be read
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  int32_t fileId = 0;
  Values values;
};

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

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

// fsync of a file or folder; false when it cannot be done.
bool SyncPath(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

fs::path Staged(const fs::path& file, const char* suffix) {
  return file.string() + kOpeningSuffix + suffix;
}

void DropStagedCopies(const fs::path& file) {
  std::error_code ec;
  fs::remove(Staged(file, ""), ec);
  for (const char* suffix : kCompanions) fs::remove(Staged(file, suffix), ec);
}

// Copies the raw bytes of the save and its companions to save.db.opening*, on disk, before any connection
// touches them. False (with nothing left behind) when a copy cannot be made: a full disk, say.
bool StageRawCopy(const fs::path& file, std::string* error) {
  DropStagedCopies(file);
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const fs::path from = file.string() + suffix;
    if (!fs::exists(from, ec)) continue;
    const fs::path to = Staged(file, suffix);
    if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) || !SyncPath(to)) {
      *error = ec ? ec.message() : std::string(std::strerror(errno));
      DropStagedCopies(file);
      return false;
    }
  }
  SyncPath(file.parent_path());
  return true;
}

// A name beside `file` not yet taken: save.db.LABEL-<UTC time>[-n], free for the name and its companions.
fs::path FreeName(const fs::path& file, const std::string& label) {
  const std::string base = file.filename().string() + "." + label + "-" + UtcStamp();
  std::string name = base;
  std::error_code ec;
  auto taken = [&](const std::string& n) {
    if (fs::exists(file.parent_path() / n, ec)) return true;
    for (const char* suffix : kCompanions)
      if (fs::exists(file.parent_path() / (n + suffix), ec)) return true;
    return false;
  };
  for (int n = 1; taken(name); ++n) name = base + "-" + std::to_string(n);
  return file.parent_path() / name;
}

// Keeps the raw files of a damaged save as save.db.damaged-<UTC time> (the copies made before opening, or
// the file itself when none was made) and clears the way for a new save. The name kept, or "" on failure.
std::string MoveAside(const fs::path& file, std::string* error) {
  const fs::path to = FreeName(file, "damaged");
  std::error_code ec;
  const bool staged = fs::exists(Staged(file, ""), ec);
  fs::rename(staged ? Staged(file, "") : file, to, ec);
  if (ec) {
    *error = ec.message();
    return "";
  }
  for (const char* suffix : kCompanions) {
    const fs::path from = staged ? Staged(file, suffix) : fs::path(file.string() + suffix);
    if (fs::exists(from, ec)) fs::rename(from, to.string() + suffix, ec);
  }
  // The live files were the same bytes (or changed only by the checks): they make way for the new save.
  if (staged) {
    fs::remove(file, ec);
    if (ec) {
      *error = ec.message();
      return "";
    }
  }
  for (const char* suffix : kCompanions) fs::remove(file.string() + suffix, ec);
  SyncPath(file.parent_path());
  return to.filename().string();
}

// Sets a foreign log aside (its raw copy, as save.db-wal.foreign-<UTC time>) and removes it from beside
// the save. The name kept, or "" when it could not be removed.
std::string SetAsideForeignLog(const fs::path& file) {
  fs::path to = file.string() + "-wal.foreign-" + UtcStamp();
  std::error_code ec;
  for (int n = 1; fs::exists(to, ec); ++n)
    to = file.string() + "-wal.foreign-" + UtcStamp() + "-" + std::to_string(n);
  const bool staged = fs::exists(Staged(file, "-wal"), ec);
  fs::rename(staged ? Staged(file, "-wal") : fs::path(file.string() + "-wal"), to, ec);
  if (ec) return "";
  fs::remove(file.string() + "-wal", ec);
  fs::remove(file.string() + "-shm", ec);
  if (fs::exists(file.string() + "-wal")) return "";
  SyncPath(file.parent_path());
  return to.filename().string();
}

// The size of a file, 0 when it is missing or cannot be asked.
uintmax_t FileBytes(const fs::path& p) {
  std::error_code ec;
  const uintmax_t bytes = fs::file_size(p, ec);
  return ec ? 0 : bytes;
}

// A log longer than any save's is set aside by name (not copied, never read), with one error line. False
// when there is such a log and it cannot be moved.
bool SetAsideOversizedLog(const fs::path& file) {
  const uintmax_t bytes = FileBytes(file.string() + "-wal");
  if (bytes <= SqliteStore::kMaxFileBytes) return true;
  DropStagedCopies(file);  // the log itself is moved, not a copy an earlier start may have left
  const std::string keptAs = SetAsideForeignLog(file);
  if (keptAs.empty()) return false;
  Log::Error("Save store " + file.string() + ": the write-ahead log beside it is larger than any save's (" +
             std::to_string(bytes) + " bytes); it is set aside as " + keptAs +
             " and the save is read without it");
  return true;
}

std::string QuoteKeys(const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) out += (out.empty() ? "'" : ", '") + k + "'";
  return out;
}

// Every entry of the last good copy, when there is one and it is sound.
std::optional<Values> ReadLastGood(const fs::path& file) {
  const fs::path copy = file.string() + SqliteStore::kLastGoodSuffix;
  std::error_code ec;
  if (!fs::is_regular_file(copy, ec)) return std::nullopt;
  OpenResult r = TryOpen(copy, How::Immutable, 0, 0);
  CloseAll(r);
  if (r.failure != Failure::None) {
    Log::Warning("Save store: the last good copy " + copy.string() + " cannot be read either (" + r.reason +
                 ")");
    return std::nullopt;
  }
  return std::move(r.values);
}

// What could be read back from a damaged save, with the last good copy filling the gaps.
struct Salvage {
  Values values;
  size_t fromFile = 0;                    // entries read back from the damaged file
  std::vector<std::string> fromLastGood;  // keys taken from the last good copy
  std::vector<std::string> lost;          // keys seen in the file whose value could not be read
  size_t unnamedLost = 0;                 // rows of which not even the key could be read
  std::vector<std::string> doubtful;  // "'A' / 'B'": a key whose table and index copies differ, kept as both
};

// Reads what can be read from `file`, row by row: the table, then its key index for rows the table scan
// could not reach, then the last good copy for keys still missing. Never writes the file.
Salvage SalvageRows(const fs::path& file, const std::optional<Values>& lastGood) {
  struct Row {
    std::string tableKey, indexKey;
    bool hasTableKey = false, hasIndexKey = false, readable = false;
    StoreValue value;
  };
  std::map<int64_t, Row> rows;
  sqlite3* db = nullptr;
  for (How how : {How::ReadOnly, How::Immutable}) {
    if (file.empty()) break;
    if (Connect(file, how, 0, &db) == SQLITE_OK &&
        Query(db, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr) == SQLITE_OK)
      break;
    sqlite3_close_v2(db);
    db = nullptr;
  }
  if (db && !file.empty()) {
    sqlite3_stmt* stmt = nullptr;
    // The table in rowid order; a page that cannot be read ends the scan, the index below finds what lies
    // past it.
    int64_t unnamed = -1;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, svalue, rowid FROM kv ORDER BY rowid", -1, &stmt,
                           nullptr) == SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, svalue, NULL FROM kv", -1, &stmt, nullptr) ==
            SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int64_t id =
            sqlite3_column_type(stmt, 4) == SQLITE_NULL ? unnamed-- : sqlite3_column_int64(stmt, 4);
        Row& row = rows[id];
        row.tableKey = ColumnKey(stmt, &row.hasTableKey);
        row.readable = row.hasTableKey && ReadRow(stmt, row.value).empty();
      }
    }
    sqlite3_finalize(stmt);
    stmt = nullptr;
    // The key index holds its own copy of every key with the row it belongs to.
    if (sqlite3_prepare_v2(db, "SELECT key, rowid FROM kv INDEXED BY sqlite_autoindex_kv_1", -1, &stmt,
                           nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) {
        Row& row = rows[sqlite3_column_int64(stmt, 1)];
        row.indexKey = ColumnKey(stmt, &row.hasIndexKey);
      }
    }
    sqlite3_finalize(stmt);
    stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, svalue FROM kv NOT INDEXED WHERE rowid = ?1", -1,
                           &stmt, nullptr) == SQLITE_OK) {
      for (auto& [id, row] : rows) {
        if (row.hasTableKey || id < 0) continue;
        sqlite3_reset(stmt);
        sqlite3_bind_int64(stmt, 1, id);
        if (sqlite3_step(stmt) != SQLITE_ROW) continue;
        row.tableKey = ColumnKey(stmt, &row.hasTableKey);
        row.readable = row.hasTableKey && ReadRow(stmt, row.value).empty();
      }
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
  }

  Salvage s;
  std::set<std::string> unreadable;
  for (auto& [id, row] : rows) {
    std::vector<std::string> keys;
    if (row.hasTableKey) keys.push_back(row.tableKey);
    if (row.hasIndexKey && (!row.hasTableKey || row.indexKey != row.tableKey)) keys.push_back(row.indexKey);
    if (keys.size() == 2) {
      // One copy of the key was damaged: the last good copy tells which, else both are kept.
      const bool first = lastGood && lastGood->count(keys[0]), second = lastGood && lastGood->count(keys[1]);
      if (first != second) {
        keys = {first ? keys[0] : keys[1]};
      } else {
        s.doubtful.push_back("'" + keys[0] + "' / '" + keys[1] + "'");
      }
    }
    if (keys.empty()) {
      ++s.unnamedLost;
      continue;
    }
    for (const std::string& k : keys) {
      if (row.readable) {
        s.values[k] = row.value;  // with duplicate keys (no primary key), the last row wins
        unreadable.erase(k);
      } else if (!s.values.count(k)) {
        unreadable.insert(k);
      }
    }
  }
  s.fromFile = s.values.size();
  if (lastGood) {
    for (const auto& [k, v] : *lastGood) {
      if (s.values.count(k)) continue;
      s.values[k] = v;
      s.fromLastGood.push_back(k);
      unreadable.erase(k);
    }
  }
  s.lost.assign(unreadable.begin(), unreadable.end());
  return s;
}

// The log line's account of a salvage: what came back from where, and what was lost.
std::string Account(const Salvage& s) {
  std::string out =
      std::to_string(s.fromFile) + (s.fromFile == 1 ? " entry" : " entries") + " read back from it";
  if (!s.fromLastGood.empty()) out += ", " + QuoteKeys(s.fromLastGood) + " from the last good copy";
  if (!s.doubtful.empty()) {
    out += "; kept under both spellings (one copy of the key is damaged):";
    for (const std::string& d : s.doubtful) out += " " + d;
  }
  if (s.lost.empty() && s.unnamedLost == 0) return out + "; nothing lost";
  out += "; lost: ";
  if (!s.lost.empty()) out += QuoteKeys(s.lost);
  if (s.unnamedLost) {
    out +=
        (s.lost.empty() ? "" : " and ") + std::to_string(s.unnamedLost) + " entries whose key cannot be read";
  }
  return out;
}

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
  } else if (sqlite3_exec(dest, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr,
                          nullptr) != SQLITE_OK) {
    // The copy is made under another name and synced once before it replaces the last one: no journal.
    error = sqlite3_errmsg(dest);
  } else if (sqlite3_backup* b = sqlite3_backup_init(dest, "main", db_, "main")) {
    sqlite3_backup_step(b, -1);
    if (sqlite3_backup_finish(b) != SQLITE_OK) error = sqlite3_errmsg(dest);
  } else {
    error = sqlite3_errmsg(dest);
  }
  std::vector<std::string> check;
  if (error.empty() &&
      (Query(dest, "PRAGMA quick_check", &check) != SQLITE_OK || check.empty() || check[0] != "ok"))
    error = "the copy does not check out";
  sqlite3_close_v2(dest);
  if (error.empty() && !SyncPath(tmp)) error = std::strerror(errno);
  if (error.empty()) {
    fs::rename(tmp, copy, ec);
    if (ec) error = ec.message();
    SyncPath(path_.parent_path());
  }
  if (error.empty()) return;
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
