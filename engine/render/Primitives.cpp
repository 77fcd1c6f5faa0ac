/*
 * Builds triangle meshes in code from a few shared helpers. A generator reserves room, appends
 * vertices with normals and uvs, appends indices that refer to them, and passes the mesh to
 * Finish, which settles the winding by comparing triangles with their normals. Cylinder, Cone,
 * Sphere and Capsule describe a profile that RevolveRows turns around y, with Cap closing flat
 * ends; the other shapes lay out quads themselves. Merge works on finished meshes instead and does
 * not go through Finish, so it keeps the winding right on its own. Because normals decide the
 * winding, a new generator must get its normals right first.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <span>

namespace engine::primitives {
namespace {

// Appends a quad a-b-c-d (counter-clockwise around its outward normal).
void Quad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  // Splits the quad along a-c: corners 4, 5, 6, 7 become triangles 4 5 6 and 4 6 7. A caller may
  // also pass the corners the other way round, as Plane does, because OrientOutward turns such
  // triangles later.
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Returns the index of the new vertex, which callers use as the start of a run: Box keeps the
// index of its first corner and reaches the other three as a + 1 to a + 3.
uint32_t Add(Mesh& m, const Vec3& p, const Vec3& n, const Vec2& uv) {
  m.vertices.push_back({p, n, uv, {}});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Room for `vertices` more vertices and `indices` more indices, so a generator fills its mesh without
// growing it step by step.
void Reserve(Mesh& m, size_t vertices, size_t indices) {
  // reserve() takes a total, so the current size is added. Where the caller has already reserved
  // for the whole shape, as Cylinder does, the calls inside RevolveRows and Cap find enough
  // capacity and change nothing.
  m.vertices.reserve(m.vertices.size() + vertices);
  m.indices.reserve(m.indices.size() + indices);
}

// Flips every triangle whose winding disagrees with its vertex normals, so generators can build
// rings in whichever order is easiest and still honour the outward-winding contract.
void OrientOutward(Mesh& m) {
  // Testing i + 2 against the size, rather than i against size - 2, keeps the unsigned arithmetic
  // from wrapping on an empty mesh.
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    // Swapping two corners reverses the cross product. A 2 by 2 Plane starts with (-1,0,-1),
    // (1,0,-1), (1,0,1): the cross product is (0,-4,0), its dot with the summed normals (0,3,0) is
    // -12, so 0 1 2 becomes 0 2 1. A zero-area triangle gives 0 and stays as it is.
    if (glm::dot(face, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
  }
}

// Grid of vertices over a surface of revolution around y: rows from bottom to top, `segments` + 1
// columns so the texture seam gets its own vertices.
void RevolveRows(Mesh& m, std::span<const Vec2> profile, std::span<const Vec2> normals, int segments,
                 std::span<const float> v) {
  // `profile` holds (distance from the axis, height) pairs and `normals` the matching (radial,
  // vertical) directions; `normals` and `v` need an entry for each profile row. The index count is
  // an upper bound, since rows on the axis yield one triangle per column instead of two.
  Reserve(m, profile.size() * static_cast<size_t>(segments + 1),
          (profile.size() - 1) * static_cast<size_t>(segments) * 6);
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (size_t r = 0; r < profile.size(); ++r) {
    for (int s = 0; s <= segments; ++s) {
      // Column 0 lies on +z and the angle runs towards +x. The last column, s == segments, returns
      // to the same place with u = 1 instead of 0, so the texture does not run backwards across
      // the final strip.
      const float a = 2.0f * kPi * s / segments;
      const float ca = std::cos(a), sa = std::sin(a);
      const Vec3 p{profile[r].x * sa, profile[r].y, profile[r].x * ca};
      const Vec3 n = SafeNormalize(Vec3{normals[r].x * sa, normals[r].y, normals[r].x * ca});
      Add(m, p, n, {static_cast<float>(s) / segments, v[r]});
    }
  }
  const uint32_t cols = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r + 1 < profile.size(); ++r) {
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // The cell's corners are i0 and i1 on the lower row, i2 and i3 above them. With 16 segments
      // a row has 17 columns, so the cell at r = 1, s = 2 has i0 = base + 19, i1 = base + 20, i2 =
      // base + 37 and i3 = base + 36.
      const uint32_t i0 = base + r * cols + s, i1 = i0 + 1, i2 = i0 + cols + 1, i3 = i0 + cols;
      const bool degenerateBottom = profile[r].x <= 1e-6f, degenerateTop = profile[r + 1].x <= 1e-6f;
      // On a row of radius zero the columns coincide, so the triangle with two corners on that row
      // has no area and is left out. At a cone's apex only i0 i1 i2 remains.
      if (!degenerateBottom) m.indices.insert(m.indices.end(), {i0, i1, i2});
      if (!degenerateTop) m.indices.insert(m.indices.end(), {i0, i2, i3});
    }
  }
}

// A flat disc facing `ny` (+1 up, -1 down) at height y.
void Cap(Mesh& m, float radius, float y, float ny, int segments) {
  // One centre vertex plus segments + 1 around the rim, the last rim vertex repeating the first so
  // that the fan needs no wrap-around.
  Reserve(m, static_cast<size_t>(segments) + 2, static_cast<size_t>(segments) * 3);
  const Vec3 n{0, ny, 0};
  const uint32_t centre = Add(m, {0, y, 0}, n, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float a = 2.0f * kPi * s / segments;
    Add(m, {radius * std::sin(a), y, radius * std::cos(a)}, n,
        {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)});
  }
  for (int s = 0; s < segments; ++s) {
    // This order faces up. For a cap with ny = -1 the normals point the other way and
    // OrientOutward flips the fan.
    m.indices.insert(m.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
  }
}

// Takes the mesh by value so generators can move theirs in. MarkChanged comes after OrientOutward
// because that may still rewrite indices.
Mesh Finish(Mesh m, const char* name) {
  m.name = name;
  OrientOutward(m);
  m.MarkChanged();
  return m;
}

}  // namespace

Mesh Box(const Vec3& size) {
  Mesh m;
  Reserve(m, 24, 36);
  // n, u and v are unit axes, so multiplying them by the half size picks out the half extent along
  // each one. Corners are not shared between faces, which gives each face its own flat normal and
  // full 0 to 1 uv square.
  const Vec3 h = size * 0.5f;
  // Each face: normal, and two in-plane axes u, v with u x v = normal.
  const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                            {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                            {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
  for (const auto& f : faces) {
    const Vec3 n = f[0], u = f[1], v = f[2];
    const Vec3 c = n * h, du = u * h, dv = v * h;
    const uint32_t a = Add(m, c - du - dv, n, {0, 0});
    Add(m, c + du - dv, n, {1, 0});
    Add(m, c + du + dv, n, {1, 1});
    Add(m, c - du + dv, n, {0, 1});
    Quad(m, a, a + 1, a + 2, a + 3);
  }
  return Finish(std::move(m), "Box");
}

Mesh RoundedBox(const Vec3& size, float radius, int segments) {
  assert(segments >= 1);
  const Vec3 h = size * 0.5f;
  // The upper limit is half the smallest side, so `inner` never goes negative on an axis. The size
  // must not be negative, as std::clamp needs its lower limit to be no greater than its upper one.
  const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  const Vec3 inner = h - Vec3{r};
  Mesh m;
  // Per axis: grid coordinates across the face; the rounded bands sample tan() so each face holds an
  // even 45 degrees of every edge arc it touches.
  auto coords = [&](float in, float half) {
    std::vector<float> c;
    if (r <= 0) return std::vector<float>{-half, half};
    c.reserve(2 * static_cast<size_t>(segments + 1));
    // The offsets run from -half to -in, then from +in to +half, leaving one flat strip in the
    // middle. A point offset by r * tan(t) on a face at height r is seen from the arc's centre at
    // angle t, so 3 segments put rows at 0, 15, 30 and 45 degrees. Spacing the offsets evenly
    // would bunch the angles.
    for (int i = segments; i >= 0; --i) c.push_back(-(in + r * std::tan(kPi / 4 * i / segments)));
    for (int i = 0; i <= segments; ++i) c.push_back(in + r * std::tan(kPi / 4 * i / segments));
    return c;
  };
  const std::array<std::vector<float>, 3> axisCoords{coords(inner.x, h.x), coords(inner.y, h.y),
                                                     coords(inner.z, h.z)};
  // Either 2, when r is 0, or 2 * (segments + 1). With 3 segments that is 8 across, hence 64
  // vertices and 49 quads on each face.
  const size_t across = axisCoords[0].size();  // the same count on every axis
  Reserve(m, 6 * across * across, 6 * (across - 1) * (across - 1) * 6);
  const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                            {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                            {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
  // The index of the one non-zero component of a unit axis; fabs makes it work for the negative
  // directions too.
  auto axisOf = [](const Vec3& a) { return std::fabs(a.x) > 0.5f ? 0 : (std::fabs(a.y) > 0.5f ? 1 : 2); };
  for (const auto& f : faces) {
    const Vec3 n = f[0], u = f[1], v = f[2];
    const int au = axisOf(u), av = axisOf(v), an = axisOf(n);
    const std::vector<float>&cu = axisCoords[static_cast<size_t>(au)],
          &cv = axisCoords[static_cast<size_t>(av)];
    const uint32_t base = static_cast<uint32_t>(m.vertices.size());
    for (size_t j = 0; j < cv.size(); ++j) {
      for (size_t i = 0; i < cu.size(); ++i) {
        // The point on the face of the box expanded by r, projected onto the rounded surface.
        const Vec3 p = u * cu[i] + v * cv[j] + n * (inner[an] + r);
        // c is the nearest point of the inner box, and the rounded surface lies at distance r from
        // it. Over the flat middle, p - c points straight along n; in the bands it leans towards
        // the edge or corner. Its part along n is r, so the direction is never zero while r is
        // positive.
        const Vec3 c = glm::clamp(p, -inner, inner);
        const Vec3 dir = r > 0 ? SafeNormalize(p - c) : n;
        const Vec3 q = r > 0 ? c + dir * r : p;
        // The uv is taken from the flat grid position rather than the projected point, so it runs
        // over the whole face; the clamp absorbs rounding in the tan() coordinates.
        const float su = (cu[i] + h[au]) / (2 * h[au]), sv = (cv[j] + h[av]) / (2 * h[av]);
        Add(m, q, dir, {std::clamp(su, 0.0f, 1.0f), std::clamp(sv, 0.0f, 1.0f)});
      }
    }
    const uint32_t w = static_cast<uint32_t>(cu.size());
    for (uint32_t j = 0; j + 1 < cv.size(); ++j) {
      for (uint32_t i = 0; i + 1 < w; ++i) {
        const uint32_t a = base + j * w + i;
        Quad(m, a, a + 1, a + w + 1, a + w);
      }
    }
  }
  return Finish(std::move(m), "RoundedBox");
}

Mesh Cylinder(float radius, float height, int segments) {
  assert(segments >= 3);
  Mesh m;
  const size_t n = static_cast<size_t>(segments);
  // Reserving the total once spares the helpers from reallocating in turn. For 16 segments it is
  // 34 + 36 = 70 vertices and 96 + 96 = 192 indices.
  Reserve(m, 2 * (n + 1) + 2 * (n + 2), 6 * n + 2 * (3 * n));  // the side, then two caps
  const float y = height * 0.5f;
  const Vec2 profile[] = {{radius, -y}, {radius, y}}, normals[] = {{1, 0}, {1, 0}};
  const float v[] = {0, 1};
  RevolveRows(m, profile, normals, segments, v);
  Cap(m, radius, y, 1, segments);
  Cap(m, radius, -y, -1, segments);
  return Finish(std::move(m), "Cylinder");
}

Mesh Cone(float radius, float height, int segments) {
  assert(segments >= 3);
  Mesh m;
  const size_t n = static_cast<size_t>(segments);
  Reserve(m, 2 * (n + 1) + n + 2, 6 * n + 3 * n);  // the side, then the base
  const float y = height * 0.5f;
  // The side runs from (radius, -y) to (0, y), along (-radius, height), and (height, radius) is
  // perpendicular to that. Radius 3 and height 4 give (0.8, 0.6). The apex row has a vertex per
  // column, so each keeps the normal of its own direction.
  const Vec2 slant = glm::normalize(Vec2{height, radius});
  const Vec2 profile[] = {{radius, -y}, {0, y}}, normals[] = {slant, slant};
  const float v[] = {0, 1};
  RevolveRows(m, profile, normals, segments, v);
  Cap(m, radius, -y, -1, segments);
  return Finish(std::move(m), "Cone");
}

Mesh Sphere(float radius, int segments, int rings) {
  assert(segments >= 3 && rings >= 2);
  Mesh m;
  std::vector<Vec2> profile, normals;
  std::vector<float> v;
  profile.reserve(static_cast<size_t>(rings) + 1);
  normals.reserve(static_cast<size_t>(rings) + 1);
  v.reserve(static_cast<size_t>(rings) + 1);
  for (int r = 0; r <= rings; ++r) {
    // The angle climbs from the south pole at -90 degrees to the north pole at +90, so 10 rings
    // step by 18 degrees and v grows evenly with the angle.
    const float a = -kPi / 2 + kPi * r / rings;
    const Vec2 n{std::cos(a), std::sin(a)};
    profile.push_back(n * radius);
    normals.push_back(n);
    v.push_back(static_cast<float>(r) / rings);
  }
  // The cosine of a rounded pi / 2 is not exactly zero. Setting the radius to 0 puts the poles on
  // the axis and makes RevolveRows drop their zero-area triangles whatever the sphere's size.
  profile.front().x = profile.back().x = 0;
  RevolveRows(m, profile, normals, segments, v);
  return Finish(std::move(m), "Sphere");
}

Mesh Capsule(float radius, float height, int segments, int rings) {
  assert(segments >= 3 && rings >= 2);
  Mesh m;
  // Half the length of the straight part. A height below two radii gives 0, and the result is then
  // a sphere taller than the height asked for.
  const float half = std::max(height * 0.5f - radius, 0.0f);
  // Steps per hemisphere; an odd `rings` rounds down, so 9 gives 4 just as 8 does.
  const int hemi = std::max(1, rings / 2);
  std::vector<Vec2> profile, normals;
  std::vector<float> v;
  const size_t rows = 2 * static_cast<size_t>(hemi + 1);
  profile.reserve(rows);
  normals.reserve(rows);
  v.reserve(rows);
  const float total = 2 * half + 2 * radius;
  auto push = [&](float angle, float centreY) {
    const Vec2 n{std::cos(angle), std::sin(angle)};
    profile.push_back(Vec2{n.x * radius, centreY + n.y * radius});
    normals.push_back(n);
    // v follows the height rather than the angle, so the texture is not squeezed into the wall.
    // With radius 0.5 and height 2 the total is 2, and the two equators at y = -0.5 and 0.5 get v
    // = 0.25 and 0.75.
    v.push_back(total > 0 ? (profile.back().y + total / 2) / total : 0.0f);
  };
  // Both hemispheres include their equator row. RevolveRows joins these two rows like any others,
  // and that strip is the straight wall.
  for (int r = 0; r <= hemi; ++r) push(-kPi / 2 + kPi / 2 * r / hemi, -half);
  for (int r = 0; r <= hemi; ++r) push(kPi / 2 * r / hemi, half);
  profile.front().x = profile.back().x = 0;
  RevolveRows(m, profile, normals, segments, v);
  return Finish(std::move(m), "Capsule");
}

Mesh Torus(float majorRadius, float minorRadius, int segments, int sides) {
  assert(segments >= 3 && sides >= 3);
  Mesh m;
  Reserve(m, static_cast<size_t>(segments + 1) * static_cast<size_t>(sides + 1),
          static_cast<size_t>(segments) * static_cast<size_t>(sides) * 6);
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * s / segments;
    const Vec3 centre{majorRadius * std::sin(a), 0, majorRadius * std::cos(a)};
    const Vec3 out{std::sin(a), 0, std::cos(a)};
    // Both loops run one step past the full turn, giving the texture a seam around the ring and
    // another around the tube.
    for (int t = 0; t <= sides; ++t) {
      const float b = 2 * kPi * t / sides;
      const Vec3 n = out * std::cos(b) + kUp * std::sin(b);
      Add(m, centre + n * minorRadius, n, {static_cast<float>(s) / segments, static_cast<float>(t) / sides});
    }
  }
  const uint32_t w = static_cast<uint32_t>(sides + 1);
  for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
    for (uint32_t t = 0; t < static_cast<uint32_t>(sides); ++t) {
      // Each ring position owns a run of w vertices, so a + w is the same tube point one segment
      // further on. No base offset is needed because the mesh starts empty.
      const uint32_t a = s * w + t;
      Quad(m, a, a + w, a + w + 1, a + 1);
    }
  }
  return Finish(std::move(m), "Torus");
}

Mesh Plane(const Vec2& size) {
  Mesh m;
  Reserve(m, 4, 6);
  const Vec3 n{0, 1, 0};
  const float x = size.x / 2, z = size.y / 2;
  Add(m, {-x, 0, -z}, n, {0, 0});
  Add(m, {x, 0, -z}, n, {1, 0});
  Add(m, {x, 0, z}, n, {1, 1});
  Add(m, {-x, 0, z}, n, {0, 1});
  Quad(m, 0, 1, 2, 3);
  return Finish(std::move(m), "Plane");
}

// Each part must have a mesh and an invertible transform. An empty list gives an empty mesh named
// "Merged".
Mesh Merge(const std::vector<MeshPart>& parts) {
  Mesh out("Merged");
  size_t vertices = 0, indices = 0;
  for (const MeshPart& part : parts) {
    vertices += part.mesh->vertices.size();
    // Counts whole triangles only, as the copy loop below does: 8 indices count as 6.
    indices += part.mesh->indices.size() / 3 * 3;
  }
  Reserve(out, vertices, indices);
  for (const MeshPart& part : parts) {
    assert(part.mesh != nullptr);
    const uint32_t base = static_cast<uint32_t>(out.vertices.size());
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling, where
    // the plain matrix would tilt them.
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(part.transform)));
    // A scale of (-1, 1, 1) has determinant -1, while two mirrored axes cancel out to a rotation
    // and need no swap.
    const bool mirrored = glm::determinant(Mat3(part.transform)) < 0;
    // Taken by value, so the source mesh, which other parts may share, stays unchanged.
    for (Vertex v : part.mesh->vertices) {
      v.position = Vec3(part.transform * Vec4(v.position, 1));
      v.normal = SafeNormalize(normalMatrix * v.normal);
      v.color = Rgba8::From(v.color.ToColor() * part.tint);
      out.vertices.push_back(v);
    }
    const auto& idx = part.mesh->indices;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      // A mirroring transform turns the winding inside out; swap two corners to keep it outward.
      out.indices.push_back(base + idx[i]);
      out.indices.push_back(base + idx[mirrored ? i + 2 : i + 1]);
      out.indices.push_back(base + idx[mirrored ? i + 1 : i + 2]);
    }
  }
  out.MarkChanged();
  return out;
}

}  // namespace engine::primitives
