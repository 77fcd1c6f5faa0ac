#pragma once
// Reading the files the game is given: the one way every loader gets a file's text; and writing the
// files the game keeps: the one way a file is replaced whole. Never throws.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// The most bytes read from one file, by kind. A file larger than its bound is refused, not cut:
/// `/dev/zero` stops at the bound. Our largest asset is ~120 KB, our largest script ~10 KB.
inline constexpr size_t kMaxAssetFileBytes = size_t{8} << 20;   ///< asset JSON (scenes, layouts, meshes...)
inline constexpr size_t kMaxScriptFileBytes = size_t{8} << 20;  ///< `--script`
inline constexpr size_t kMaxConfigFileBytes = size_t{1} << 20;  ///< `--ads`, `--remote`, `remote-config.json`
inline constexpr size_t kMaxSdkFileBytes = size_t{64} << 10;    ///< the publisher stand-ins' small files

/// Why a file could not be had.
enum class ReadFault {
  None,
  Missing,    ///< no such file (a dangling link too)
  NotAFile,   ///< a folder (or a FIFO / socket, never waited on)
  ReadError,  ///< open or read failed (permissions, I/O error)
  TooLarge,   ///< more bytes than the bound
  Malformed,  ///< ReadJsonFile only: the text is not the JSON asked for
};

/// The result of one read: the text, or the fault and one clear line ("cannot be read: ...").
struct FileText {
  std::string text;
  ReadFault fault = ReadFault::None;
  std::string error;  ///< empty when `fault` is None; names no file (the caller does)
  explicit operator bool() const { return fault == ReadFault::None; }
};

/// Reads the whole file at `path`, at most `maxBytes` bytes. Regular files and character devices are
/// read; a folder, FIFO or socket is `NotAFile`. Never throws, never blocks on a FIFO. O(size).
FileText ReadFileText(const std::filesystem::path& path, size_t maxBytes) noexcept;

/// The same as `bool`: true and `out` set, or false with `error` ("cannot be read: ...") and `fault`.
bool ReadFileText(const std::filesystem::path& path, size_t maxBytes, std::string& out, std::string* error,
                  ReadFault* fault = nullptr) noexcept;
/// The same two for a path held as text: no path object is made (an asset read allocates only its text).
FileText ReadFileText(const char* path, size_t maxBytes) noexcept;
bool ReadFileText(const char* path, size_t maxBytes, std::string& out, std::string* error,
                  ReadFault* fault = nullptr) noexcept;

/// Reads `path` (bounded) and parses it through ParseJson; `object`: it must be a JSON object. On
/// failure `error` is one line without the file name and `fault` says why (Malformed for the text).
bool ReadJsonFile(const std::filesystem::path& path, size_t maxBytes, nlohmann::json& out, std::string* error,
                  ReadFault* fault = nullptr, bool object = true) noexcept;

/// fsync of a file or a folder; false (with `errno`) when it cannot be opened or synced.
bool SyncPath(const std::filesystem::path& path) noexcept;

/// Puts `tmp`, a finished copy written beside `path`, in the place of `path`: syncs `tmp` to disk,
/// renames it over `path` (a reader, or a run after a power cut, finds the old file or the new one,
/// whole: never a part) and syncs the folder so the new name is on disk too. On failure `tmp` is
/// removed, `path` is as it was and `error` (when given) is one line naming what failed.
bool CommitReplacement(const std::filesystem::path& tmp, const std::filesystem::path& path,
                       std::string* error) noexcept;

/// Replaces the file at `path` by `text`: writes "NAME.tmp" beside it, then CommitReplacement. The
/// folder must exist. False, with `path` as it was, nothing left beside it and `error` one line, when
/// the folder cannot be written, the disk is full or the rename fails. O(size) plus two fsyncs.
bool ReplaceFileText(const std::filesystem::path& path, std::string_view text, std::string* error) noexcept;

/// "1 MiB", "64 KiB", "12 bytes": a size bound as the messages say it.
std::string ByteSizeText(size_t bytes);

}  // namespace engine
