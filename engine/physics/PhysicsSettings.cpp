/*
 * Turns a JSON file into physics settings, falling back to defaults instead of failing. The
 * default loader picks the path, the file loader reads and parses it, and FromJson checks each key
 * on its own. An unreadable file, invalid JSON or a root that is not an object gives the full
 * defaults, while a bad value costs only its own key or list entry and logs an error. Layer names
 * are read before the ignored pairs, because the pairs refer to layers by those names.
 */
#include "engine/physics/PhysicsSettings.h"

#include "engine/scene/Assets.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Writes `out` only after all three elements have proved to be numbers, so a refused array leaves
// the default whole.
bool ReadVec3(const nlohmann::json& v, Vec3& out) {
  if (!v.is_array() || v.size() != 3) return false;
  for (int i = 0; i < 3; ++i)
    if (!v[i].is_number()) return false;
  out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
  return true;
}

// "*" stands for every layer, so a row can be cleared in one entry.
bool ResolveLayers(const PhysicsLayers& layers, const nlohmann::json& v, int& first, int& last) {
  if (!v.is_string()) return false;
  const std::string name = v.get<std::string>();
  if (name == "*") {
    first = 0;
    last = PhysicsLayers::kCount - 1;
    return true;
  }
  // A single name gives a range of one layer. An unknown name gives -1 and so fails, and the
  // caller then drops the whole pair.
  first = last = layers.NameToLayer(name);
  return first >= 0;
}

}  // namespace

PhysicsSettings PhysicsSettings::FromJson(const nlohmann::json& data, const std::string& source) {
  PhysicsSettings s;
  if (!data.is_object()) {
    Log::Error("physics: " + source + " is not a JSON object; using the default settings");
    return s;
  }
  auto bad = [&](const std::string& what) { Log::Error("physics: " + source + ": " + what); };

  if (data.contains("gravity") && !ReadVec3(data["gravity"], s.gravity)) bad("'gravity' must be [x, y, z]");
  auto readPositive = [&](const char* key, float& field) {
    if (!data.contains(key)) return;
    const auto& v = data[key];
    // Compared as double before narrowing: 1e39 is a valid double but does not fit a float, so it
    // is refused here and never converted.
    if (!v.is_number() || !(v.get<double>() > 0 && v.get<double>() <= std::numeric_limits<float>::max())) {
      bad(std::string("'") + key + "' must be a positive number");
      return;
    }
    field = v.get<float>();
  };
  readPositive("worldBound", s.worldBound);
  readPositive("sleepLinear", s.sleepLinear);
  readPositive("sleepAngular", s.sleepAngular);
  if (data.contains("sleepSettled")) {
    if (data["sleepSettled"].is_boolean())
      s.sleepSettled = data["sleepSettled"].get<bool>();
    else
      bad("'sleepSettled' must be true or false");
  }
  if (data.contains("solverIterations")) {
    // A count: 0.5 must not become no iterations at all.
    constexpr int kMaxIterations = 1000;
    const auto& v = data["solverIterations"];
    // Anything but a number counts as 0, which the range check below refuses. 10.0 is accepted as
    // 10, while 2.5 fails the comparison with its floor.
    const double n = v.is_number() ? v.get<double>() : 0;
    if (!(n >= 1 && n <= kMaxIterations) || n != std::floor(n)) {
      bad("'solverIterations' must be a whole number from 1 to " + std::to_string(kMaxIterations));
    } else {
      s.solverIterations = static_cast<int>(n);
    }
  }

  if (data.contains("layers")) {
    const auto& names = data["layers"];
    // A list that is too long is refused as a whole, and the layers keep their default names.
    if (!names.is_array() || names.size() > PhysicsLayers::kCount) {
      bad("'layers' must be an array of at most 32 names");
    } else {
      for (size_t i = 0; i < names.size(); ++i) {
        if (!names[i].is_string()) {
          bad("layer " + std::to_string(i) + " must be a name (a string, empty when unused)");
          continue;
        }
        std::string name = names[i].get<std::string>();
        // Finding the name at this same index is no clash, so "Default" may be repeated for layer
        // 0. Entries apply in order: with ["World", "Default"] layer 0 has already given up
        // "Default" when layer 1 asks for it.
        if (!name.empty() && s.layers.NameToLayer(name) >= 0 && s.layers.NameToLayer(name) != int(i)) {
          bad("layer name '" + name + "' is used twice; layer " + std::to_string(i) + " stays unnamed");
          continue;
        }
        s.layers.SetName(int(i), std::move(name));
      }
    }
  }

  if (data.contains("ignore")) {
    const auto& pairs = data["ignore"];
    if (!pairs.is_array()) {
      bad("'ignore' must be an array of [layer, layer] pairs");
    } else {
      for (const auto& pair : pairs) {
        int a0, a1, b0, b1;
        // The checks run left to right, so an element is read only once the pair is known to hold
        // two, and the four bounds are used only when both names resolved.
        if (!pair.is_array() || pair.size() != 2 || !ResolveLayers(s.layers, pair[0], a0, a1) ||
            !ResolveLayers(s.layers, pair[1], b0, b1)) {
          bad("ignored pair " + pair.dump() + " does not name two layers");
          continue;
        }
        // Covers every combination of the two ranges: ["Default", "*"] stops Default colliding
        // with all 32 layers, itself included. Clearing the same pair twice changes nothing.
        for (int a = a0; a <= a1; ++a)
          for (int b = b0; b <= b1; ++b) s.layers.SetCollide(a, b, false);
      }
    }
  }
  return s;
}

PhysicsSettings PhysicsSettings::LoadFile(const std::string& path) {
  std::string text;
  std::string error;
  ReadFault fault = ReadFault::None;
  if (!ReadFileText(path, kMaxAssetFileBytes, text, &error, &fault)) {
    Log::Error("physics: cannot open " + path + " (" + error + "); using the default settings");
    return {};
  }
  nlohmann::json data;
  if (!ParseJson(text, data, &error)) {
    Log::Error("physics: " + path + " is not valid JSON (" + error + "); using the default settings");
    return {};
  }
  // The path serves as the source name, so errors about single keys also tell which file they are
  // in.
  return FromJson(data, path);
}

PhysicsSettings PhysicsSettings::LoadDefault() {
  // The asset folder of the run (the --assets flag, else the game's own).
  return LoadFile(Assets::Root() + "/config/physics.json");
}

}  // namespace engine
