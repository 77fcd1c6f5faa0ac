/*
 * Keeps the CPU data and its GPU copy in step through a version number. Methods that change the
 * data raise version_, which can then be compared with the uploaded version. Direct edits to the
 * vectors go unnoticed until MarkChanged, and the destructor passes the GL names to a hook instead
 * of calling GL itself.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace detail {
void (*releaseGpuMesh)(const GpuMesh&) = nullptr;
}

Rgba8 Rgba8::From(const Color& c) {
  // A channel that is not a number (inf times 0 somewhere upstream) reads as 0, not as undefined.
  auto q = [](float v) {
    // NaN fails the comparison and so takes the 0 branch. Rounding is to nearest: 0.5 gives 127.5,
    // stored as 128.
    return static_cast<uint8_t>(std::lround((v > 0.0f ? std::min(v, 1.0f) : 0.0f) * 255.0f));
  };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// gpu_ is left out, so it starts with no GL names and uploaded version 0, which differs from
// version 1.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      vertices(o.vertices),
      indices(o.indices),
      skin(o.skin),
      bindPoses(o.bindPoses),
      bounds_(o.bounds_),
      version_(1) {}

Mesh& Mesh::operator=(const Mesh& o) {
  if (this == &o) return *this;
  name = o.name;
  vertices = o.vertices;
  indices = o.indices;
  skin = o.skin;
  bindPoses = o.bindPoses;
  bounds_ = o.bounds_;
  // The target keeps its own GL names, whose contents are now out of date, so its version must
  // move on.
  ++version_;
  return *this;
}

Mesh::Mesh(Mesh&& o) noexcept
    : name(std::move(o.name)),
      vertices(std::move(o.vertices)),
      indices(std::move(o.indices)),
      skin(std::move(o.skin)),
      bindPoses(std::move(o.bindPoses)),
      bounds_(o.bounds_),
      version_(1) {
  ++o.version_;  // emptied: a renderer still holding it uploads what is left
}

Mesh& Mesh::operator=(Mesh&& o) noexcept {
  if (this == &o) return *this;
  name = std::move(o.name);
  vertices = std::move(o.vertices);
  indices = std::move(o.indices);
  skin = std::move(o.skin);
  bindPoses = std::move(o.bindPoses);
  bounds_ = o.bounds_;
  ++version_;
  ++o.version_;
  return *this;
}

Mesh::~Mesh() {
  // The hook starts null, so a mesh can be destroyed before one is set.
  if (gpu_.vao != 0 && detail::releaseGpuMesh != nullptr) detail::releaseGpuMesh(gpu_);
}

void Mesh::MarkChanged() {
  bounds_ = Bounds{};
  for (const Vertex& v : vertices) bounds_.Encapsulate(v.position);
  ++version_;
}

std::vector<Vec3> Mesh::Positions() const {
  std::vector<Vec3> out;
  out.reserve(vertices.size());
  for (const Vertex& v : vertices) out.push_back(v.position);
  return out;
}

void Mesh::SetColor(const Color& c) {
  const Rgba8 k = Rgba8::From(c);
  for (Vertex& v : vertices) v.color = k;
  // Positions are untouched, so the bounds still hold and only the version changes.
  ++version_;
}

void Mesh::RecalculateNormals() {
  std::vector<Vec3> acc(vertices.size(), Vec3{0});
  // Skips an incomplete last triangle: with 7 indices, i takes 0 and 3.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vec3& a = vertices[indices[i]].position;
    const Vec3& b = vertices[indices[i + 1]].position;
    const Vec3& c = vertices[indices[i + 2]].position;
    const Vec3 n = glm::cross(b - a, c - a);  // length = twice the area: area weighting for free
    for (int k = 0; k < 3; ++k) acc[indices[i + k]] += n;
  }
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vec3 n = SafeNormalize(acc[i]);
    // A vertex that no triangle uses has a zero sum; a zero result is replaced by straight up.
    vertices[i].normal = n == Vec3{0} ? Vec3{0, 1, 0} : n;
  }
  ++version_;
}

}  // namespace engine
