#pragma once
// What every rewarded offer of the interface does while it is enabled: show whether a video is ready
// now, announce the offer to the ad policy under its placement, and follow the availability until
// it is disabled. The offers reach ads only through the policy's public interface.
#include <functional>
#include <string>

#include "engine/scene/Object.h"

namespace engine {
class Component;
}

class RewardedAvailability {
 public:
  /// True when the ad policy exists and has a rewarded video ready.
  static bool Ready();
  /// Calls `pShow(Ready())` now, proposes the offer at `pPlacement`, then calls `pShow` on every
  /// change of availability until Stop (or until `pOwner` goes).
  void Follow(const engine::Component& pOwner, const std::string& pPlacement,
              const std::function<void(bool)>& pShow);
  void Stop();
  /// Shows a video at `pPlacement` when one is ready; `pDone(earned)` runs at most once, later, and
  /// not at all when no video was ready (the return value is then false).
  static bool Show(const std::string& pPlacement, std::function<void(bool)> pDone);

 private:
  engine::ListenerId _availableId = 0, _notAvailableId = 0;
};
