#pragma once
#include <cstdint>

namespace engine {

/// Frame timing, advanced by the frame loop only. Read anywhere on the main thread.
struct Time {
  static constexpr float kFixedDeltaTime = 0.02f;

  static inline float deltaTime = 0;          ///< scaled seconds of the current frame
  static inline float unscaledDeltaTime = 0;  ///< real seconds of the current frame
  static inline double time = 0;              ///< scaled seconds since start, at the start of this frame
  static inline double unscaledTime = 0;      ///< real seconds since start
  static inline float timeScale = 1;          ///< multiplies the frame's real time into scaled time
  static inline float fixedDeltaTime = kFixedDeltaTime;
  static inline uint64_t frameCount = 0;   ///< frames begun since start
  static inline int targetFrameRate = 60;  ///< the window loop paces itself to this
  static inline bool inFixedStep = false;  ///< true while physics-step callbacks run

  /// Back to the start-of-run values (tests, a fresh headless run).
  static void Reset() {
    deltaTime = unscaledDeltaTime = 0;
    time = unscaledTime = 0;
    timeScale = 1;
    fixedDeltaTime = kFixedDeltaTime;
    frameCount = 0;
    targetFrameRate = 60;
    inFixedStep = false;
  }
};

}  // namespace engine
