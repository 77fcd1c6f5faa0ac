#include "engine/storage/DataDir.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

std::filesystem::path DefaultDataDir() {
  // Relative XDG paths are invalid by the base-directory rules and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME");
      xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / "rumpus";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "rumpus";
  }
  Log::Warning("Neither XDG_DATA_HOME nor HOME is set: keeping game data in ./rumpus-data");
  return std::filesystem::path("rumpus-data");
}

}  // namespace engine
