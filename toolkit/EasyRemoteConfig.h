#pragma once
// Remote configuration of static settings: each registered field (key, type, target) is replaced by
// the analytics SDK's remote value of its key each time the remote configuration arrives. A missing
// key keeps the field; a value of the wrong type, out of the field's range or not parsable keeps the
// compiled value with one warning naming the key. The ranges are ours: a pacing value no player
// should get (a negative gap, an interval of days) is refused like one that does not parse. Each key
// then sends one analytics design event "EasyRemoteConfig:KEY:TEXT" with the text received (for an
// absent key, the last one received, at first the compiled value), and the listeners are told. Values
// set remotely are never saved: each run starts from the compiled values.
// Trace lines "remote": {key, value (what arrived, as JSON), result: "applied" | "refused", reason}.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform::remoteconfig {
class RemoteConfigSdk;
}

namespace BrellowTools::RemoteConfigs {

/// One registry entry.
class RemoteConfig {
 public:
  using Field = std::variant<int32_t*, float*, bool*, std::string*>;
  RemoteConfig(std::string pKey, std::string pDescription, Field pField, double pMin, double pMax);

  const std::string& Key() const { return _key; }
  const std::string& Description() const { return _description; }
  /// "Int", "Float", "Bool" or "String".
  const std::string& Type() const { return _type; }
  /// The value in force, as text.
  const std::string& Value() const { return _value; }
  /// The text last received for the key (a string as it came, any other value as JSON), whether or
  /// not it was applied; before any, the compiled value's text.
  const std::string& Received() const { return _received; }
  const Field& FieldRef() const { return _field; }

  enum class Result { Applied, Missing, WrongType, OutOfRange, Unparsable };
  /// Sets the field from a remote value (null: the key is absent). Anything but Applied or Missing
  /// puts the compiled value back. Updates Value() to the value in force and Received() to the text.
  Result Set(const nlohmann::json* pRemote);
  /// The field's current value as text.
  std::string CurrentText() const;

 private:
  std::string _key;
  std::string _description;
  std::string _type;
  std::string _value;
  std::string _received;
  Field _field;
  double _min;
  double _max;
  std::variant<int32_t, float, bool, std::string> _compiled;
};

const char* ResultName(RemoteConfig::Result pResult);

class EasyRemoteConfig {
 public:
  enum class Backends { AnalyticsSdk = 0 };

  /// The registry of this configuration (the program's fields, fixed at build time): each field opts in
  /// once, before Initialize, with its value then as its compiled value. Numbers outside [min, max] are
  /// refused.
  void Register(std::string pKey, std::string pDescription, int32_t* pField, int32_t pMin, int32_t pMax);
  void Register(std::string pKey, std::string pDescription, float* pField, float pMin, float pMax);
  void Register(std::string pKey, std::string pDescription, bool* pField);
  /// Called after every application of remote values.
  void OnRemoteConfigsUpdated(std::function<void()> pMethod);

  bool initializeAtStart = true;
  Backends backend = Backends::AnalyticsSdk;
  std::vector<RemoteConfig> remoteConfigs;
  std::vector<std::function<void()>> onRemoteConfigsUpdateds;
  std::vector<RemoteConfig> debugRemoteConfigs;
  bool isRemoteConfigFetched = false;

  /// Connects the registry to `pSdk` (null: nothing ever arrives). If its values are already there they
  /// are applied now.
  void Initialize(platform::remoteconfig::RemoteConfigSdk* pSdk);
  /// Calls `pAction` at once when values were applied already, else once after the next application.
  void WhenRemoteConfigFetched(std::function<void()> pAction);
  /// The application step (the SDK's notification).
  void Apply();

 private:
  platform::remoteconfig::RemoteConfigSdk* _sdk = nullptr;
  std::vector<std::function<void()>> _whenFetched;
};

}  // namespace BrellowTools::RemoteConfigs
