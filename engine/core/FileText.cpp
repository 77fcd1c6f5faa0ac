/*
 * Reads whole files under a byte bound and replaces files through a temporary copy, reporting
 * failure as a fault or a false with one line of text. Reads meet in the ReadFileText that takes a
 * C string and returns a FileText: it opens, checks kind and size, then collects the content,
 * which the JSON reader hands to the parser. For writing, ReplaceFileText fills the temporary file
 * and CommitReplacement syncs it, renames it and syncs the folder, in that order. No state is kept
 * between calls.
 */
#include "engine/core/FileText.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

namespace engine {

namespace {

FileText Fault(ReadFault fault, std::string error) {
  FileText r;
  r.fault = fault;
  r.error = "cannot be read: " + std::move(error);
  return r;
}

std::string ErrnoText(int e) {
  return std::strerror(e);
}

// Closes its descriptor on every way out of a scope, early returns and exceptions included. A
// negative value means nothing is owned.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

bool SyncPath(const std::filesystem::path& path) noexcept {
  Fd f;
  f.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  return f.fd >= 0 && ::fsync(f.fd) == 0;
}

bool CommitReplacement(const std::filesystem::path& tmp, const std::filesystem::path& path,
                       std::string* error) noexcept {
  try {
    std::string why;
    std::error_code ec;
    // The content has to reach the disk before the rename: otherwise a power cut could leave the
    // final name on a file whose bytes were never written.
    if (!SyncPath(tmp)) {
      why = "cannot sync '" + tmp.string() + "': " + ErrnoText(errno);
    } else {
      std::filesystem::rename(tmp, path, ec);
      if (ec) why = "cannot rename '" + tmp.string() + "' to '" + path.string() + "': " + ec.message();
    }
    if (why.empty()) {
      // The new name is on disk once its folder is; a folder that cannot be synced (some file systems)
      // still holds the whole new file.
      const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
      SyncPath(folder);
      return true;
    }
    std::filesystem::remove(tmp, ec);
    if (error) *error = std::move(why);
  } catch (...) {
    if (error) *error = "cannot replace '" + path.string() + "': out of memory";
  }
  return false;
}

bool ReplaceFileText(const std::filesystem::path& path, std::string_view text, std::string* error) noexcept {
  try {
    // The copy sits in the target's own folder because rename works only within one file system:
    // save.json is written as save.json.tmp.
    const std::filesystem::path tmp = path.string() + ".tmp";
    std::string why;
    {
      Fd f;
      f.fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
      if (f.fd < 0) why = ErrnoText(errno);
      // One write may take only part of the text, so the loop resumes where it stopped: of 10000
      // bytes, a first write of 4096 leaves 5904 from offset 4096. Empty text skips the loop and
      // gives an empty file.
      for (size_t done = 0; why.empty() && done < text.size();) {
        const ssize_t n = ::write(f.fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
          why = n < 0 ? ErrnoText(errno) : "nothing written";
          break;
        }
        done += static_cast<size_t>(n);
      }
      // Closed by hand since close can report a late write error that the destructor would drop;
      // -1 then keeps the destructor from closing the same number twice.
      if (why.empty()) {
        const int closed = ::close(f.fd);
        f.fd = -1;
        if (closed != 0) why = ErrnoText(errno);
      }
    }
    if (why.empty()) return CommitReplacement(tmp, path, error);
    std::error_code ec;
    std::filesystem::remove(tmp, ec);  // no half-written copy is left beside the file as it was
    if (error) *error = "cannot write '" + tmp.string() + "': " + why;
  } catch (...) {
    if (error) *error = "cannot replace '" + path.string() + "': out of memory";
  }
  return false;
}

std::string ByteSizeText(size_t bytes) {
  // A unit is used only when it divides evenly, so no bound is rounded: 65536 gives 64 KiB, but
  // 1536 stays 1536 bytes.
  if (bytes >= (size_t{1} << 20) && bytes % (size_t{1} << 20) == 0)
    return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (size_t{1} << 10) && bytes % (size_t{1} << 10) == 0)
    return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + " bytes";
}

FileText ReadFileText(const std::filesystem::path& path, size_t maxBytes) noexcept {
  return ReadFileText(path.c_str(), maxBytes);
}

FileText ReadFileText(const char* path, size_t maxBytes) noexcept {
  try {
    if (!path || !*path) return Fault(ReadFault::Missing, "no file named");
    Fd f;
    // Non-blocking open: a FIFO without a writer must not hold the start.
    f.fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (f.fd < 0) {
      const int e = errno;
      // ENOTDIR means a parent in the path is not a folder, so nothing can exist under that name.
      if (e == ENOENT || e == ENOTDIR) return Fault(ReadFault::Missing, "no such file");
      if (e == EISDIR) return Fault(ReadFault::NotAFile, "a folder, not a file");
      return Fault(ReadFault::ReadError, ErrnoText(e));
    }
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) return Fault(ReadFault::ReadError, ErrnoText(errno));
    if (S_ISDIR(st.st_mode)) return Fault(ReadFault::NotAFile, "a folder, not a file");
    if (!S_ISREG(st.st_mode) && !S_ISCHR(st.st_mode)) return Fault(ReadFault::NotAFile, "not a regular file");
    auto tooLarge = [maxBytes] { return "larger than " + ByteSizeText(maxBytes); };  // written only then
    // A regular file already known to be too big is refused before any of it is read; a character
    // device is bounded by the read loop instead.
    if (S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > maxBytes) {
      return Fault(ReadFault::TooLarge, tooLarge());
    }
    // Back to blocking reads for the content.
    if (const int flags = ::fcntl(f.fd, F_GETFL); flags >= 0) ::fcntl(f.fd, F_SETFL, flags & ~O_NONBLOCK);
    FileText r;
    const size_t expected = S_ISREG(st.st_mode) ? static_cast<size_t>(st.st_size) : 0;
    r.text.reserve(expected < maxBytes ? expected + 1 : maxBytes + 1);
    char buf[1 << 16];
    for (;;) {
      const ssize_t n = ::read(f.fd, buf, sizeof buf);
      if (n < 0) {
        if (errno == EINTR) continue;
        return Fault(ReadFault::ReadError, ErrnoText(errno));
      }
      if (n == 0) break;
      // Tested before appending, so the text never passes the bound even if the file grew after
      // fstat; exactly maxBytes bytes are still accepted.
      if (r.text.size() + static_cast<size_t>(n) > maxBytes) return Fault(ReadFault::TooLarge, tooLarge());
      r.text.append(buf, static_cast<size_t>(n));
    }
    return r;
  } catch (const std::exception& e) {  // only bad_alloc can come here
    return Fault(ReadFault::ReadError, e.what());
  }
}

