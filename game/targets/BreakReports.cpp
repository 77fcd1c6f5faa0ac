/*
 * Forwards prop breaks to receivers kept in one function-local static.
 */
#include "game/targets/BreakReports.h"

namespace targets {

BreakReports& Reports() {
  static BreakReports reports;
  return reports;
}

bool ReportPropBroken() {
  // Calling an empty std::function throws, hence the test.
  const auto& f = Reports().propBroken;
  return f ? f() : false;
}

void PlayBreakSound(BreakSound pSound, float pVolume, float pPitch) {
  if (const auto& f = Reports().playSound) f(pSound, pVolume, pPitch);
}

}  // namespace targets
