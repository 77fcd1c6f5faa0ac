#pragma once
// The toolkit's analytics play clock: seconds of play since the app started, where a frame longer
// than one second (the app was paused or in the background) counts as one second. An auto-created
// singleton: it exists before the first scene.
#include <functional>

#include "toolkit/SingletonAutoInitialize.h"

namespace BrellowTools::NiloManager::Analyticss {

class AnalyticsTime : public SingletonAutoInitialize<AnalyticsTime> {
 public:
  /// Local wall-clock seconds; this clock's own (a test gives it a clock it steps).
  std::function<double()> clock;

  /// Seconds of play counted so far.
  float SessionPlaytime() const { return sessionPlaytime; }
  void Start() override;
  /// Adds min(the frame's wall-clock duration, 1 s).
  void Update() override;

  double previousDateTimeNow = 0;
  double timeSpan = 0;
  float sessionPlaytime = 0;

 private:
  double Now() const;
};

}  // namespace BrellowTools::NiloManager::Analyticss
