#pragma once
// How a run plays, decided once from its flags and the display before anything is opened: in a
// window; headless (asked for, or no display answers); or, for a plain start without a display, a
// short demo (the bot plays a few levels headless and nothing is saved). A run that must repeat
// (headless, the bot, a script, a frame count, a recording) reads the wall clock through game time.
#include <string>

#include "app/CommandLine.h"

struct RunMode {
  enum class Kind { Window, Headless, Demo };
  /// Levels and frames the demo plays.
  static constexpr int kDemoLevels = 3;
  static constexpr int64_t kDemoFrameCap = int64_t{60} * 60 * 15;

  Kind kind = Kind::Window;
  /// The wall clock follows the run's own time, so ad pacing falls on the same frames every time.
  bool repeatable = false;
  /// The line to print before the run starts ("" for none).
  std::string notice;
  /// Why the run cannot start ("" when it can): a window was needed and no display answers.
  std::string error;

  bool demo() const { return kind == Kind::Demo; }
};

/// Decides the mode of a run with `options` when a display answers (`pDisplay`) or not (`pWhyNot`
/// says why), and makes `options` say it: headless without a display, and the demo's own flags (a
/// fresh store, the bot, its levels and frame cap).
RunMode DecideRunMode(CommandLine& options, bool pDisplay, const std::string& pWhyNot);
