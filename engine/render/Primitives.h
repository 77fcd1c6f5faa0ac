#pragma once
// Procedural meshes for the low-poly look: every generator winds triangles so that
// cross(b - a, c - a) points along the outward normal, centres the shape on the origin and
// fills uv with a planar or wrapped mapping.
#include <vector>

#include "engine/render/Mesh.h"

namespace engine::primitives {

/// Box of `size`, flat faces, 24 vertices.
Mesh Box(const Vec3& size);
/// Box of `size` whose edges are rounded with `radius` (clamped to half the smallest side) over
/// `segments` steps per quarter arc (>= 1). Smooth normals.
Mesh RoundedBox(const Vec3& size, float radius, int segments = 3);
/// Cylinder along y, `height` tall, with flat caps. `segments` >= 3.
Mesh Cylinder(float radius, float height, int segments = 16);
/// Cone along y: base of `radius` at -height/2, apex at +height/2. `segments` >= 3.
Mesh Cone(float radius, float height, int segments = 16);
/// UV sphere. `segments` >= 3 around, `rings` >= 2 from pole to pole.
Mesh Sphere(float radius, int segments = 16, int rings = 10);
/// Capsule along y, `height` tall in all (at least 2·radius), hemispherical ends.
Mesh Capsule(float radius, float height, int segments = 16, int rings = 8);
/// Torus in the xz plane: ring of `majorRadius`, tube of `minorRadius`.
Mesh Torus(float majorRadius, float minorRadius, int segments = 24, int sides = 12);
/// Flat quad in the xz plane facing +y, `size.x` by `size.y`.
Mesh Plane(const Vec2& size);

/// One part of a merged mesh: a mesh placed by `transform`, its vertex colours multiplied by `tint`.
struct MeshPart {
  const Mesh* mesh = nullptr;
  Mat4 transform{1.0f};
  Color tint = Color::White();
};

/// All parts in one mesh (positions and normals transformed, colours tinted); skin data is dropped.
/// O(total vertices).
Mesh Merge(const std::vector<MeshPart>& parts);

}  // namespace engine::primitives
