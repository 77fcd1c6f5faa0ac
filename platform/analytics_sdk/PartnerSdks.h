#pragma once
// The attribution SDK and the social SDK of this build. Each starts with its key or app id and
// records what the game hands it, in order, to the run trace ("attribution" / "social" lines); the
// attribution SDK also keeps its most recent events in memory for inspection. Neither sends anything
// anywhere. Each is made and installed by the publisher
// services of a run (a test makes its own) and reached through `Current()`.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Installed.h"

namespace platform {

class AttributionSdk final : public engine::Installed<AttributionSdk> {
 public:
  /// A parameter as the caller hands it: copied into the SDK's own strings when it is kept.
  using Parameter = std::pair<std::string_view, std::string_view>;
  /// One kept event: its name and its parameters, in the order given.
  struct Event {
    std::string name;
    /// The value of `pKey`, or null when the event has no such parameter.
    const std::string* Find(std::string_view pKey) const;
    std::span<const std::pair<std::string, std::string>> parameters() const {
      return {_parameters.data(), _count};
    }

   private:
    friend class AttributionSdk;
    // Grown once and written over, so a kept slot allocates nothing after the first few events.
    std::vector<std::pair<std::string, std::string>> _parameters;
    size_t _count = 0;
  };
  /// The most recent events kept for inspection; older ones are written over.
  static constexpr size_t kRecentEvents = 64;
  /// Parameters each kept slot has room for from the start (an event with more grows its slot).
  static constexpr size_t kParameterRoom = 6;

  AttributionSdk() = default;
  ~AttributionSdk();
  AttributionSdk(const AttributionSdk&) = delete;
  AttributionSdk& operator=(const AttributionSdk&) = delete;

  /// Takes the app key and app id; an empty key leaves the SDK stopped (logged).
  void InitSdk(const std::string& pAppKey, const std::string& pAppId);
  /// Starts tracking (after InitSdk with a key). Until then IsStopped() is true.
  void Start();
  bool IsStopped() const { return !_started; }
  /// Records an event while started (its trace line is written at once); dropped otherwise.
  void SendEvent(std::string_view pName, std::initializer_list<Parameter> pParameters = {});
  /// Events sent since the start, kept or not.
  uint64_t eventsSent() const { return _sent; }
  /// How many of the most recent events are kept (at most kRecentEvents).
  size_t recentCount() const { return _sent < kRecentEvents ? static_cast<size_t>(_sent) : kRecentEvents; }
  /// The `pIndex`-th kept event, oldest first (`pIndex` below recentCount()).
  const Event& recent(size_t pIndex) const;
  const std::string& appKey() const { return _appKey; }
  const std::string& appId() const { return _appId; }

 private:
  std::string _appKey, _appId;
  bool _started = false;
  std::array<Event, kRecentEvents> _recent;  // a ring: event n is in slot n % kRecentEvents
  uint64_t _sent = 0;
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
