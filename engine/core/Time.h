#pragma once
#include <cstdint>

#include "engine/core/Installed.h"

namespace engine {

/// Frame timing of one run, owned by the engine context (which starts it at zero) and advanced by the
/// frame loop only. Read anywhere on the main thread through `Time::Current()`.
struct Time : Installed<Time> {
  static constexpr float kFixedDeltaTime = 0.02f;

  float deltaTime = 0;          ///< scaled seconds of the current frame
  float unscaledDeltaTime = 0;  ///< real seconds of the current frame
  double time = 0;              ///< scaled seconds since start, at the start of this frame
  double unscaledTime = 0;      ///< real seconds since start
  float timeScale = 1;          ///< multiplies the frame's real time into scaled time
  float fixedDeltaTime = kFixedDeltaTime;
  uint64_t frameCount = 0;   ///< frames begun since start
  int targetFrameRate = 60;  ///< the window loop paces itself to this
  bool inFixedStep = false;  ///< true while physics-step callbacks run
};

}  // namespace engine
