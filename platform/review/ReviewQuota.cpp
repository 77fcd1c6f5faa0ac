/*
 * Keeps the dates on which rating sheets were shown and counts those inside a sliding window. The
 * constructor loads them, ShownWithinWindow counts and Record adds one, with the file and the list
 * in memory kept in step. A damaged file counts as a used-up quota rather than an empty one.
 */
#include "platform/review/ReviewQuota.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/Saturating.h"

namespace platform::review {

int64_t ReviewQuota::Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

ReviewQuota::ReviewQuota(std::filesystem::path file, int64_t now) : file_(std::move(file)) {
  if (file_.empty()) return;
  // Through the one bounded reader: a missing file is no sheet shown yet, any other fault a damaged one.
  nlohmann::json doc;
  std::string why;
  engine::ReadFault fault = engine::ReadFault::None;
  bool ok = engine::ReadJsonFile(file_, engine::kMaxSdkFileBytes, doc, &why, &fault);
  if (fault == engine::ReadFault::Missing) return;
  if (ok && !(doc.contains("shown") && doc["shown"].is_array())) {
    ok = false;
    why = "expected {\"shown\": [UTC seconds, ...]}";
  }
  if (ok) {
    for (const auto& d : doc["shown"]) {
      if (!d.is_number_integer()) {
        ok = false;
        why = "a date that is not a whole number of seconds";
        break;
      }
      dates_.push_back(d.get<int64_t>());
    }
  }
  if (!ok) {
    engine::Log::Error("review: the rating sheet file '" + file_.string() + "' cannot be read (" + why +
                       "); it counts as " + std::to_string(kMaxSheets) + " sheets shown now");
    // Overwrites any dates read before the bad entry. If the rewrite succeeds, these age out of
    // the window normally; if it fails, the damaged flag holds the quota full for this object's
    // life.
    dates_.assign(kMaxSheets, now);
    damaged_ = !Write(dates_);
  }
}

bool ReviewQuota::Write(const std::vector<int64_t>& dates) const {
  // Without a file this counts as success, so Record still works, in memory only.
  if (file_.empty()) return true;
  const nlohmann::json doc = {{"shown", dates}};
  std::string error;
  if (engine::ReplaceFileText(file_, doc.dump() + '\n', &error)) return true;
  engine::Log::Warning("review: cannot write the rating sheet file '" + file_.string() + "' (" + error + ")");
  return false;
}

int ReviewQuota::ShownWithinWindow(int64_t now) const {
  if (damaged_) return kMaxSheets;
  int n = 0;
  for (int64_t d : dates_) {
    // Saturation keeps extreme dates from overflowing. With now 100 and a date of 500 the
    // difference is -400, so it counts.
    if (engine::SaturatingSub64(now, d) < kWindowSeconds) ++n;  // also a date ahead of the clock
  }
  return n;
}

bool ReviewQuota::Record(int64_t now) {
  if (damaged_) return false;
  std::vector<int64_t> kept;
  for (int64_t d : dates_) {
    if (engine::SaturatingSub64(now, d) < kWindowSeconds) kept.push_back(d);
  }
  kept.push_back(now);
  // Written before the list changes, so a failed write leaves the old dates in force.
  if (!Write(kept)) return false;
  dates_ = std::move(kept);
  return true;
}

}  // namespace platform::review
