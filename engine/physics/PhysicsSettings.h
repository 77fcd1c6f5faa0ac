#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

/// World-wide physics configuration, read from `config/physics.json` of the assets.
struct PhysicsSettings {
  Vec3 gravity{0, -9.81f, 0};
  /// A body whose centre goes farther than this from the origin on any axis is frozen and removed.
  float worldBound = 1000.0f;
  int solverIterations = 10;
  /// Bodies slower than these (m/s, rad/s) for two seconds fall asleep.
  float sleepLinear = 0.1f;
  float sleepAngular = 0.15f;
  /// Settled bodies sleep: a body counts as slow by its mean speed since it last moved away (so the
  /// twitches of settled debris and of rag dolls lying down do not keep a pile awake), and a kinematic
  /// body that holds still sleeps too (an awake one wakes whatever touches it). Off, bodies sleep by
  /// their speed of the moment and kinematic bodies never do. Changing it changes play; the game's
  /// `config/physics.json` turns it on.
  bool sleepSettled = false;
  PhysicsLayers layers;

  /// Reads the settings from JSON. Missing keys keep their defaults; bad values log one clear line each
  /// and are skipped. `source` names the data in those lines.
  static PhysicsSettings FromJson(const nlohmann::json& data, const std::string& source);
  /// Reads a JSON file; a missing or unparsable file logs an error and gives the defaults.
  static PhysicsSettings LoadFile(const std::string& path);
  /// `config/physics.json` under $RUMPUS_ASSETS, else under the source tree's assets/.
  static PhysicsSettings LoadDefault();
};

}  // namespace engine
