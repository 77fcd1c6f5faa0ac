#pragma once
#include <functional>

namespace engine {

class World;

/// The one frame loop, the same in the window and headless. A frame runs, in order:
///   1. input events are dispatched (UI first, then the play area)            hooks.input
///   2. 0..N physics steps of Time::Current().fixedDeltaTime for the accumulated scaled time (capped):
///      FixedUpdate callbacks, then the physics step, then contact callbacks  hooks.physics*
///   3. Update callbacks, then resumed routines (next-frame, timed), then tweens
///   4. LateUpdate callbacks
///   5. removal of objects destroyed during the frame (gone before drawing)
///   6. sound positions, then drawing (windowed only)                        hooks.audio, hooks.draw
///   7. end-of-frame routines, then a second removal pass
/// Subsystems plug in through hooks, so the loop itself knows only the world and the routines.
class FrameLoop {
 public:
  struct Hooks {
    std::function<void()> input;
    std::function<void()> physicsBeforeStep;   ///< bodies added/removed, kinematic bodies follow nodes
    std::function<void(float)> physicsStep;    ///< the simulation step itself (world locked)
    std::function<void()> physicsAfterStep;    ///< dynamic bodies drive nodes, contact callbacks
    std::function<void(float, float)> tweens;  ///< scaled and unscaled seconds of the frame
    std::function<void()> audio;
    std::function<void()> draw;
  };

  explicit FrameLoop(World& world) : world_(world) {}
  Hooks& hooks() { return hooks_; }

  /// Runs one frame that lasted `realSeconds` (headless: exactly 1/60).
  void Frame(double realSeconds);
  /// Most physics steps one frame may take; time beyond them is dropped (a slow frame slows the
  /// game instead of spiralling).
  void SetMaxStepsPerFrame(int n) { maxSteps_ = n; }
  int stepsLastFrame() const { return stepsLastFrame_; }
  /// When paused (app in the background) frames do nothing at all.
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }

 private:
  World& world_;
  Hooks hooks_;
  double accumulator_ = 0;
  int maxSteps_ = 8;
  int stepsLastFrame_ = 0;
  bool paused_ = false;
};

}  // namespace engine
