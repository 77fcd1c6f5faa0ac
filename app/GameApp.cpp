#include "app/GameApp.h"

#include <cstdio>
#include <string>
#include <utility>

#include "app/GameGlue.h"
#include "app/ScriptRunner.h"
#include "app/StopSignals.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/Trace.h"
#include "engine/core/WallClock.h"
#include "engine/render/Window.h"

using namespace engine;

GameApp::GameApp(CommandLine options, RunInputs inputs)
    : options_(std::move(options)), inputs_(std::move(inputs)) {}

GameApp::~GameApp() = default;

int GameApp::Run() {
  if (const auto failed = Begin()) return *failed;
  while (Step()) {
  }
  return End();
}

std::optional<int> GameApp::Begin() {
  std::string why;
  const bool display = options_.headless || Window::DisplayAvailable(&why);
  mode_ = DecideRunMode(options_, display, why);
  if (!mode_.error.empty()) {
    Log::Error(mode_.error);
    return 1;
  }
  if (!mode_.notice.empty()) {
    std::printf("%s\n", mode_.notice.c_str());
    std::fflush(stdout);
  }
  // A run that must repeat reads the wall clock through a clock that follows its own time, so ad
  // pacing and idle ads fall on the same frames in a window as headless.
  WallClock::followGameTime = mode_.repeatable;
  services_ = std::make_unique<PlatformServices>();
  if (const auto failed = services_->Open(options_, inputs_)) return failed;
  if (mode_.demo()) services_->glue().PrintLevelProgress();
  if (inputs_.script)
    script_ = std::make_unique<ScriptRunner>(std::move(*inputs_.script), services_->glue().ScriptResolvers());
  return std::nullopt;
}

bool GameApp::Step() {
  GameGlue& glue = services_->glue();
  constexpr double frameSeconds = 1.0 / 60.0;
  int64_t& frame = frame_;
  int& exitCode = exitCode_;
  // Whether the run ends after the frame just run; the frame is then the last one shown.
  auto ends = [&] {
    if (StopSignal() != 0) return true;
    if (!Trace::failure().empty()) {
      exitCode = 1;  // the run was asked for its trace: it does not go on without one
      return true;
    }
    if (glue.GameCannotGoOn()) {
      exitCode = 1;
      return true;
    }
    if (options_.bot && glue.BotFailed()) {
      exitCode = 1;  // the bot gave up: the game made no progress
      return true;
    }
    if (options_.frames >= 0 && frame >= options_.frames) return true;
    const bool scriptDone = !script_ || script_->done();
    // The bot ends the run once it has played its levels, whatever frame cap was given.
    if (options_.bot && glue.BotDone() && scriptDone) return true;
    if (options_.frames < 0 && options_.headless) {
      if (script_ && scriptDone && !options_.bot) return true;
      if (!script_ && !options_.bot && frame >= 60) return true;
    }
    return false;
  };
  if (!glue.PollWindow()) return false;
  if (script_) {
    script_->Tick(static_cast<float>(frameSeconds));
    if (!script_->error().empty()) {
      exitCode = 1;
      return false;
    }
  }
  glue.BeforeFrame();
  services_->engine().Frame(glue.FrameSeconds(frameSeconds));
  ++frame;
  if (afterFrame) afterFrame(frame);
  const bool last = ends();
  glue.AfterFrame(frame, last);
  return !last;
}

int GameApp::End() {
  GameGlue& glue = services_->glue();
  int exitCode = exitCode_;
  if (const int signal = StopSignal()) {
    Log::Warning(std::string("stopped by ") + StopSignalName(signal) + " after frame " +
                 std::to_string(frame_));
    exitCode = 128 + signal;
  }
  if (!glue.Finish() && exitCode == 0) exitCode = 1;
  if (!Trace::failure().empty()) {
    std::fprintf(stderr, "rumpus: the trace file '%s' cannot be written: %s\n", options_.traceFile.c_str(),
                 Trace::failure().c_str());
    if (exitCode == 0) exitCode = 1;
  }
  host::PersistFiles();  // the analytics and the libraries' files written since the last save
  if (mode_.demo()) {
    std::printf(
        "rumpus: to play in a window, start rumpus (or make run) where there is a display: a desktop "
        "session, or DISPLAY set to a running X server\n");
  }
  return exitCode;
}
