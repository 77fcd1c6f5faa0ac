#pragma once
// The analytics SDK's remote configuration: a JSON object of values that arrives some time after
// start (the fetch), read from `remote-config.json` in the data folder or from the file given with
// --remote. A missing file delivers nothing and is no error; a malformed one is logged once and
// delivers nothing. The fetch waits on the game time given to Update, so headless runs repeat.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Installed.h"
namespace platform::remoteconfig {

/// Reads remote configuration text: a JSON object (any values). Anything else, nothing, with
/// `error` saying why. Pure; O(text).
std::optional<nlohmann::json> ParseRemoteConfig(std::string_view pText, std::string* pError = nullptr);

struct RemoteConfigSettings {
  /// The file read at the fetch; empty: nothing is ever delivered.
  std::filesystem::path file;
  /// Seconds of game time from start to the fetch.
  float fetchDelay = 2;
};

class RemoteConfigSdk : public engine::Installed<RemoteConfigSdk> {
 public:
  explicit RemoteConfigSdk(RemoteConfigSettings pSettings);
  ~RemoteConfigSdk() { Uninstall(*this); }
  RemoteConfigSdk(const RemoteConfigSdk&) = delete;
  RemoteConfigSdk& operator=(const RemoteConfigSdk&) = delete;

  /// Once a frame with the frame's game time: fetches once the delay has passed.
  void Update(float pSeconds);
  /// Values have been delivered.
  bool IsReady() const { return _ready; }
  /// The value of `pKey`, or nothing when it is absent (or nothing was delivered).
  const nlohmann::json* Value(const std::string& pKey) const;
  /// Called on every delivery (main thread). Listeners stay for the SDK's life.
  void OnUpdated(std::function<void()> pListener) { _listeners.push_back(std::move(pListener)); }
  /// Delivers `pValues` now, as a fetch does (an object; anything else is ignored).
  void Deliver(nlohmann::json pValues);

 private:
  void Fetch();

  RemoteConfigSettings _settings;
  float _elapsed = 0;
  bool _fetched = false;
  bool _ready = false;
  nlohmann::json _values = nlohmann::json::object();
  std::vector<std::function<void()>> _listeners;
};

}  // namespace platform::remoteconfig
