#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/AssetCheck.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/Script.h"
#include "app/StopSignals.h"
#include "engine/scene/Assets.h"
#include "engine/ui/Strings.h"

namespace {
/// A recorded session replays as it was played: its seed, screen, length and language, unless the
/// command line says otherwise.
void ApplyScriptHeader(const ScriptHeader& header, CommandLine& options) {
  if (header.seed && !options.seedGiven) options.seed = *header.seed;
  if (header.width && !options.sizeGiven) {
    options.width = *header.width;
    options.height = *header.height;
  }
  if (header.frames && options.frames < 0) options.frames = *header.frames;
  if (header.language && options.language.empty()) options.language = *header.language;
}
}  // namespace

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
  const bool languageGiven = !options->language.empty();
  // A bad script is found before anything runs or is written.
  if (!options->scriptFile.empty()) {
    ScriptHeader header;
    if (!LoadScript(options->scriptFile, error, &header)) {
      std::fprintf(stderr, "rumpus: %s\n", error.c_str());
      return 2;
    }
    ApplyScriptHeader(header, *options);
  }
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
  GameApp app(std::move(*options));
  return app.Run();
}
