#pragma once
// What a run is given besides its flags, read and checked before anything is written: the script,
// the ad network profile, the remote configuration file and the trace path. A fault here ends the
// start with one line and leaves the data folder, the save and every file as they were.
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Script.h"
#include "platform/mediation/NetworkProfile.h"

struct RunInputs {
  std::optional<std::vector<ScriptStep>> script;          ///< --script, parsed
  std::optional<platform::mediation::Profile> adProfile;  ///< --ads, read
};

/// Reads and checks the run's files. Returns 0 and fills `inputs`, or the exit code of the fault (2
/// for a bad script, --remote or --trace, 1 for a bad --ads profile, as documented) after printing its
/// line to stderr. A recorded session's header sets in `options` what the command line left open (seed,
/// screen size, frames, language, debug panel). Touches no file but to read it.
int PrepareRun(CommandLine& options, RunInputs& inputs);

/// Why `--trace FILE` must not be written, or "" when it may: the path is the save file (or one of
/// its companions, or the data folder's lock file), a folder, or a file that exists and is not a trace
/// (its first line is not a trace line). `dataDir` is empty for a run that keeps no save.
std::string TracePathFault(const std::string& trace, const std::string& dataDir);
