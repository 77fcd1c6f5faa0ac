#pragma once
// The files the save store keeps beside save.db: the raw copy made before opening, a damaged save or a
// foreign log set aside under a dated name (a part of SqliteStore, used only by engine/storage).
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::sqlite_store {

// Removes the copies StageRawCopy made.
void DropStagedCopies(const std::filesystem::path& file);

// Copies the raw bytes of the save and its companions to save.db.opening*, on disk, before any connection
// touches them. False (with nothing left behind) when a copy cannot be made: a full disk, say.
bool StageRawCopy(const std::filesystem::path& file, std::string* error);

// Keeps the raw files of a damaged save as save.db.damaged-<UTC time> (the copies made before opening, or
// the file itself when none was made) and clears the way for a new save. The name kept, or "" on failure.
std::string MoveAside(const std::filesystem::path& file, std::string* error);

// Sets a foreign log aside (its raw copy, as save.db-wal.foreign-<UTC time>) and removes it from beside
// the save. The name kept, or "" when it could not be removed.
std::string SetAsideForeignLog(const std::filesystem::path& file);

// The size of a file, 0 when it is missing or cannot be asked.
uintmax_t FileBytes(const std::filesystem::path& p);

// A log longer than any save's is set aside by name (not copied, never read), with one error line. False
// when there is such a log and it cannot be moved.
bool SetAsideOversizedLog(const std::filesystem::path& file);

}  // namespace engine::sqlite_store
