#pragma once
// How often the store's rating sheet may show: at most kMaxSheets times in any kWindowDays days, as
// the stores allow. The dates of the sheets shown are kept in a small JSON file of their own in the
// data folder ({"shown": [UTC seconds, ...]}); without a file (a fresh run) they live for the run.
//
// A file that cannot be read as such a list counts as a full quota: it is rewritten as three sheets
// shown when it was read, so a damaged or edited file never gives more sheets, and a year later the
// quota is whole again. Dates in the future (a clock set back) count as
// recent. A sheet is allowed only once its date is on disk: when the file cannot be written, no sheet.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::review {

class ReviewQuota {
 public:
  static constexpr int kMaxSheets = 3;
  static constexpr int64_t kWindowDays = 365;
  static constexpr int64_t kWindowSeconds = kWindowDays * 24 * 60 * 60;

  /// Reads `file` (empty: keep the dates in memory only). A missing file is an empty list; a
  /// damaged one is logged once, counts as full from `now` on and is rewritten so.
  explicit ReviewQuota(std::filesystem::path file, int64_t now = Now());

  /// Sheets shown in the window ending at `now` (UTC seconds).
  int ShownWithinWindow(int64_t now) const;
  bool MayShow(int64_t now) const { return ShownWithinWindow(now) < kMaxSheets; }
  /// Records a sheet shown at `now` and writes the file (dates older than the window are dropped).
  /// False, with a log line, when the file could not be written: the caller then shows nothing.
  bool Record(int64_t now);

  const std::vector<int64_t>& dates() const { return dates_; }
  /// Seconds since the epoch, UTC.
  static int64_t Now();

 private:
  bool Write(const std::vector<int64_t>& dates) const;
  std::filesystem::path file_;
  std::vector<int64_t> dates_;
  bool damaged_ = false;
};

}  // namespace platform::review
