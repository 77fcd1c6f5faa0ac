#include <csignal>
#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>
#endif

#include "app/AssetCheck.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/RunInputs.h"
#include "app/Script.h"
#include "app/StopSignals.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Strings.h"

#ifdef __EMSCRIPTEN__
namespace {
// The browser owns the loop: one game frame per animation frame, the frame order unchanged.
void BrowserFrame(void* game) {
  auto* app = static_cast<GameApp*>(game);
  if (app->Step()) return;
  emscripten_cancel_main_loop();
  const int code = app->End();
  delete app;
  EM_ASM(
      {
        if (Module.onRunEnded) Module.onRunEnded($0);
      },
      code);
}
}  // namespace

// The page's back (the browser's back button, or the phone's) is the game's back key.
extern "C" EMSCRIPTEN_KEEPALIVE void rumpus_back() {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
  }
}
#endif

int main(int argc, char** argv) {
  InstallStopSignals();
  // A file size limit (ulimit -f) fails the write, which the game handles as a full disk, instead of
  // killing the process in the middle of it.
  std::signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseCommandLine(args, error);
  if (!options) {
    std::fprintf(stderr, "rumpus: %s\n%s", error.c_str(), SynopsisText().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (options->version) {
    std::puts(VersionText().c_str());
    return 0;
  }
  // The game's own assets, unless a folder was given: beside the installed executable, RUMPUS_ASSETS,
  // or the source tree of a build.
  if (std::string looked; options->assetsDir.empty() && !engine::Assets::DefaultFound(&looked)) {
    std::fprintf(stderr,
                 "rumpus: the game's assets were not found (looked in %s); reinstall the game, or name the "
                 "folder with --assets DIR or RUMPUS_ASSETS\n",
                 looked.c_str());
    return 1;
  }
  if (options->checkAssets) return CheckAssets(options->assetsDir) == 0 ? 0 : 1;
  const bool languageGiven = !options->language.empty();
  // A bad script, ad profile, remote file or trace path is found before anything runs or is written;
  // a recorded session's header fills in what the command line leaves open.
  RunInputs inputs;
  if (const int code = PrepareRun(*options, inputs); code != 0) return code;
  if (!options->language.empty()) {
    const bool languageFromScript = !languageGiven;
    const std::string root = options->assetsDir.empty() ? engine::Assets::Root() : options->assetsDir;
    if (!engine::Strings::HasTable(options->language, root)) {
      std::fprintf(stderr, "rumpus: %s: no texts for '%s' (no strings/%s.json in %s)\n",
                   languageFromScript ? "script: lang" : "flag --lang", options->language.c_str(),
                   options->language.c_str(), root.c_str());
      return 2;
    }
  }
#ifdef __EMSCRIPTEN__
  auto* app = new GameApp(std::move(*options), std::move(inputs));
  if (const auto failed = app->Begin()) {
    delete app;
    return *failed;
  }
  emscripten_set_main_loop_arg(BrowserFrame, app, 0, 1);
  return 0;
#else
  GameApp app(std::move(*options), std::move(inputs));
  return app.Run();
#endif
}
