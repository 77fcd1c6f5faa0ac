/*
 * Compares the stored version with the running one at wake and passes a difference on to
 * listeners. Listeners added before the check wait in the installed State; later ones are answered
 * from the result kept there.
 */
#include "toolkit/AppVersion.h"

#include "engine/storage/KeyValueStore.h"
#include "toolkit/SavedStore.h"

#ifndef RUMPUS_VERSION
#define RUMPUS_VERSION "0.0.1"
#endif

namespace BrellowTools::Core::Helpers {

std::string AppVersion::PlatformVersion() {
  return RUMPUS_VERSION;
}

void AppVersion::WhenUpdated(Listener pListener) {
  State& s = State::Current();
  if (s.isInitialized) {
    if (s.hasBeenUpdated) pListener(s.previousVersion, s.currentVersion);
    return;
  }
  s.whenUpdated.push_back(std::move(pListener));
}

void AppVersion::Awake() {
  SingletonAutoInitialize::Awake();
  State& s = State::Current();
  engine::KeyValueStore& store = SavedStore();
  // The stored value has to be read before SetString overwrites it below, or both versions would
  // be equal and no update would be seen.
  s.previousVersion = store.ReadString(APP_VERSION, APP_VERSION_RULE);
  s.currentVersion = s.platformVersion.empty() ? PlatformVersion() : s.platformVersion;
  s.hasBeenUpdated = s.previousVersion != s.currentVersion;
  // Listeners run from a copy: one may add another listener while the check runs.
  std::vector<Listener> listeners;
  listeners.swap(s.whenUpdated);
  if (s.hasBeenUpdated) {
    for (auto& l : listeners) l(s.previousVersion, s.currentVersion);
  }
  s.isInitialized = true;
  store.SetString(APP_VERSION, s.currentVersion);
}

}  // namespace BrellowTools::Core::Helpers
