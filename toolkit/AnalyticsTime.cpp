/*
 * Builds play time from the differences between successive clock readings, so Start must take the
 * first reading before Update can measure a frame.
 */
#include "toolkit/AnalyticsTime.h"

#include <algorithm>
#include <chrono>

namespace BrellowTools::NiloManager::Analyticss {

double AnalyticsTime::Now() const {
  if (clock) return clock();
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void AnalyticsTime::Start() {
  previousDateTimeNow = Now();
}

void AnalyticsTime::Update() {
  const double now = Now();
  timeSpan = now - previousDateTimeNow;
  previousDateTimeNow = now;
  // A 0.02 s frame adds 0.02; a 90 s gap adds 1.
  sessionPlaytime += static_cast<float>(std::min(timeSpan, 1.0));
}

}  // namespace BrellowTools::NiloManager::Analyticss
