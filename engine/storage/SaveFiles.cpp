#include "engine/storage/SaveFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/storage/SqliteStore.h"

namespace engine::sqlite_store {

namespace fs = std::filesystem;

namespace {

// The companions SQLite keeps beside a database file.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
// The raw copy made before opening.
constexpr const char* kOpeningSuffix = ".opening";

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
  return buf;
}

fs::path Staged(const fs::path& file, const char* suffix) {
  return file.string() + kOpeningSuffix + suffix;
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

}  // namespace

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

}  // namespace engine::sqlite_store
