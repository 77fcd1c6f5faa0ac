#pragma once
// CPU batching: small meshes (and every skinned mesh) are transformed into one world-space vertex
// stream per frame, grouped by what their material needs from the GPU (shader, textures, blending).
// Per-renderer colours (_BaseColor, _EmissionColor under _EMISSION) travel in the vertices, so props
// that differ only in colour, glow or copy-on-write share one draw call. Meshes above the vertex
// limit are left for a direct draw with their own GPU buffers. Headless: no GL here.
#include <cstdint>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Mesh.h"

namespace engine {

class Material;
class Texture;

/// The vertex format of every 3D draw: 40 bytes.
struct GpuVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Rgba8 color;
  Rgba8 emission;
};
static_assert(sizeof(GpuVertex) == 40);

enum class ShaderKind : uint8_t { Lit, Room, Unlit };

/// Colourways: a skinned mesh may mark parts of itself with a role in its vertex colours' alpha
/// (254 - role, for roles 0 to 3). Each renderer's material may give a role its own colour
/// ("_Role0".."_Role3"; a colour of alpha 0 leaves the mesh's own): many characters share one mesh
/// and still wear different clothes. A marked vertex without a role colour is drawn as authored.
inline constexpr int kRoleCount = 4;
inline constexpr const char* kRoleColourNames[kRoleCount] = {"_Role0", "_Role1", "_Role2", "_Role3"};
inline constexpr uint8_t RoleAlpha(int pRole) {
  return static_cast<uint8_t>(254 - pRole);
}

/// The role colours a material gives (alpha 0: the mesh's own colour).
struct RoleColours {
  Rgba8 colours[kRoleCount] = {};
  bool any = false;
  static RoleColours Of(const Material* pMaterial);
};

/// What makes two materials drawable in one call.
struct BatchKey {
  ShaderKind shader = ShaderKind::Lit;
  bool transparent = false;
  const Texture* textures[4] = {nullptr, nullptr, nullptr,
                                nullptr};  ///< Lit/Unlit: main; Room: top, side, front
  float textureScale = 2.0f;
  float smoothness = 0.2f;
  bool operator==(const BatchKey&) const = default;
};

/// A run of the stream's index buffer drawn with one material setup.
struct Batch {
  BatchKey key;
  const Material* material = nullptr;  ///< the first material of the run (textures, floats)
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool castShadows = false;  ///< some item of the run casts shadows
};

class Batcher {
 public:
  static constexpr size_t kDefaultMaxVertices = 4096;

  /// Builds the stream from `queue.items`: batched items go into vertices()/indices()/batches()
  /// (opaque runs first, then transparent ones); larger rigid meshes are listed in direct().
  /// O(batched vertices). Reuses its buffers: no allocation once they have grown.
  void Build(const DrawQueue& queue, size_t maxVertices = kDefaultMaxVertices);

  const std::vector<GpuVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Batch>& batches() const { return batches_; }
  const std::vector<const DrawItem*>& direct() const { return direct_; }
  /// World bounds of everything that casts shadows (batched and direct).
  const Bounds& casterBounds() const { return casterBounds_; }
  /// World bounds of everything drawn.
  const Bounds& bounds() const { return bounds_; }
  /// The index range, after every batch's indices, that repeats the triangles of shadow casters,
  /// so the shadow pass draws all batched casters in one call.
  uint32_t shadowFirstIndex() const { return shadowFirstIndex_; }
  uint32_t shadowIndexCount() const { return shadowIndexCount_; }

  /// The key of a material (null: the default Lit material).
  static BatchKey KeyOf(const Material* material);
  /// Appends `item` transformed (or skinned) to `out`, colours baked in. Used for outlines too.
  static void AppendWorld(const DrawItem& item, const Color& tint, const Color& emission,
                          std::vector<GpuVertex>& out, std::vector<uint32_t>& outIndices,
                          const RoleColours& roles = {});

 private:
  std::vector<GpuVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<uint32_t> shadowIndices_;
  std::vector<Batch> batches_;
  std::vector<const DrawItem*> direct_;
  struct Ordered {
    uint32_t slot;      // of the item's key in keys_
    uint32_t sequence;  // the item's place among those submitted
    const DrawItem* item;
  };
  std::vector<Ordered> order_;
  std::vector<BatchKey> keys_;
  Bounds casterBounds_, bounds_;
  uint32_t shadowFirstIndex_ = 0;
  uint32_t shadowIndexCount_ = 0;
};

}  // namespace engine
