#pragma once
// What the save store reads back from a damaged save and from its last good copy (a part of SqliteStore,
// used only by engine/storage).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/SqliteOpen.h"

namespace engine::sqlite_store {

// 'a', 'b', 'c': keys as the log lines name them.
std::string QuoteKeys(const std::vector<std::string>& keys);

// Every entry of the last good copy, when there is one and it is sound.
std::optional<Values> ReadLastGood(const std::filesystem::path& file);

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
// could not reach, then the last good copy for keys still missing. Never writes the file. An empty `file`
// reads nothing from a file: only the last good copy.
Salvage SalvageRows(const std::filesystem::path& file, const std::optional<Values>& lastGood);

// The log line's account of a salvage: what came back from where, and what was lost.
std::string Account(const Salvage& s);

}  // namespace engine::sqlite_store
