#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"

namespace engine {
namespace {

using nlohmann::json;

size_t Vertices(const json& part) {
  const MeshPtr m = RenderAssets::MeshFromJson("m", json{{"parts", json::array({part})}});
  return m ? m->vertices.size() : 0;
}

TEST(RenderAssets, MeshPartCountsAreWholeNumbersInASaneRange) {
  LogCapture log;
  const size_t finest = Vertices({{"shape", "Cylinder"}, {"segments", 64}});
  const size_t coarsest = Vertices({{"shape", "Cylinder"}, {"segments", 3}});
  ASSERT_GT(finest, coarsest);
  EXPECT_TRUE(log.lines().empty());
  // Counts a primitive cannot be made with (below its minimum, or a billion segments) are brought
  // into range with a warning, where they used to trip an assertion or exhaust the memory.
  struct Case {
    json part;
    size_t vertices;
  } cases[] = {
      {{{"shape", "Cylinder"}, {"segments", 1e9}}, finest},
      {{{"shape", "Cylinder"}, {"segments", 2.5e300}}, finest},
      {{{"shape", "Cylinder"}, {"segments", -5}}, coarsest},
      {{{"shape", "Cylinder"}, {"segments", 0}}, coarsest},
  };
  for (const Case& c : cases) {
    LogCapture caseLog;
    EXPECT_EQ(Vertices(c.part), c.vertices) << c.part.dump();
    EXPECT_TRUE(caseLog.Contains("mesh part field 'segments'")) << c.part.dump();
  }
  EXPECT_GT(Vertices({{"shape", "Sphere"}, {"rings", 1}}), 0u);
  EXPECT_GT(Vertices({{"shape", "Torus"}, {"sides", -1}}), 0u);
  EXPECT_GT(Vertices({{"shape", "RoundedBox"}, {"segments", 0}}), 0u);
  // Each shape's counts have their own range: two segments are fine for a rounded box's corners.
  LogCapture fine;
  EXPECT_GT(Vertices({{"shape", "RoundedBox"}, {"segments", 2}}), 0u);
  EXPECT_TRUE(fine.lines().empty());
}

TEST(RenderAssets, FieldsOfTheWrongTypeFallBackAloneInsteadOfLosingTheAsset) {
  LogCapture log;
  const MeshPtr mesh = RenderAssets::MeshFromJson(
      "m",
      json::parse(R"({"parts": [{"shape": 5}, {"shape": "Sphere", "radius": "big", "segments": "many"}]})"));
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertices.size(), Vertices({{"shape", "Sphere"}}));
  EXPECT_TRUE(log.Contains("unknown part shape ''"));
  EXPECT_TRUE(log.Contains("mesh part field 'radius' must be a number"));

  const MaterialPtr material = RenderAssets::MaterialFromJson("mat", json::parse(R"({"shader": 3})"));
  ASSERT_NE(material, nullptr);
  EXPECT_EQ(material->shader(), "Lit");
  EXPECT_TRUE(log.Contains("'mat': field 'shader' must be a string"));

  const TexturePtr texture = RenderAssets::TextureFromJson(
      "tex", json::parse(R"({"type": "solid", "size": 16, "wrap": 1, "filter": "nearest"})"));
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(texture->repeat);
  EXPECT_FALSE(texture->smooth);
  EXPECT_TRUE(log.Contains("'tex': field 'wrap' must be a string"));
}

}  // namespace
}  // namespace engine
