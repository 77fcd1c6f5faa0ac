/*
 * Waits out a delay, reads a JSON file once and hands its values to listeners. Update counts time
 * until Fetch, which parses the text and passes it to Deliver; Deliver can also be called
 * directly, before or after the fetch.
 */
#include "platform/remoteconfig/RemoteConfigSdk.h"

#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace platform::remoteconfig {

std::optional<nlohmann::json> ParseRemoteConfig(std::string_view pText, std::string* pError) {
  nlohmann::json doc;
  if (!engine::ParseJsonObject(pText, doc, pError, "not a JSON object of values")) return std::nullopt;
  return doc;
}

RemoteConfigSdk::RemoteConfigSdk(RemoteConfigSettings pSettings) : _settings(std::move(pSettings)) {}

void RemoteConfigSdk::Update(float pSeconds) {
  if (_fetched) return;
  _elapsed += pSeconds;
  if (_elapsed >= _settings.fetchDelay) Fetch();
}

void RemoteConfigSdk::Fetch() {
  // Set before the read, so a missing or malformed file is not tried again on the next frame.
  _fetched = true;
  if (_settings.file.empty()) return;
  // Through the one bounded reader: a missing file delivers nothing, any other fault is logged.
  std::string text, why;
  engine::ReadFault fault = engine::ReadFault::None;
  if (!engine::ReadFileText(_settings.file, engine::kMaxConfigFileBytes, text, &why, &fault)) {
    if (fault != engine::ReadFault::Missing) {
      engine::Log::Error("remote configuration '" + _settings.file.string() + "': " + why);
    }
    return;  // no remote values: the compiled ones hold
  }
  std::string error;
  auto values = ParseRemoteConfig(text, &error);
  if (!values) {
    engine::Log::Error("remote configuration '" + _settings.file.string() + "': " + error);
    return;
  }
  Deliver(std::move(*values));
}

void RemoteConfigSdk::Deliver(nlohmann::json pValues) {
  if (!pValues.is_object()) return;
  // Replaces the whole object without merging: keys absent from the new values disappear. Values
  // and ready flag are set before the listeners run, so they can read the new state.
  _values = std::move(pValues);
  _ready = true;
  // A listener may add another; walk by index.
  for (size_t i = 0; i < _listeners.size(); ++i) _listeners[i]();
}

// The pointer refers into the stored object, so it must not be kept across a Deliver.
const nlohmann::json* RemoteConfigSdk::Value(const std::string& pKey) const {
  const auto it = _values.find(pKey);
  return it == _values.end() ? nullptr : &*it;
}

}  // namespace platform::remoteconfig
