#include "app/RunMode.h"

namespace {
/// A plain start (no script, bot or frame count) becomes the demo when there is no display.
bool PlainStart(const CommandLine& o) {
  return o.scriptFile.empty() && !o.bot && o.frames < 0;
}
}  // namespace

RunMode DecideRunMode(CommandLine& options, bool pDisplay, const std::string& pWhyNot) {
  RunMode mode;
  mode.kind = options.headless ? RunMode::Kind::Headless : RunMode::Kind::Window;
  // Without a display the game does not run an invisible window: a plain start plays a short demo
  // headless, any other run goes on headless as asked.
  if (!options.headless && !pDisplay) {
    if (!options.screenshotFile.empty() || !options.recordFile.empty()) {
      mode.error = std::string("no window could be opened for ") +
                   (options.recordFile.empty() ? "--screenshot" : "--record") + ": no display: " + pWhyNot;
      return mode;
    }
    options.headless = true;
    if (PlainStart(options)) {
      mode.kind = RunMode::Kind::Demo;
      mode.notice = "rumpus: no display: " + pWhyNot + "; playing a short demo instead: the game plays " +
                    std::to_string(RunMode::kDemoLevels) + " levels by itself, nothing is saved";
      options.fresh = true;
      options.bot = true;
      options.levels = RunMode::kDemoLevels;
      options.frames = RunMode::kDemoFrameCap;
    } else {
      mode.kind = RunMode::Kind::Headless;
      mode.notice = "rumpus: no display: " + pWhyNot + "; running headless";
    }
  }
  mode.repeatable = options.headless || options.bot || !options.scriptFile.empty() || options.frames >= 0 ||
                    !options.recordFile.empty();
  return mode;
}
