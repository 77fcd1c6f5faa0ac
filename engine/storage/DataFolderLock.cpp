#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& dir) {
  const std::filesystem::path file = dir / kFileName;
  std::error_code ec;
  // A lock file that is there already is only opened: the second game of a folder creates nothing.
  fd_ = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd_ < 0 && errno == ENOENT) {
    std::filesystem::create_directories(dir, ec);
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  }
  // A folder that cannot be written still has its lock read-only (flock needs no write access).
  const bool readOnlyFolder = fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
  if (readOnlyFolder) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    // A folder nobody may write needs no lock: no game can change anything in it.
    if (!readOnlyFolder) reason_ = std::string("cannot open ") + file.string() + ": " + std::strerror(errno);
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      status_ = Status::InUse;
      char text[32] = {};
      if (::pread(fd_, text, sizeof text - 1, 0) > 0) holder_ = std::strtol(text, nullptr, 10);
    } else {
      reason_ = std::string("cannot lock ") + file.string() + ": " + std::strerror(error);
    }
    ::close(fd_);
    fd_ = -1;
    return;
  }
  status_ = Status::Held;
  // Who holds it, for the message of a second game; a full disk only costs that message its number.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::pwrite(fd_, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size())) {
    const int cut = ::ftruncate(fd_, static_cast<off_t>(pid.size()));
    (void)cut;
  }
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
