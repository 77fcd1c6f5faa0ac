#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"

namespace engine {
class Input;
}

/// Plays a parsed script into the input queue, one frame at a time, before each frame runs.
/// Taps press on one frame and release on the next; drags move once per frame; waits count the
/// frame time; typed text and keys take one frame each. Steps that name things (tapObject, press, call) go
/// through the resolvers, which return an error text when the thing is missing; the runner stops at the first
/// error. A recorded (frame-stamped) step waits for its frame, then goes into that frame's input with every
/// other step of the same frame, in order.
class ScriptRunner {
 public:
  struct Resolvers {
    /// Screen point (pixels) of the centre of the first active object of that name.
    std::function<bool(const std::string& name, engine::Vec2& screen, std::string& error)> objectPoint;
    /// Screen point (pixels) of the centre of a layout control given by its path.
    std::function<bool(const std::string& path, engine::Vec2& screen, std::string& error)> controlPoint;
    /// Runs a bindable operation with JSON arguments.
    std::function<bool(const std::string& op, const std::string& argsJson, std::string& error)> call;
    /// The window got (true) or lost the focus, as a recorded session says.
    std::function<void(bool focused)> focus;
    /// The window's drawable size changed to `pixels`, as a recorded session says.
    std::function<void(engine::Vec2 pixels)> resize;
  };

  ScriptRunner(std::vector<ScriptStep> steps, Resolvers resolvers);
  /// Feeds this frame's input. `frameSeconds` is the time the coming frame lasts.
  void Tick(float frameSeconds);
  bool done() const { return index_ >= steps_.size() && phase_ == 0; }
  /// The error that stopped the script (empty when none).
  const std::string& error() const { return error_; }

 private:
  void Fail(const std::string& what);
  void RunRecorded(const ScriptStep& step, engine::Input* input);
  std::vector<ScriptStep> steps_;
  Resolvers resolvers_;
  size_t index_ = 0;
  int64_t frame_ = 0;  // the frame the coming input belongs to, from 1
  int phase_ = 0;      // 0: start the step; 1+: the step is in progress
  float elapsed_ = 0;
  engine::Vec2 point_{0};
  std::string error_;
};
