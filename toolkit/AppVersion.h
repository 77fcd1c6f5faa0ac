#pragma once
// Remembers the app version between runs and tells listeners when the running version differs
// from the previous run's (an update, or the first run: "0.0.0" to the running version).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Installed.h"
#include "engine/storage/KeyValueStore.h"
#include "toolkit/SingletonAutoInitialize.h"

namespace BrellowTools::Core::Helpers {

class AppVersion : public SingletonAutoInitialize<AppVersion> {
 public:
  using Listener = std::function<void(const std::string& pPrevious, const std::string& pCurrent)>;
  static constexpr const char* APP_VERSION = "AppVersion";
  /// What "AppVersion" can rightly hold: any non-empty text; otherwise the first run's "0.0.0".
  static inline const engine::StringRule APP_VERSION_RULE{.absent = "0.0.0"};

  /// What the check knows, for one run: made and installed by the run's owner (the publisher
  /// services, for which the check is there; a test makes its own), so every run starts before
  /// any check with no listener waiting.
  struct State : engine::Installed<State> {
    State() = default;
    ~State() { Uninstall(*this); }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    bool hasBeenUpdated = false;
    std::string previousVersion;
    std::string currentVersion;
    std::vector<Listener> whenUpdated;  ///< listeners waiting for the check
    bool isInitialized = false;         ///< the check has run
    /// The version this run checks instead of the build's (a test's); empty: PlatformVersion().
    std::string platformVersion;
  };
  /// The version string the platform reports for this build (the project version).
  static std::string PlatformVersion();

  /// Calls `pListener` at once when the check already ran and found an update; otherwise, while the
  /// check has not run, keeps it for the check. After a check that found no update it is dropped.
  static void WhenUpdated(Listener pListener);

  /// Runs the check: reads "AppVersion", compares, calls the listeners, stores the running version.
  void Awake() override;
};

}  // namespace BrellowTools::Core::Helpers
