/*
 * Keeps the window's place as a small JSON object and checks its values when reading it back.
 * ReadWindowPlace is one if-else chain: the first check that fails sets the reason, the shared
 * warning at the end reports it, and only the last branch returns a place. WriteWindowPlace leaves
 * out a position that reading would refuse, so the size is still kept.
 */
#include "app/WindowPlace.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace {
constexpr int kMinSize = 64, kMaxSize = 16384, kMaxOffset = 32768;

// Sets out only for an integer from lo to hi. A missing key, a string or 800.0 gives false and
// leaves out as it was.
bool IntIn(const nlohmann::json& doc, const char* key, int lo, int hi, int& out) {
  const auto it = doc.find(key);
  const auto v = it != doc.end() && it->is_number_integer() ? engine::JsonInteger(*it, lo, hi) : std::nullopt;
  if (v) out = static_cast<int>(*v);
  return v.has_value();
}
}  // namespace

std::optional<engine::WindowGeometry> ReadWindowPlace(const std::filesystem::path& file) {
  // Through the one bounded reader: no file is the default place; any other fault is said once.
  nlohmann::json doc;
  std::string why;
  engine::ReadFault fault = engine::ReadFault::None;
  engine::WindowGeometry g;
  if (!engine::ReadJsonFile(file, engine::kMaxSdkFileBytes, doc, &why, &fault)) {
    // Other read faults fall through to the warning, with why filled in by the reader.
    if (fault == engine::ReadFault::Missing) return std::nullopt;
  } else if (!IntIn(doc, "width", kMinSize, kMaxSize, g.width) ||
             !IntIn(doc, "height", kMinSize, kMaxSize, g.height)) {
    why = "width and height must be whole numbers from 64 to 16384";
  } else if ((doc.contains("x") || doc.contains("y")) && (!IntIn(doc, "x", -kMaxOffset, kMaxOffset, g.x) ||
                                                          !IntIn(doc, "y", -kMaxOffset, kMaxOffset, g.y))) {
    // Also reached when only one of the two is there, since either one makes both required.
    why = "x and y must be whole numbers from -32768 to 32768";
  } else if (const auto f = doc.find("fullscreen"); f == doc.end() || !f->is_boolean()) {
    why = "fullscreen must be true or false";
  } else {
    g.fullscreen = f->get<bool>();
    // The check above lets x through only together with y, so looking for x is enough.
    g.hasPosition = doc.contains("x");
    return g;
  }
  engine::Log::Warning(file.string() + ": " + why + "; the window opens at its default size");
  return std::nullopt;
}

bool WriteWindowPlace(const std::filesystem::path& file, const engine::WindowGeometry& place) {
  nlohmann::json doc = {{"width", place.width}, {"height", place.height}, {"fullscreen", place.fullscreen}};
  // A window the system centred and that never moved keeps no position.
  if (place.hasPosition && std::abs(place.x) <= kMaxOffset && std::abs(place.y) <= kMaxOffset) {
    // Both or neither: at x = 40000 the file gets the size alone and reads back as a place without
    // a position.
    doc["x"] = place.x;
    doc["y"] = place.y;
  }
  std::string error;
  if (engine::ReplaceFileText(file, doc.dump(1) + '\n', &error)) return true;
  engine::Log::Warning("cannot keep the window's size and place in " + file.string() + " (" + error + ")");
  return false;
}