bool ReadFileText(const std::filesystem::path& path, size_t maxBytes, std::string& out, std::string* error,
                  ReadFault* fault) noexcept {
  return ReadFileText(path.c_str(), maxBytes, out, error, fault);
}

bool ReadFileText(const char* path, size_t maxBytes, std::string& out, std::string* error,
                  ReadFault* fault) noexcept {
  FileText r = ReadFileText(path, maxBytes);
  // The fault is reported on success too, as None, while out keeps its old content on failure.
  if (fault) *fault = r.fault;
  if (!r) {
    if (error) *error = std::move(r.error);
    return false;
  }
  out = std::move(r.text);
  return true;
}

bool ReadJsonFile(const std::filesystem::path& path, size_t maxBytes, nlohmann::json& out, std::string* error,
                  ReadFault* fault, bool object) noexcept {
  try {
    std::string text;
    if (!ReadFileText(path, maxBytes, text, error, fault)) {
      out = nullptr;
      return false;
    }
    const bool ok = object ? ParseJsonObject(text, out, error) : ParseJson(text, out, error);
    // The read has already set None, so a parse failure must overwrite it.
    if (fault) *fault = ok ? ReadFault::None : ReadFault::Malformed;
    return ok;
  } catch (const std::exception& e) {
    out = nullptr;
    if (error) *error = std::string("cannot be read: ") + e.what();
    if (fault) *fault = ReadFault::ReadError;
    return false;
  }
}

}  // namespace engine
