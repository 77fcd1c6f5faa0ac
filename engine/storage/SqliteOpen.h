#pragma once
// How the save store opens and checks an SQLite file (a part of SqliteStore, used only by engine/storage).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite_store {

// The kind column of a row: an integer in ivalue, or a string in svalue.
constexpr int kKindInt = 0;
constexpr int kKindString = 1;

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

void CloseAll(OpenResult& r);

// Runs a statement without parameters and collects the first column of every row as text.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows);

// The key in column 0 ("" with *has = false when it is not text).
std::string ColumnKey(sqlite3_stmt* stmt, bool* has);

// Why a row (key, kind, ivalue, svalue) is not an entry of ours ("" when it is one), with its value in `out`.
std::string ReadRow(sqlite3_stmt* stmt, StoreValue& out);

// Opens a connection without any check. Until the save is accepted, closing it never merges the log
// into the file (the checks must leave the bytes of a damaged or foreign log where they are).
int Connect(const std::filesystem::path& file, How how, int busyTimeoutMs, sqlite3** db);

// The file id in the header of the bytes on disk, without the log (0: none, or no header yet).
int32_t RawFileId(const std::filesystem::path& file);

// Connects, checks the file (its log's id against `rawFileId` unless 0, its integrity, the table's
// layout), reads every entry and, for reading and writing, prepares the write statements.
OpenResult TryOpen(const std::filesystem::path& file, How how, int busyTimeoutMs, int32_t rawFileId);

// Whether this process may write the folder and every file of the store that exists.
bool Writable(const std::filesystem::path& dir, const std::filesystem::path& file);

// Opens a store that cannot be written: with the write-ahead log a writer left when there is one, else as
// an unchanging file (which creates nothing in the folder). `*note`: what of the log had to be left unread.
OpenResult OpenReadOnly(const std::filesystem::path& file, int busyTimeoutMs, std::string* note);

}  // namespace engine::sqlite_store
