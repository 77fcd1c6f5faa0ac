#pragma once
// The window's size, position and fullscreen state kept between runs: `window.json` in the data
// folder, written when the game closes its window and read when it opens the next one.
#include <filesystem>
#include <optional>

#include "engine/render/Window.h"

/// The place kept in `file`; nothing when there is none. A file that cannot be read as one (not
/// JSON, a size out of 64..16384, a position out of -32768..32768) is logged once and ignored. A place
/// without x and y is one the system centred.
std::optional<engine::WindowGeometry> ReadWindowPlace(const std::filesystem::path& file);
/// Keeps `place` in `file` (written beside it, then renamed over it, so a crash leaves the old one
/// whole). False, with one warning line, when the folder cannot be written.
bool WriteWindowPlace(const std::filesystem::path& file, const engine::WindowGeometry& place);
