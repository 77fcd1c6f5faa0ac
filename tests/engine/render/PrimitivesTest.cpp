/*
 * Checks the mesh builders for the properties rendering relies on: counts, bounds, unit normals
 * and outward winding. A table of shapes, each with its builder and expected figures, feeds one
 * parameterized test, so a new shape needs just a new row. Two plain tests then cover what is done
 * to finished meshes: merging placed and tinted copies, and computing normals afresh from the
 * triangles.
 */
#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <functional>

namespace engine {
namespace {

struct Shape {
  const char* name;
  // Called in the test body, so no mesh is built while the table of parameters is set up.
  std::function<Mesh()> make;
  uint32_t vertices;  // 0: not checked
  uint32_t triangles;
  Vec3 size;  // expected bounds size
  // False for a shape such as the torus, whose inner faces point towards the centre and would fail
  // the centroid check.
  bool convex = true;
};

class PrimitivesTest : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitivesTest, CountsBoundsNormalsAndOutwardWinding) {
  const Shape& s = GetParam();
  const Mesh m = s.make();
  if (s.vertices) {
    EXPECT_EQ(m.vertices.size(), s.vertices);
  }
  EXPECT_EQ(m.triangleCount(), s.triangles);
  // The winding loop reads indices in threes; a remainder would take it past the end.
  EXPECT_EQ(m.indices.size() % 3, 0u);
  const Vec3 size = m.bounds().Size();
  EXPECT_NEAR(size.x, s.size.x, 1e-3f);
  EXPECT_NEAR(size.y, s.size.y, 1e-3f);
  EXPECT_NEAR(size.z, s.size.z, 1e-3f);
  EXPECT_NEAR(glm::length(m.bounds().Center()), 0.0f, 1e-3f);
  for (const Vertex& v : m.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  // An assertion rather than an expectation, because the loop below uses these indices unchecked.
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  // Every face winds outward: its geometric normal agrees with its vertex normals and, on a convex
  // shape, points away from the centre.
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const Vertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                 &c = m.vertices[m.indices[i + 2]];
    const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    // A triangle without area has no direction to compare.
    if (glm::length(n) < 1e-9f) continue;
    ASSERT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3;
    if (s.convex) {
      // With the bounds centred on the origin, the centroid itself serves as the outward
      // direction. The small negative limit leaves room for rounding and for faces that pass
      // through the centre.
      ASSERT_GE(glm::dot(n, (a.position + b.position + c.position) / 3.0f), -1e-5f) << "triangle " << i / 3;
    }
  }
}

// The counts are written as sums that can be followed by hand. The sphere of 8 segments and 4
// rings has 9 * 5 = 45 vertices, one extra column closing the seam, and 64 - 16 = 48 triangles.
// The torus measures 2 * (1 + 0.25) = 2.5 across.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitivesTest,
    ::testing::Values(
        Shape{"Box",
              [] {
                // Three different sides, so that swapped axes would show in the bounds.
                return primitives::Box({1, 2, 3});
              },
              24,
              12,
              {1, 2, 3}},
        Shape{"RoundedBox",
              [] {
                return primitives::RoundedBox({1, 1, 2}, 0.2f, 2);
              },
              6 * 36,
              6 * 50,
              {1, 1, 2}},
        Shape{"Cylinder", [] { return primitives::Cylinder(0.5f, 2, 8); }, 18 + 2 * 10, 16 + 16, {1, 2, 1}},
        Shape{"Cone", [] { return primitives::Cone(0.5f, 1, 8); }, 18 + 10, 8 + 8, {1, 1, 1}},
        Shape{"Sphere", [] { return primitives::Sphere(1, 8, 4); }, 9 * 5, 8 * 2 * 4 - 16, {2, 2, 2}},
        Shape{"Capsule", [] { return primitives::Capsule(0.5f, 2, 8, 4); }, 9 * 6, 8 * 2 * 5 - 16, {1, 2, 1}},
        Shape{"Torus",
              [] { return primitives::Torus(1, 0.25f, 12, 8); },
              13 * 9,
              12 * 8 * 2,
              {2.5f, 0.5f, 2.5f},
              false},
        Shape{"Plane",
              [] {
                // The two sizes lie along x and z, and the height is zero.
                return primitives::Plane({2, 4});
              },
              4,
              2,
              {2, 0, 4}}),
    [](const auto& pInfo) { return std::string(pInfo.param.name); });

TEST(Primitives, MergeTransformsTintsAndKeepsWinding) {
  const Mesh box = primitives::Box({1, 1, 1});
  Mesh leftBox = primitives::Box({1, 1, 1});
  leftBox.SetColor(Color{0.5f, 1, 1, 1});
  // A scale of -1 in x mirrors the second box, which reverses its winding unless the merge turns
  // the triangles back.
  const Mesh merged =
      primitives::Merge({{&box, TRS({2, 0, 0}, kIdentity, Vec3{1}), Color{1, 0, 0, 1}},
                         {&leftBox, TRS({-2, 0, 0}, kIdentity, Vec3{-1, 1, 1}), Color::White()}});
  EXPECT_EQ(merged.vertices.size(), 48u);
  EXPECT_EQ(merged.triangleCount(), 24u);
  // Each box is 0.5 wide on either side of its centre at -2 or 2, hence the bounds of -2.5 and
  // 2.5.
  EXPECT_NEAR(merged.bounds().min.x, -2.5f, 1e-5f);
  EXPECT_NEAR(merged.bounds().max.x, 2.5f, 1e-5f);
  EXPECT_EQ(merged.vertices[0].color, (Rgba8{255, 0, 0, 255}));
  // Vertex 24 is the first of the second part. Its own colour survives the white tint: 0.5 * 255 =
  // 127.5, rounded to 128.
  EXPECT_EQ(merged.vertices[24].color, (Rgba8{128, 255, 255, 255}));
  // The mirrored part still winds outward around its own centre.
  for (size_t i = 36; i < merged.indices.size(); i += 3) {
    // The first box takes 12 * 3 = 36 indices, so the loop sees the mirrored part alone.
    const Vec3 a = merged.vertices[merged.indices[i]].position,
               b = merged.vertices[merged.indices[i + 1]].position,
               c = merged.vertices[merged.indices[i + 2]].position;
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - Vec3{-2, 0, 0}), 0);
  }
}

TEST(Primitives, RecalculateNormalsSmoothsSharedVertices) {
  Mesh m = primitives::Sphere(1, 12, 6);
  // One wrong direction for all, so that normals left untouched could not pass.
  for (Vertex& v : m.vertices) v.normal = {1, 0, 0};
  m.RecalculateNormals();
  for (const Vertex& v : m.vertices) {
    if (std::fabs(v.position.y) > 0.99f) continue;  // the poles are separate seam vertices
    // A dot product of 0.95 allows about 18 degrees between the smoothed normal and the true
    // radial one.
    EXPECT_GT(glm::dot(v.normal, glm::normalize(v.position)), 0.95f);
  }
}

}  // namespace
}  // namespace engine
