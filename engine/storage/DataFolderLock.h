#pragma once
#include <filesystem>
#include <string>

namespace engine {

/// One game per data folder: an exclusive flock(2) on `rumpus.lock` in the folder, held for as long as
/// this object lives (the kernel lets go of it when the process ends, however it ends). The file holds the
/// process id of its holder, so a second game can say who has the folder.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "rumpus.lock";

  enum class Status {
    Held,     ///< this process holds the folder
    InUse,    ///< another running process holds it; nothing was created or written
    NotHeld,  ///< no lock can be had (a folder that cannot be written, a file system without locks)
  };

  /// Takes the lock of `dir`, creating the folder and the lock file when missing. Never waits.
  explicit DataFolderLock(const std::filesystem::path& dir);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  Status status() const { return status_; }
  /// InUse: the holder's process id as its file gives it (0 when unknown). NotHeld: why ("" for a folder
  /// that cannot be written, where no game can change anything and no lock is needed).
  long holder() const { return holder_; }
  const std::string& reason() const { return reason_; }

 private:
  int fd_ = -1;
  Status status_ = Status::NotHeld;
  long holder_ = 0;
  std::string reason_;
};

}  // namespace engine
