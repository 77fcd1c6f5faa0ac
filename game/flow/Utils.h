#pragma once
#include <string_view>

/// Small helpers every part of the game uses.
struct Utils {
  /// Finishes every tween running on `pTarget`: finite ones jump to their end value (their step
  /// callback runs once more, their completion callback does not), endless loops stop where they
  /// stand; all of them are removed. O(alive tweens).
  static void ResetTween(const void* pTarget);
  /// Writes `pMessage` to the engine log, only when the game manager's `debug` flag is set.
  static void Log(std::string_view pMessage);
};
