#include "app/RunInputs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/FileText.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/SqliteStore.h"
#include "platform/mediation/MediationSdk.h"

namespace fs = std::filesystem;

namespace {
/// The same file, whether or not the paths exist (a link or another spelling of one of them too).
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec)) return true;
  const fs::path ca = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path cb = fs::weakly_canonical(b, ec);
  return !ec && ca == cb;
}
}  // namespace

std::string TracePathFault(const std::string& trace, const std::string& dataDir) {
  if (!dataDir.empty()) {
    const std::string save = (fs::path(dataDir) / engine::SqliteStore::kFileName).string();
    for (const char* companion : {"", "-wal", "-shm", "-journal"}) {
      if (SameFile(trace, save + companion))
        return "it is the save file" + std::string(*companion ? "'s " : "") + companion;
    }
    if (SameFile(trace, fs::path(dataDir) / engine::DataFolderLock::kFileName))
      return "it is the data folder's lock file";
  }
  std::error_code ec;
  const fs::file_status status = fs::status(trace, ec);
  if (ec || !fs::exists(status)) return {};  // a new file
  if (fs::is_directory(status)) return "it is a folder";
  if (!fs::is_regular_file(status)) return {};  // /dev/null, /dev/stdout, a pipe: written as they are
  // An existing trace is written again; any other file is left alone.
  std::ifstream in(trace, std::ios::binary);
  char head[5] = {};
  in.read(head, sizeof head);
  const std::string start(head, static_cast<size_t>(in.gcount()));
  if (start.empty() || start == "{\"t\":") return {};
  return "the file exists and is not a trace; it is left as it is";
}

namespace {
/// A recorded session replays as it was played: its seed, screen, length, language and debug panel,
/// unless the command line says otherwise.
void ApplyScriptHeader(const ScriptHeader& header, CommandLine& options) {
  if (header.seed && !options.seedGiven) options.seed = *header.seed;
  if (header.width && !options.sizeGiven) {
    // As if --size named it: a replay in a window takes the recorded size, not the one kept from a run.
    options.width = *header.width;
    options.height = *header.height;
    options.sizeGiven = true;
  }
  if (header.frames && options.frames < 0) options.frames = *header.frames;
  if (header.language && options.language.empty()) options.language = *header.language;
  if (header.debug) options.debug = options.debug || *header.debug;
  options.replaysSession = header.recorded;
}
}  // namespace

int PrepareRun(CommandLine& options, RunInputs& inputs) {
  std::string error;
  if (!options.scriptFile.empty()) {
    ScriptHeader header;
    inputs.script = LoadScript(options.scriptFile, error, &header);
    if (!inputs.script) {
      std::fprintf(stderr, "rumpus: %s\n", error.c_str());
      return 2;
    }
    ApplyScriptHeader(header, options);
  }
  if (!options.remoteFile.empty()) {
    // A missing file delivers nothing and a malformed one is logged when it is fetched; a file that
    // cannot be read at all is a bad flag.
    const engine::FileText remote = engine::ReadFileText(options.remoteFile, engine::kMaxConfigFileBytes);
    if (!remote && remote.fault != engine::ReadFault::Missing) {
      std::fprintf(stderr, "rumpus: flag --remote: '%s' %s\n", options.remoteFile.c_str(),
                   remote.error.c_str());
      return 2;
    }
  }
  if (!options.traceFile.empty()) {
    std::string dataDir;
    if (!options.fresh)
      dataDir = options.dataDir.empty() ? engine::DefaultDataDir().string() : options.dataDir;
    if (const std::string why = TracePathFault(options.traceFile, dataDir); !why.empty()) {
      std::fprintf(stderr, "rumpus: flag --trace: '%s' cannot be the trace: %s\n", options.traceFile.c_str(),
                   why.c_str());
      return 2;
    }
  }
  if (!options.adsFile.empty()) {
    inputs.adProfile =
        platform::mediation::MediationSdk::LoadProfile(options.adsFile);  // logs the field at fault
    if (!inputs.adProfile) return 1;
  }
  return 0;
}
