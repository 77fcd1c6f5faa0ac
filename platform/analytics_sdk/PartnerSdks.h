#pragma once
// The attribution SDK and the social SDK of this build. Each starts with its key or app id and
// records what the game hands it, in order, to the run trace ("attribution" / "social" lines) and in
// memory for inspection; neither sends anything anywhere. Each is made and installed by the publisher
// services of a run (a test makes its own) and reached through `Current()`.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Installed.h"

namespace platform {

class AttributionSdk final : public engine::Installed<AttributionSdk> {
 public:
  struct Event {
    std::string name;
    std::map<std::string, std::string> parameters;
  };
  AttributionSdk() = default;
  ~AttributionSdk();
  AttributionSdk(const AttributionSdk&) = delete;
  AttributionSdk& operator=(const AttributionSdk&) = delete;

  /// Takes the app key and app id; an empty key leaves the SDK stopped (logged).
  void InitSdk(const std::string& pAppKey, const std::string& pAppId);
  /// Starts tracking (after InitSdk with a key). Until then IsStopped() is true.
  void Start();
  bool IsStopped() const { return !_started; }
  /// Records an event while started; dropped otherwise.
  void SendEvent(const std::string& pName, const std::map<std::string, std::string>& pParameters = {});
  const std::vector<Event>& events() const { return _events; }
  const std::string& appKey() const { return _appKey; }
  const std::string& appId() const { return _appId; }

 private:
  std::string _appKey, _appId;
  bool _started = false;
  std::vector<Event> _events;
};

class SocialSdk final : public engine::Installed<SocialSdk> {
 public:
  SocialSdk() = default;
  ~SocialSdk();
  SocialSdk(const SocialSdk&) = delete;
  SocialSdk& operator=(const SocialSdk&) = delete;
  /// Initialises with the app id and answers `pOnDone(success)` at once: an empty app id fails.
  void Init(const std::string& pAppId, const std::function<void(bool)>& pOnDone);
  bool IsInitialized() const { return _initialized; }
  /// Records an app activation (only once initialised).
  void ActivateApp();
  int activations() const { return _activations; }
  const std::string& appId() const { return _appId; }

 private:
  std::string _appId;
  bool _initialized = false;
  int _activations = 0;
};

}  // namespace platform
