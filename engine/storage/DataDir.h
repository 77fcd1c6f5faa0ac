#pragma once
#include <filesystem>

namespace engine {

/// The user's data folder for the game: `$XDG_DATA_HOME/rumpus/` when that variable holds an absolute
/// path, else `$HOME/.local/share/rumpus/`, else `./rumpus-data/` (logged as a warning). The folder is
/// not created here. Reads the environment; cheap.
std::filesystem::path DefaultDataDir();

}  // namespace engine
