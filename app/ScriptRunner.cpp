/*
 * Plays parsed steps into the engine's input, one Tick per frame. Each tick works on the step at
 * `index_`, and either finishes it and goes on to the next or returns to wait for the next frame.
 * `phase_`, `elapsed_` and `point_` carry a step's progress between ticks. Steps with a frame
 * number wait for that frame; the others follow one another in time. Objects, controls, calls,
 * focus and resizing are reached through the resolvers.
 */
#include "app/ScriptRunner.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::Vec2;

// Resolvers may be left unset: focus and size steps are then skipped, while a call, tapObject or
// press fails the script.
ScriptRunner::ScriptRunner(std::vector<ScriptStep> steps, Resolvers resolvers)
    : steps_(std::move(steps)), resolvers_(std::move(resolvers)) {}

// The message needs `index_` before it moves to the end, where later ticks find no step to run.
// The number counts from 1, as in the parser's errors.
void ScriptRunner::Fail(const std::string& what) {
  error_ = "script step " + std::to_string(index_ + 1) + ": " + what;
  engine::Log::Error(error_);
  index_ = steps_.size();
  phase_ = 0;
}

// Focus and size go first because they need no Input. The rest are dropped when there is none.
void ScriptRunner::RunRecorded(const ScriptStep& s, Input* input) {
  if (s.kind == ScriptStep::Kind::Focus) {
    if (resolvers_.focus) resolvers_.focus(s.focused);
    return;
  }
  if (s.kind == ScriptStep::Kind::Size) {
    if (resolvers_.resize) resolvers_.resize(Vec2(float(s.x), float(s.y)));
    return;
  }
  if (!input) return;
  switch (s.kind) {
    case ScriptStep::Kind::Pointer: {
      // In double precision, so that the pixel the session recorded comes back exactly.
      const Vec2 size = input->screenSize();
      // The fraction is scaled by the current screen: x 0.25 on a width of 1280 gives 320.
      input->Enqueue(
          {s.pointer, s.pointerId, Vec2(float(s.x * double(size.x)), float(s.y * double(size.y)))});
      return;
    }
    case ScriptStep::Kind::Type:
      input->InjectText(s.name);
      return;
    case ScriptStep::Kind::Key:
      input->InjectKey(s.key);
      return;
    default:
      return;
  }
}

void ScriptRunner::Tick(float frameSeconds) {
  Input* input = Input::CurrentOrNull();
  ++frame_;
  // Steps that take no frame (a call, a zero wait) run back to back within the same tick.
  while (index_ < steps_.size()) {
    const ScriptStep& s = steps_[index_];
    const Vec2 screenSize = input ? input->screenSize() : Vec2{1, 1};
    // The next step starts from these fields, so a phase left at 1 would make a tap skip its
    // press.
    auto finish = [&] {
      ++index_;
      phase_ = 0;
      elapsed_ = 0;
    };
    if (s.frame > 0) {
      // Steps of the same frame play in one tick: with frames 5, 5 and 9, tick 5 plays two and
      // leaves the third.
      if (s.frame > frame_) return;
      RunRecorded(s, input);
      finish();
      continue;
    }
    switch (s.kind) {
      case ScriptStep::Kind::Wait:
        if (phase_ == 0) {
          phase_ = 1;
          elapsed_ = 0;
        }
        // Time is tested before it is added: a wait of 0.05 at 0.025 a frame returns twice and
        // finishes in the third tick, which also starts the next step. The small margin absorbs
        // float rounding in the sum.
        if (elapsed_ + 1e-6f >= s.seconds) {
          finish();
          continue;
        }
        elapsed_ += frameSeconds;
        return;
      case ScriptStep::Kind::Call: {
        std::string err;
        if (!resolvers_.call || !resolvers_.call(s.name, s.argsJson, err)) {
          Fail("call " + s.name + ": " + (err.empty() ? "not available" : err));
          return;
        }
        finish();
        continue;
      }
      case ScriptStep::Kind::Type:
      case ScriptStep::Kind::Key:
        // One frame each, like a key pressed by a player.
        if (input) {
          if (s.kind == ScriptStep::Kind::Type)
            input->InjectText(s.name);
          else
            input->InjectKey(s.key);
        }
        finish();
        return;
      case ScriptStep::Kind::Tap:
      case ScriptStep::Kind::TapObject:
      case ScriptStep::Kind::Press:
        // Down and up fall in two ticks. The point is found once and kept, so the release lands
        // where the press did even if the target moves.
        if (phase_ == 0) {
          std::string err;
          if (s.kind == ScriptStep::Kind::Tap) {
            point_ = s.from * screenSize;
          } else if (s.kind == ScriptStep::Kind::TapObject) {
            if (!resolvers_.objectPoint || !resolvers_.objectPoint(s.name, point_, err)) {
              Fail("tapObject " + s.name + ": " + err);
              return;
            }
          } else if (!resolvers_.controlPoint || !resolvers_.controlPoint(s.name, point_, err)) {
            Fail("press " + s.name + ": " + err);
            return;
          }
          if (input) input->InjectDown(point_);
          phase_ = 1;
          return;
        }
        if (input) input->InjectUp(point_);
        finish();
        return;
      case ScriptStep::Kind::Drag: {
        if (phase_ == 0) {
          if (input) input->InjectDown(s.from * screenSize);
          phase_ = 1;
          elapsed_ = 0;
          return;
        }
        elapsed_ += frameSeconds;
        // A drag of 0 seconds goes straight to its end, without dividing by zero.
        const float t = s.seconds <= 0 ? 1.0f : std::min(1.0f, elapsed_ / s.seconds);
        const Vec2 p = (s.from + (s.to - s.from) * t) * screenSize;
        if (input) input->InjectMove(p);
        if (t >= 1.0f) {
          // A timed drag rests one frame at its end before the release. For 0.1 seconds at 0.05 a
          // frame: down, halfway, end, then end again with up.
          if (phase_ == 2 || s.seconds <= 0) {
            if (input) input->InjectUp(s.to * screenSize);
            finish();
          } else {
            phase_ = 2;
          }
        }
        return;
      }
      case ScriptStep::Kind::Pointer:
      case ScriptStep::Kind::Focus:
      case ScriptStep::Kind::Size:
        // Only recorded steps are of these kinds (they carry their frame, above).
        RunRecorded(s, input);
        finish();
        continue;
    }
  }
}
