#include "toolkit/AppVersion.h"

#include "engine/storage/KeyValueStore.h"
#include "toolkit/SavedStore.h"

#ifndef RUMPUS_VERSION
#define RUMPUS_VERSION "0.0.1"
#endif

namespace BrellowTools::Core::Helpers {
namespace {
std::string& VersionOverride() {
  static std::string v;
  return v;
}
}  // namespace

std::string AppVersion::PlatformVersion() {
  return VersionOverride().empty() ? RUMPUS_VERSION : VersionOverride();
}

void AppVersion::SetPlatformVersion(std::string pVersion) {
  VersionOverride() = std::move(pVersion);
}

void AppVersion::WhenUpdated(Listener pListener) {
  if (isInitialized) {
    if (hasBeenUpdated) pListener(previousVersion, currentVersion);
    return;
  }
  whenUpdated.push_back(std::move(pListener));
}

void AppVersion::ResetState() {
  hasBeenUpdated = false;
  previousVersion.clear();
  currentVersion.clear();
  whenUpdated.clear();
  isInitialized = false;
}

void AppVersion::Awake() {
  SingletonAutoInitialize::Awake();
  engine::KeyValueStore& store = SavedStore();
  previousVersion = store.ReadString(APP_VERSION, APP_VERSION_RULE);
  currentVersion = PlatformVersion();
  hasBeenUpdated = previousVersion != currentVersion;
  // Listeners run from a copy: one may add another listener while the check runs.
  std::vector<Listener> listeners;
  listeners.swap(whenUpdated);
  if (hasBeenUpdated) {
    for (auto& l : listeners) l(previousVersion, currentVersion);
  }
  isInitialized = true;
  store.SetString(APP_VERSION, currentVersion);
}

}  // namespace BrellowTools::Core::Helpers
