#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/PlatformServices.h"
#include "app/RunInputs.h"
#include "app/RunMode.h"

class ScriptRunner;

/// One run of the game: decides how it plays (RunMode), opens what the platform gives it
/// (PlatformServices: the store, the trace, the engine, the outside SDKs, the game scene) and runs
/// frames (in a window, or headless at exactly 1/60 s a frame) until the window closes, the frame
/// count is reached, the script ends or the bot has finished its levels.
class GameApp {
 public:
  /// The exit code of a start on a data folder another running game holds (nothing was written).
  static constexpr int kExitSaveInUse = 3;

  /// `inputs`: what PrepareRun read and checked for these options (none: no script, the game's ad profile).
  explicit GameApp(CommandLine options, RunInputs inputs = {});
  ~GameApp();
  /// Runs to the end; returns the process exit code (0, or 1 when the run could not start or a
  /// script step failed, or the bot got stuck, or kExitSaveInUse).
  int Run();
  /// The same run for a host that owns the loop (the browser's animation frames): Begin() starts it
  /// (an exit code when it could not start), Step() runs one frame and says whether another
  /// follows, End() finishes it (the final trace line, the store closed) and gives the exit code.
  std::optional<int> Begin();
  bool Step();
  int End();

  /// Called after each frame with the number of frames run so far, before the run decides whether to
  /// end (for measuring runs: the allocation test, the benchmarks). Set before Run.
  std::function<void(int64_t framesRun)> afterFrame;

 private:
  CommandLine options_;
  RunInputs inputs_;
  RunMode mode_;
  std::unique_ptr<PlatformServices> services_;
  std::unique_ptr<ScriptRunner> script_;  // goes before the services its steps reach
  int64_t frame_ = 0;
  int exitCode_ = 0;
};
