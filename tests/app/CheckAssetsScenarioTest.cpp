// --check-assets checks what the game needs to start and what each level needs to be won, on small
// faults made by changing one thing in a copy of the game's assets. Each is reported once, naming
// the file and the field, and the check exits with code 1; the game's own assets pass.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "GameRun.h"

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Only ever the source of the copies: each case edits a fresh copy under its own temporary folder,
// so the game's real files stay as they are.
const fs::path kAssets = fs::path(RUMPUS_SOURCE_DIR) / "assets";

// A missing or malformed file makes json::parse throw, so a wrong path in a case fails the test
// instead of passing on an empty document.
json Read(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}
void Write(const fs::path& file, const json& doc) {
  // The temporary stream closes at the end of this statement, so the whole text is written out
  // before the game opens the file.
  std::ofstream(file) << doc.dump(1);
}

/// Changes one JSON file of the copy.
std::function<void(const fs::path&)> Edit(const std::string& file, const std::function<void(json&)>& change) {
  // Both are captured by value: the returned function runs later, in the test's loop, when the
  // temporaries passed to Edit are gone.
  return [file, change](const fs::path& root) {
    json doc = Read(root / file);
    change(doc);
    Write(root / file, doc);
  };
}

/// The first component of `type` of a template's root.
json& Component(json& doc, const std::string& type) {
  // The loop and the return type use references, so an assignment through the result changes doc
  // itself; with a copy, Edit would write the file back unchanged.
  for (json& c : doc["components"]) {
    if (c["type"] == type) return c;
  }
  // ADD_FAILURE marks the test failed but goes on, and a reference must still be returned, so the
  // caller's edit then lands on the template's root.
  ADD_FAILURE() << "no " << type;
  return doc;
}

}  // namespace

TEST(CheckAssetsScenario, WhatTheGameNeedsToStartAndToWinALevelIsChecked) {
  const std::string study = "templates/Levels/Study.json";
  const std::string ball = "templates/Projectiles/Ball.json";
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> mutate;
    std::string expected;  // one line of stderr holds it
  } cases[] = {
      {"an empty short list",
       Edit("levels/LevelDesign.json", [](json& d) { d["shortLevels"] = json::array(); }),
       "levels/LevelDesign.json: shortLevels: no levels"},
      {"no long list", Edit("levels/LevelDesign.json", [](json& d) { d.erase("longLevels"); }),
       "levels/LevelDesign.json: longLevels: no levels"},
      {"no scenes folder", [](const fs::path& root) { fs::remove_all(root / "scenes"); },
       "scenes/: no such folder"},
      {"no level list", [](const fs::path& root) { fs::remove(root / "levels/LevelDesign.json"); },
       "levels/LevelDesign.json: no such file"},
      {"breakPercentage 0", Edit(study, [](json& d) { Component(d, "Level")["breakPercentage"] = 0; }),
       study + ": Study:Level.breakPercentage: 0 is not a share"},
      {"breakPercentage -50", Edit(study, [](json& d) { Component(d, "Level")["breakPercentage"] = -50; }),
       study + ": Study:Level.breakPercentage: -50"},
      {"breakPercentage 1e30", Edit(study, [](json& d) { Component(d, "Level")["breakPercentage"] = 1e30; }),
       study + ": Study:Level.breakPercentage: 1e+30"},
      {"a level without props", Edit(study, [](json& d) { d["children"] = json::array(); }),
       study + ": Study: no props"},
      {"every prop at scale 0", Edit(study, [](json& d) { d["scale"] = 0; }),
       study + ": Study: no prop can be broken"},
      {"every prop without hit points",
       Edit(study,
            [](json& d) {
              // Hit points of -1 and 0 both count as unbreakable. Neither prop sets a scale, so
              // the expected tally is 2 props, 0 at scale 0 and 2 for their hit points.
              d["children"] =
                  json::array({{{"name", "Vase"},
                                {"components", json::array({{{"type", "Breakable"}, {"hitpoints", -1}}})}},
                               {{"name", "Jar"},
                                {"components", json::array({{{"type", "Breakable"}, {"hitpoints", 0}}})}}});
            }),
       study +
           ": Study: no prop can be broken (2 props: 0 at scale 0 or not finite, 2 with Breakable.hitpoints"},
      {"a negative mass", Edit(ball, [](json& d) { Component(d, "RigidBody")["mass"] = -1; }),
       ball + ": Ball:RigidBody.mass: -1 is not a mass"},
      {"a projectile of 1e38 kg", Edit(ball, [](json& d) { Component(d, "RigidBody")["mass"] = 1e38; }),
       ball + ": Ball:RigidBody.mass: 1e+38 is not a mass"},
      {"a massless body", Edit(ball, [](json& d) { Component(d, "RigidBody")["mass"] = 0; }),
       ball + ": Ball:RigidBody.mass: 0 is not a mass"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const fs::path root = dir.path / "assets";
    fs::copy(kAssets, root, fs::copy_options::recursive);
    c.mutate(root);
    const GameRun run = RunRumpus("--check-assets " + root.string(), dir, false);
    EXPECT_EQ(run.exitCode, 1) << run.stderrText;
    int found = 0;
    std::istringstream lines(run.stderrText);
    // Adds 1 for a line that holds the expected text anywhere, so a row may give just the start of
    // a message: "breakPercentage: -50" matches whatever follows it. A fault reported on two lines
    // gives 2 and fails; a missed one gives 0.
    for (std::string line; std::getline(lines, line);) found += line.find(c.expected) != std::string::npos;
    EXPECT_EQ(found, 1) << run.stderrText.substr(0, 2000);
  }
}
