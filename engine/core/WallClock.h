#pragma once
// The wall clock as the game reads it (ad pacing, time stamps). In a window it is the system's UTC
// clock; a headless run reads one clock that follows the run's own unscaled time from a fixed start,
// so a seeded headless run paces its ads exactly the same each time.
#include <chrono>
#include <cstdint>

#include "engine/core/Time.h"

namespace engine {

struct WallClock {
  /// 2026-01-01T00:00:00Z: where a headless run's clock starts.
  static constexpr double kHeadlessEpoch = 1767225600.0;
  /// True: follow the run's unscaled time (set once, by the runner, before the first frame).
  static inline bool followGameTime = false;

  /// Seconds since the Unix epoch (UTC), fractional. Main thread.
  static double Now() {
    if (followGameTime) return kHeadlessEpoch + Time::Current().unscaledTime;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  }
  /// Whole seconds since the Unix epoch (UTC).
  static int64_t NowSeconds() { return static_cast<int64_t>(Now()); }
};

}  // namespace engine
