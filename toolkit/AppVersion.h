#pragma once
// Remembers the app version between runs and tells listeners when the running version differs
// from the previous run's (an update, or the first run: "0.0.0" to the running version).
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "toolkit/SingletonAutoInitialize.h"

namespace BrellowTools::Core::Helpers {

class AppVersion : public SingletonAutoInitialize<AppVersion> {
 public:
  using Listener = std::function<void(const std::string& pPrevious, const std::string& pCurrent)>;
  static constexpr const char* APP_VERSION = "AppVersion";
  /// What "AppVersion" can rightly hold: any non-empty text; otherwise the first run's "0.0.0".
  static inline const engine::StringRule APP_VERSION_RULE{.absent = "0.0.0"};

  static inline bool hasBeenUpdated = false;
  static inline std::string previousVersion;
  static inline std::string currentVersion;
  static inline std::vector<Listener> whenUpdated;
  static inline bool isInitialized = false;
  /// The version string the platform reports for this build (the project version).
  static std::string PlatformVersion();
  /// Replaces what PlatformVersion reports (tests, builds stamped later); empty: the project version.
  static void SetPlatformVersion(std::string pVersion);

  /// Calls `pListener` at once when the check already ran and found an update; otherwise, while the
  /// check has not run, keeps it for the check. After a check that found no update it is dropped.
  static void WhenUpdated(Listener pListener);

  /// Back to the state before any check (a new run in the same process: tests).
  static void ResetState();

  /// Runs the check: reads "AppVersion", compares, calls the listeners, stores the running version.
  void Awake() override;
};

}  // namespace BrellowTools::Core::Helpers
