#include <cstdio>

#include "app/AssetCheck.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/RunInputs.h"
#include "app/Script.h"
#include "app/StopSignals.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Strings.h"

int main(int argc, char** argv) {
  InstallStopSignals();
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
  if (options->checkAssets) return CheckAssets(options->assetsDir) == 0 ? 0 : 1;
  if (!options->language.empty()) {
    const std::string root = options->assetsDir.empty() ? engine::Assets::Root() : options->assetsDir;
    if (!engine::Strings::HasTable(options->language, root)) {
      std::fprintf(stderr, "rumpus: flag --lang: no texts for '%s' (no strings/%s.json in %s)\n",
                   options->language.c_str(), options->language.c_str(), root.c_str());
      return 2;
    }
  }
  // A bad script, ad profile, remote file or trace path is found before anything runs or is written.
  RunInputs inputs;
  if (const int code = PrepareRun(*options, inputs); code != 0) return code;
  GameApp app(std::move(*options), std::move(inputs));
  return app.Run();
}
