/*
 * Tests how meshes, materials and textures are made from JSON, with the weight on faulty input:
 * counts out of range, fields of the wrong type and oddly shaped documents. Each fault should cost
 * no more than the field or part it sits in and leave a line in the log, which the tests read
 * through a capture. The last test runs the same text through both ways of loading a mesh, by name
 * from its file and from a parsed document, and compares geometry and number of log lines. It
 * moves the asset root to a temporary directory and has to put it back for later tests.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneContext.h"

namespace engine {
namespace {

using nlohmann::json;

// Builds a mesh from this one part and gives its vertex count, with 0 standing for no mesh at all.
// The count reveals which segment number was really used.
size_t Vertices(const json& part) {
  const MeshPtr m = RenderAssets::MeshFromJson("m", json{{"parts", json::array({part})}});
  return m ? m->vertices.size() : 0;
}

TEST(RenderAssets, MeshPartCountsAreWholeNumbersInASaneRange) {
  LogCapture log;
  // 64 and 3 are taken without a warning, and the cases below must land exactly on these two
  // results.
  const size_t finest = Vertices({{"shape", "Cylinder"}, {"segments", 64}});
  const size_t coarsest = Vertices({{"shape", "Cylinder"}, {"segments", 3}});
  // If both counts were equal, for instance 0 because no mesh was made, the comparisons below
  // would prove nothing.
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
    // A fresh capture for each case, so that a warning from an earlier one cannot satisfy the
    // check.
    LogCapture caseLog;
    EXPECT_EQ(Vertices(c.part), c.vertices) << c.part.dump();
    EXPECT_TRUE(caseLog.Contains("mesh part field 'segments'")) << c.part.dump();
  }
  // For these shapes it is enough that a mesh comes out; the exact minimum is not pinned down.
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
  // The part with the bad shape adds nothing, and the sphere has its default segments. A radius
  // does not change the vertex count, so the log has to show that fault.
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
  // Only the bad field falls back: the wrap keeps its default, while the valid "nearest" beside it
  // still turns smoothing off.
  EXPECT_TRUE(texture->repeat);
  EXPECT_FALSE(texture->smooth);
  EXPECT_TRUE(log.Contains("'tex': field 'wrap' must be a string"));
}

// Compares indices, positions and colours exactly, without a tolerance, since both ways should do
// the same arithmetic. A failed assertion leaves this helper only, so the caller goes on to its
// next mesh.
void ExpectSameMesh(const MeshPtr& read, const MeshPtr& made, const std::string& what) {
  // Two null meshes count as the same: a text may be refused, provided both ways refuse it.
  ASSERT_EQ(read == nullptr, made == nullptr) << what;
  if (!read) return;
  // Must stop here on a difference, as the loop indexes both meshes by the size of one.
  ASSERT_EQ(read->vertices.size(), made->vertices.size()) << what;
  EXPECT_EQ(read->indices, made->indices) << what;
  for (size_t i = 0; i < read->vertices.size(); ++i) {
    EXPECT_EQ(read->vertices[i].position, made->vertices[i].position) << what << " vertex " << i;
    EXPECT_EQ(read->vertices[i].color, made->vertices[i].color) << what << " vertex " << i;
  }
}

// A mesh file is read straight into its parts, without a document: what it makes is what the
// document of the same text makes, for every shipped mesh and for files with odd corners.
TEST(RenderAssets, AMeshReadFromItsFileIsTheMeshItsDocumentMakes) {
  namespace fs = std::filesystem;
  SceneContext scene;  // the asset caches, each mesh loaded once by its own name
  // Kept so that the root can be restored once the temporary files have been read.
  const std::string shipped = Assets::Root();
  size_t compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(shipped) / "meshes")) {
    if (entry.path().extension() != ".json") continue;
    // The path below "meshes" without its extension, so meshes/a/b.json is asked for as "a/b".
    std::string name = fs::relative(entry.path(), fs::path(shipped) / "meshes").replace_extension().string();
    ExpectSameMesh(RenderAssets::GetMesh(name),
                   RenderAssets::MeshFromJson(name, *Assets::LoadJson("meshes", name)), name);
    ++compared;
  }
  // Without this, a nearly empty directory would pass with hardly anything compared.
  EXPECT_GT(compared, 100u) << "the shipped meshes were not found under " << shipped;
  // Among the corners are nested arrays where numbers belong, parts that are no objects, a "parts"
  // key inside another value, and repeated keys. The JSON library keeps the last of a repeated
  // key, so the direct reader has to do so too.
  const char* texts[] = {
      R"({"parts": [{"shape": "Box", "size": [1, 2, 3], "position": [0, 1, 0], "color": "#20202480"}]})",
      R"({"parts": [{"shape": "Sphere", "radius": 2, "segments": 5, "rings": 3, "color": [0.5, 0.25, 1]}]})",
      R"({"parts": [{"shape": "Box", "size": [1, [2], 3]}, {"shape": "Cylinder", "size": {"x": 1}}]})",
      R"({"parts": [5, "Box", [1, 2], {"shape": "Cone", "scale": 2, "rotation": [0, 90, 0]}]})",
      R"({"name": {"parts": [{"shape": "Box"}]}, "parts": [{"shape": "Torus", "sides": 99}], "more": [[1]]})",
      R"({"parts": [{"shape": "Box"}], "parts": [{"shape": "Plane", "width": 3, "color": "red"}]})",
      R"({"parts": [{"shape": "Capsule", "shape": "Box", "color": [1, 2]}, {"shape": "teapot"}]})",
      R"({"parts": {"shape": "Box"}})",
      R"([{"shape": "Box"}])",
      R"({"parts": []})",
  };
  // The process id keeps test runs that overlap from sharing a directory.
  const fs::path dir = fs::temp_directory_path() / ("rumpus-meshes-" + std::to_string(::getpid()));
  fs::create_directories(dir / "meshes");
  Assets::SetRoot(dir.string());
  for (size_t i = 0; i < std::size(texts); ++i) {
    // A name of its own for each text, because meshes are cached by name and a repeated one would
    // return the earlier mesh.
    const std::string name = "Case" + std::to_string(i);
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(dir / "meshes" / (name + ".json")) << texts[i];
    LogCapture log;
    const MeshPtr read = RenderAssets::GetMesh(name);
    // Taken between the two loads: if the file gives two lines, the document must bring the total
    // to four.
    const size_t readLines = log.lines().size();
    ExpectSameMesh(read, RenderAssets::MeshFromJson(name, json::parse(texts[i])), texts[i]);
    EXPECT_EQ(readLines * 2, log.lines().size()) << texts[i] << ": the same faults, once each way";
  }
  Assets::SetRoot(shipped);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
