#pragma once
// A full disk for this process: no file may grow past `bytes` (RLIMIT_FSIZE; writes past it fail with
// EFBIG, the signal the kernel would send is ignored). Restored by the destructor. Tests run one per
// process, so nothing else of the process sees it.
#include <signal.h>
#include <sys/resource.h>

class DiskFull {
 public:
  explicit DiskFull(rlim_t bytes = 0) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~DiskFull() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

 private:
  rlimit old_{};
  sighandler_t oldHandler_ = SIG_DFL;
};
