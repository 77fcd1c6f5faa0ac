/*
 * Rebuilds the entries of a save that cannot be opened normally. ReadLastGood supplies the
 * backup's values, and SalvageRows merges them with what three passes over the damaged file yield,
 * joined by rowid: a table scan, a scan of the key index, then single lookups for rows the first
 * scan missed. The resulting Salvage holds both the values and the tallies that Account turns into
 * log text. Values from the file take precedence over those of the copy.
 */
#include "engine/storage/SaveSalvage.h"

#include <sqlite3.h>

#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/SqliteStore.h"

namespace engine::sqlite_store {

namespace fs = std::filesystem;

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
  // Immutable opens no log and creates no files beside the copy; a raw id of 0 skips the
  // foreign-log check.
  OpenResult r = TryOpen(copy, How::Immutable, 0, 0);
  // Closing releases the handles but leaves failure, reason and values in r, so they can still be
  // used below.
  CloseAll(r);
  if (r.failure != Failure::None) {
    Log::Warning("Save store: the last good copy " + copy.string() + " cannot be read either (" + r.reason +
                 ")");
    return std::nullopt;
  }
  return std::move(r.values);
}

Salvage SalvageRows(const fs::path& file, const std::optional<Values>& lastGood) {
  struct Row {
    std::string tableKey, indexKey;
    bool hasTableKey = false, hasIndexKey = false, readable = false;
    StoreValue value;
  };
  // Keyed by rowid so that the table's and the index's view of one row meet in the same Row.
  std::map<int64_t, Row> rows;
  sqlite3* db = nullptr;
  // ReadOnly comes first because it also sees changes still in the log; Immutable reads the file
  // alone. Opening does not yet read the file, so a small query decides whether the connection is
  // usable.
  for (How how : {How::ReadOnly, How::Immutable}) {
    if (file.empty()) break;
    if (Connect(file, how, 0, &db) == SQLITE_OK &&
        Query(db, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr) == SQLITE_OK)
      break;
    // A failed open can still hand back a handle that has to be closed; closing null does nothing.
    sqlite3_close_v2(db);
    db = nullptr;
  }
  if (db && !file.empty()) {
    sqlite3_stmt* stmt = nullptr;
    // The table in rowid order; a page that cannot be read ends the scan, the index below finds what lies
    // past it.
    int64_t unnamed = -1;
    // Naming rowid fails to prepare on a table without rowids. The second statement then gives
    // NULL, and the rows are numbered -1, -2 and so on, to keep them apart.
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
        // This creates a Row when the table scan never reached that rowid; its missing table key
        // marks it for the lookup below.
        Row& row = rows[sqlite3_column_int64(stmt, 1)];
        row.indexKey = ColumnKey(stmt, &row.hasIndexKey);
      }
    }
    sqlite3_finalize(stmt);
    stmt = nullptr;
    // NOT INDEXED keeps the key index out of it, while the rowid still leads straight to the row,
    // so a row beyond a bad page may be reachable.
    if (sqlite3_prepare_v2(db, "SELECT key, kind, ivalue, svalue FROM kv NOT INDEXED WHERE rowid = ?1", -1,
                           &stmt, nullptr) == SQLITE_OK) {
      for (auto& [id, row] : rows) {
        if (row.hasTableKey || id < 0) continue;
        sqlite3_reset(stmt);
        sqlite3_bind_int64(stmt, 1, id);
        // A row that still cannot be fetched keeps its index key, so it can be reported by name or
        // filled from the last good copy.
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
      // With 'coins' in the table and 'coinr' in the index, a last good copy holding just 'coins'
      // settles on 'coins'. If it holds both or neither, the value goes under both.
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
        // A key counts as unreadable just while no row has given a value for it, whichever order
        // the rows come in.
        unreadable.erase(k);
      } else if (!s.values.count(k)) {
        unreadable.insert(k);
      }
    }
  }
  // Counted before the copy fills the gaps; a row kept under two spellings counts as two.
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

}  // namespace engine::sqlite_store
