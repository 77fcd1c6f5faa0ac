#pragma once
// Every level of the game's level lists (short, long and bonus, each once, in list order), read from
// the design asset so the content tests follow the lists.
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

inline std::vector<std::string> AllLevels() {
  const char* env = std::getenv("RUMPUS_ASSETS");
  const std::string root = env && *env ? env : RUMPUS_SOURCE_DIR "/assets";
  std::ifstream in(root + "/levels/LevelDesign.json");
  const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> out;
  for (const char* list : {"longLevels", "shortLevels", "bonusLevels"}) {
    if (!doc.is_object() || !doc.contains(list)) continue;
    for (const auto& entry : doc[list]) {
      std::string name = entry.get<std::string>();
      if (name.rfind("Levels/", 0) == 0) name = name.substr(7);
      bool seen = false;
      for (const auto& n : out) seen = seen || n == name;
      if (!seen) out.push_back(name);
    }
  }
  return out;
}
