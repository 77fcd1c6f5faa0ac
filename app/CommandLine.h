#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The options of one run of the game, as given on the command line.
struct CommandLine {
  bool headless = false;
  bool fresh = false;     ///< a store that lives only for this run (nothing read, nothing kept)
  std::string dataDir;    ///< empty: the user's data folder
  std::string assetsDir;  ///< empty: the game's own assets
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string scriptFile;
  bool bot = false;
  int levels = 1;       ///< with --bot: completions before the run ends
  int64_t frames = -1;  ///< -1: run until the script or the bot is done (window: until closed)
  std::string traceFile;
  std::string adsFile;     ///< empty: the game's ad network profile
  std::string remoteFile;  ///< empty: remote-config.json of the data folder, when there is one
  std::string screenshotFile;
  std::string language;  ///< --lang: a table of strings/ (empty: the system's language)
  int width = 540, height = 1170;
  bool sizeGiven = false;  ///< --size was given: it wins over the window size kept from the last run
  std::string recordFile;  ///< --record: the session's input, written as a script
  /// The script is a recorded session (set from its header): in a window too, every frame lasts 1/60 s.
  bool replaysSession = false;
  /// The window's GL: desktop OpenGL 3.3 core, or OpenGL ES 3.0 (`--gl es`, else RUMPUS_GL=es).
  bool gles = false;
  /// --msaa: the window's samples (0: none); -1 lets the driver decide (4 on a graphics card, none
  /// on a software rasterizer; RUMPUS_MSAA=N then forces N).
  int msaa = -1;
  bool debug = false;  ///< sets the game manager's debug flag (the debug panel, the debug log)
  bool help = false;
  bool version = false;
  /// --check-assets: check the asset folder instead of running the game. The folder is
  /// `assetsDir` (empty: the game's own assets).
  bool checkAssets = false;
};

/// Parses argv. On a bad flag (unknown, repeated, missing or empty value, or contradicting another
/// flag) returns nullopt and sets `error` to one line naming the flag. --help and --version win
/// over everything else given with them. Without --gl, the environment's RUMPUS_GL (desktop or es)
/// chooses the window's GL; a bad value there is an error too.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);

/// The text printed by --help: the synopsis, then one line per flag.
std::string UsageText();
/// The short synopsis printed after a bad flag.
std::string SynopsisText();
/// "rumpus VERSION", the project's version.
std::string VersionText();
