#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/core/Math.h"

/// Plays the game by itself through the same input path as a player: taps the play area to start,
/// aims at intact props of the level (turning by dragging when none is in view), waits for the shoot
/// interval, and after each completed level waits for the end screen and resets. Deterministic: it
/// draws no random numbers, so a seeded run with the bot repeats exactly.
class Bot {
 public:
  explicit Bot(int levels) : levels_(levels) {}
  /// Decides this frame's input (called before the frame runs).
  void Tick();
  /// True once `levels` levels were completed and the game is back on the title screen.
  bool done() const { return done_; }
  int completed() const { return completed_; }

 private:
  void Press(engine::Vec2 screen);
  void Release();
  bool AimAndShoot();
  void Turn();

  int levels_;
  int completed_ = 0;
  bool done_ = false;
  int lastState_ = -1;
  int64_t stateFrames_ = 0;  // frames spent in the current state
  int releaseIn_ = -1;       // frames until the held pointer is released
  engine::Vec2 held_{0};
  engine::Vec2 dragTo_{0};
  int dragFrames_ = 0;
  int waitFrames_ = 0;
  int waitAfterRelease_ = 0;  // frames of rest once the pointer is up
  uint64_t lastTarget_ = 0;
  std::unordered_map<uint64_t, int> throwsAt_;  // throws aimed at each prop, to give up on stuck ones
};
