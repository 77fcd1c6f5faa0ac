#pragma once
// Triangle meshes kept on the CPU (bounds, convex hulls of shatter pieces, CPU batching and skinning)
// and mirrored to the GPU lazily by the renderer.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

/// An 8-bit RGBA colour, the vertex colour format.
struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  static Rgba8 From(const Color& c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Rgba8&) const = default;
};

/// One mesh vertex: position, unit normal, texture coordinate and colour.
struct Vertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0};
  Rgba8 color{};
};

/// Up to four bone influences of one skinned vertex; weights sum to 1.
struct BoneWeights {
  std::array<uint8_t, 4> bones{0, 0, 0, 0};
  std::array<float, 4> weights{1, 0, 0, 0};
};

/// GL object names of a mesh's GPU copy; owned by the mesh, released through the renderer.
struct GpuMesh {
  uint32_t vao = 0, vbo = 0, ibo = 0;
  uint64_t uploadedVersion = 0;
  uint32_t context = 0;  ///< the renderer generation that made the names; stale ones are ignored
};

/// A triangle list. Plain data: edit the vectors, then call `MarkChanged()` so bounds and the GPU copy
/// follow. Meshes are shared between renderers through `std::shared_ptr<const Mesh>`.
class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string pName) : name(std::move(pName)) {}
  /// A copy or a move takes the data, never the GPU copy: the target uploads its own.
  Mesh(const Mesh& other);
  Mesh(Mesh&& other) noexcept;
  Mesh& operator=(const Mesh& other);
  Mesh& operator=(Mesh&& other) noexcept;
  ~Mesh();

  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  ///< three per triangle
  std::vector<BoneWeights> skin;  ///< empty, or one per vertex for a skinned mesh
  /// Bind poses of the bones `skin` refers to: the inverse of each bone's world matrix at bind time.
  std::vector<Mat4> bindPoses;

  /// Recomputes bounds and bumps the version (the renderer re-uploads). O(vertices).
  void MarkChanged();
  /// Bounds in mesh space as of the last `MarkChanged()`.
  const Bounds& bounds() const { return bounds_; }
  uint64_t version() const { return version_; }
  size_t triangleCount() const { return indices.size() / 3; }
  bool skinned() const { return !skin.empty(); }
  /// Vertex positions only (input to physics convex hulls). O(vertices).
  std::vector<Vec3> Positions() const;
  /// Sets every vertex colour. O(vertices).
  void SetColor(const Color& c);
  /// Smooth normals by shared index (area weighted). O(vertices + indices).
  void RecalculateNormals();

  /// The GPU copy; used by the renderer only.
  GpuMesh& gpu() const { return gpu_; }

 private:
  Bounds bounds_;
  uint64_t version_ = 1;
  mutable GpuMesh gpu_;
};

using MeshPtr = std::shared_ptr<const Mesh>;

namespace detail {
/// Set by the renderer: frees GL objects of destroyed meshes (queued, main thread).
extern void (*releaseGpuMesh)(const GpuMesh&);
}  // namespace detail

}  // namespace engine
