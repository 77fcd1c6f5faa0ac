/*
 * Loads physics settings from the default config and from small JSON snippets, then checks the
 * layer matrix and the fallback for bad values. A layer's number is its place in "layers", and bit
 * n of a row or mask stands for layer n. Each LogCapture is created before the load whose messages
 * it has to collect.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"

using namespace engine;

TEST(PhysicsSettings, GameConfigNamesTheLayersAndKeepsTheMatrixSymmetric) {
  LogCapture log;
  PhysicsSettings s = PhysicsSettings::LoadDefault();
  // gtest evaluates the streamed message only when the check fails, so front() is never called on
  // an empty list.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
  const PhysicsLayers& l = s.layers;
  for (const char* name :
       {"Default", "Room", "Breakable", "Character", "Projectile", "Piece", "Ignore Raycast", "UI"})
    EXPECT_GE(l.NameToLayer(name), 0) << name;
  EXPECT_TRUE(l.Collide(l.NameToLayer("Projectile"), l.NameToLayer("Breakable")));
  EXPECT_FALSE(l.Collide(l.NameToLayer("UI"), l.NameToLayer("Default")));
  for (int a = 0; a < PhysicsLayers::kCount; ++a)
    for (int b = 0; b < PhysicsLayers::kCount; ++b)
      ASSERT_EQ(l.Collide(a, b), l.Collide(b, a)) << a << "," << b;
}

TEST(PhysicsSettings, IgnoredPairsClearBothWaysAndWildcardClearsARow) {
  auto s = PhysicsSettings::FromJson(
      nlohmann::json::parse(R"({"layers": ["Default", "A", "B", "C"], "ignore": [["A", "B"], ["C", "*"]]})"),
      "test");
  const PhysicsLayers& l = s.layers;
  EXPECT_FALSE(l.Collide(1, 2));
  EXPECT_FALSE(l.Collide(2, 1));
  EXPECT_TRUE(l.Collide(1, 1));
  // The wildcard also clears a layer against itself, so the whole row of C is zero.
  EXPECT_EQ(l.Row(3), 0u);
  EXPECT_FALSE(l.Collide(0, 3));
  // Bits 0 to 2 stay set and bit 3, for C, is cleared; the 0xf leaves out layers the JSON does not
  // name.
  EXPECT_EQ(l.Row(0) & 0xfu, 0x7u);
  // A is layer 1 and C is layer 3: 2 + 8 = 0xa.
  EXPECT_EQ(l.Mask({"A", "C"}), 0xau);
}

TEST(PhysicsSettings, BadDataLogsAndKeepsDefaults) {
  // 1e300 parses as a double but fits neither a float nor an int, and 0.1 would truncate to 0;
  // both have to be rejected rather than converted.
  struct Case {
    const char* json;
    const char* logFragment;
  } cases[] = {
      {R"({"gravity": [0, "down", 0]})", "'gravity'"},
      {R"({"worldBound": -5})", "'worldBound'"},
      {R"({"worldBound": 1e300})", "'worldBound' must be a positive number"},
      {R"({"solverIterations": 1e300})", "'solverIterations' must be a whole number from 1 to 1000"},
      {R"({"solverIterations": 0.1})", "'solverIterations' must be a whole number from 1 to 1000"},
      {R"({"layers": ["Default", "A", "A"]})", "used twice"},
      {R"({"layers": ["Default"], "ignore": [["Default", "Nope"]]})", "does not name two layers"},
      {R"([1, 2])", "not a JSON object"},
      {R"({"sleepSettled": "yes"})", "'sleepSettled' must be true or false"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    PhysicsSettings s = PhysicsSettings::FromJson(nlohmann::json::parse(c.json), "test");
    EXPECT_TRUE(log.Contains(c.logFragment)) << c.json;
    EXPECT_EQ(s.gravity, Vec3(0, -9.81f, 0)) << c.json;
    EXPECT_EQ(s.worldBound, 1000.0f) << c.json;
    EXPECT_TRUE(s.layers.Collide(0, 0)) << c.json;
    EXPECT_FALSE(s.sleepSettled) << c.json;
  }
  EXPECT_TRUE(
      PhysicsSettings::FromJson(nlohmann::json::parse(R"({"sleepSettled": true})"), "test").sleepSettled);
  for (const char* iterations : {R"({"solverIterations": 1e300})", R"({"solverIterations": 0.1})"}) {
    EXPECT_EQ(PhysicsSettings::FromJson(nlohmann::json::parse(iterations), "test").solverIterations,
              PhysicsSettings{}.solverIterations);
  }
  // JSON stores 20.0 as a floating-point number, but its value is whole, so it is accepted.
  EXPECT_EQ(PhysicsSettings::FromJson(nlohmann::json::parse(R"({"solverIterations": 20.0})"), "test")
                .solverIterations,
            20);
  LogCapture log;
  PhysicsSettings::LoadFile("no/such/physics.json");
  EXPECT_TRUE(log.Contains("cannot open no/such/physics.json"));
}
