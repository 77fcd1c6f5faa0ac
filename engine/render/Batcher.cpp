/*
 * Turns a frame's draw items into one world-space vertex and index stream, cut into runs that can
 * each be drawn with one material setup. Build gives each small or skinned item the slot of its
 * material's key, sorts by slot, then has AppendWorld bake transform and colours into the vertices
 * while it gathers bounds and shadow indices. Rigid meshes above the limit skip the stream and are
 * listed with their bounds counted. The direct list points into the queue's items, so the queue
 * must stay unchanged until the frame is drawn.
 */
#include "engine/render/Batcher.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/render/Material.h"

namespace engine {

// Reads just the values the chosen shader kind uses and leaves the rest at their defaults, so two
// Unlit materials that differ in _Smoothness still get equal keys. A shader name other than Room
// or Unlit counts as Lit.
BatchKey Batcher::KeyOf(const Material* m) {
  BatchKey k;
  if (m == nullptr) return k;
  const std::string& s = m->shader();
  k.shader = s == "Room" ? ShaderKind::Room : (s == "Unlit" ? ShaderKind::Unlit : ShaderKind::Lit);
  // The margin keeps an alpha of 0.9995 opaque, while 0.99 is blended.
  k.transparent = m->GetColor("_BaseColor").a < 0.999f;
  if (k.shader == ShaderKind::Room) {
    k.textures[0] = m->GetTexture("_TopMap").get();
    k.textures[1] = m->GetTexture("_SideMap").get();
    k.textures[2] = m->GetTexture("_FrontMap").get();
    const float scale = m->GetFloat("_TextureScale");
    k.textureScale = scale > 0 ? scale : 2.0f;
  } else {
    k.textures[0] = m->GetTexture("_MainTex").get();
  }
  if (k.shader == ShaderKind::Lit) k.smoothness = m->GetFloat("_Smoothness");
  return k;
}

// A role colour's alpha is a switch and not an opacity: 0.3 gives the same result as 1. Storing it
// opaque lets AppendWorld tell a given role from an empty entry by alpha alone.
RoleColours RoleColours::Of(const Material* pMaterial) {
  RoleColours r;
  if (!pMaterial) return r;
  for (int i = 0; i < kRoleCount; ++i) {
    if (!pMaterial->HasProperty(kRoleColourNames[i], PropertyType::Color)) continue;
    const Color c = pMaterial->GetColor(kRoleColourNames[i]);
    if (c.a <= 0) continue;
    r.colours[i] = Rgba8::From(Color{c.r, c.g, c.b, 1});
    r.any = true;
  }
  return r;
}

void Batcher::AppendWorld(const DrawItem& item, const Color& tint, const Color& emission,
                          std::vector<GpuVertex>& out, std::vector<uint32_t>& outIndices,
                          const RoleColours& roles) {
  const Mesh& mesh = *item.mesh;
  // Mesh indices count from 0, so they are shifted by the vertices already in the stream.
  const uint32_t base = static_cast<uint32_t>(out.size());
  const Rgba8 glow = Rgba8::From(emission);
  const bool plainTint = tint == Color::White();
  auto colour = [&](Rgba8 c) {
    // A part marked with a role: the renderer's colour for it, else the mesh's own.
    if (roles.any && c.a >= RoleAlpha(kRoleCount - 1) && c.a <= RoleAlpha(0)) {
      // Alpha 254 is role 0, so a vertex with alpha 252 takes entry 254 - 252 = 2, the colour of
      // _Role2.
      const Rgba8& role = roles.colours[RoleAlpha(0) - c.a];
      c = role.a > 0 ? role : Rgba8{c.r, c.g, c.b, 255};
    }
    if (plainTint) return c;
    // A tint past 1 (or below 0, or not a number) from a material's data stops at the byte's ends.
    auto scale = [](uint8_t channel, float by) {
      const float v = static_cast<float>(channel) * by;
      return static_cast<uint8_t>(v > 0.0f ? std::lround(std::min(v, 255.0f)) : 0);
    };
    return Rgba8{scale(c.r, tint.r), scale(c.g, tint.g), scale(c.b, tint.b), scale(c.a, tint.a)};
  };
  // Skinning needs one set of weights per vertex; when the counts differ, the mesh is placed
  // rigidly by item.model.
  const bool skinned = item.skin != nullptr && item.skinCount > 0 && mesh.skin.size() == mesh.vertices.size();
  if (skinned) {
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const Vertex& v = mesh.vertices[i];
      const BoneWeights& bw = mesh.skin[i];
      // The blend is a plain weighted sum from zero, so a vertex's weights should add up to 1: a
      // sum of 0.5 would put it halfway towards the world origin.
      Mat4 m(0.0f);
      for (int k = 0; k < 4; ++k) {
        if (bw.weights[k] <= 0) continue;
        // A bone index past the item's matrices uses the last one, so the read stays inside the
        // array.
        const int b = std::min<int>(bw.bones[k], item.skinCount - 1);
        m += item.skin[b] * bw.weights[k];
      }
      out.push_back(
          {Vec3(m * Vec4(v.position, 1)), SafeNormalize(Mat3(m) * v.normal), v.uv, colour(v.color), glow});
    }
  } else {
    const Mat4& m = item.model;
    // The inverse transpose keeps normals perpendicular to their surface under non-uniform scale,
    // where the model matrix itself would tilt them.
    const Mat3 nm = glm::transpose(glm::inverse(Mat3(m)));
    for (const Vertex& v : mesh.vertices) {
      out.push_back(
          {Vec3(m * Vec4(v.position, 1)), glm::normalize(nm * v.normal), v.uv, colour(v.color), glow});
    }
  }
  // A negative determinant means the model mirrors the mesh, which reverses its winding. Swapping
  // the last two corners, 0 1 2 to 0 2 1, restores it for face culling.
  const bool mirrored = !skinned && glm::determinant(Mat3(item.model)) < 0;
  const auto& idx = mesh.indices;
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    outIndices.push_back(base + idx[i]);
    outIndices.push_back(base + idx[mirrored ? i + 2 : i + 1]);
    outIndices.push_back(base + idx[mirrored ? i + 1 : i + 2]);
  }
}

void Batcher::Build(const DrawQueue& queue, size_t maxVertices) {
  vertices_.clear();
  indices_.clear();
  shadowIndices_.clear();
  batches_.clear();
  direct_.clear();
  order_.clear();
  keys_.clear();
  casterBounds_ = bounds_ = Bounds{};

  for (const DrawItem& item : queue.items) {
    if (item.mesh == nullptr || item.mesh->indices.empty()) continue;
    const bool skinned = item.skin != nullptr && item.skinCount > 0;
    if (!skinned && item.mesh->vertices.size() > maxVertices) {
      direct_.push_back(&item);
      const Bounds b = item.mesh->bounds().Transformed(item.model);
      bounds_.Encapsulate(b);
      if (item.castShadows) casterBounds_.Encapsulate(b);
      continue;
    }
    const BatchKey key = KeyOf(item.material);
    // Slots number the keys in order of first appearance. The slot is kept as an index because
    // keys_ may move its storage when it grows.
    auto it = std::find(keys_.begin(), keys_.end(), key);
    if (it == keys_.end()) it = keys_.insert(keys_.end(), key);
    order_.push_back(
        {static_cast<uint32_t>(it - keys_.begin()), static_cast<uint32_t>(order_.size()), &item});
  }
  // Opaque runs before transparent ones; within that, by key slot, then in submission order (the
  // sort without a buffer of its own: a stable sort would allocate one every frame).
  std::sort(order_.begin(), order_.end(), [&](const Ordered& a, const Ordered& b) {
    const bool ta = keys_[a.slot].transparent, tb = keys_[b.slot].transparent;
    // When just one of the two is transparent, a goes first exactly if b is the transparent one,
    // whatever their slots.
    if (ta != tb) return tb;
    return a.slot != b.slot ? a.slot < b.slot : a.sequence < b.sequence;
  });

  for (const Ordered& ordered : order_) {
    const uint32_t slot = ordered.slot;
    const DrawItem* item = ordered.item;
    // The sort has put items of one slot side by side, so comparing with the last batch is enough
    // to group them.
    if (batches_.empty() || !(batches_.back().key == keys_[slot])) {
      batches_.push_back({keys_[slot], item->material, static_cast<uint32_t>(indices_.size()), 0, false});
    }
    Batch& batch = batches_.back();
    const Material* m = item->material;
    const Color tint = m ? m->GetColor("_BaseColor") : Color::White();
    Color glow = m && m->IsKeywordEnabled("_EMISSION") ? m->GetColor("_EmissionColor") : Color::Clear();
    // The emission's alpha carries the material's damage (crack lines) to the lit shader.
    glow.a = m ? m->GetFloat("_Damage") : 0.0f;
    const size_t firstVertex = vertices_.size(), firstIndex = indices_.size();
    const bool skinned = item->skin != nullptr && item->skinCount > 0;
    // Only skinned items look up role colours; on a rigid mesh the vertex alpha is left as an
    // ordinary alpha.
    AppendWorld(*item, tint, glow, vertices_, indices_, skinned ? RoleColours::Of(m) : RoleColours{});
    batch.indexCount += static_cast<uint32_t>(indices_.size() - firstIndex);
    // Measured from the transformed vertices, so a skinned mesh counts where its pose puts it.
    Bounds b;
    for (size_t i = firstVertex; i < vertices_.size(); ++i) b.Encapsulate(vertices_[i].position);
    bounds_.Encapsulate(b);
    // Transparent items in the stream neither cast shadows nor widen the caster bounds.
    if (item->castShadows && !batch.key.transparent) {
      batch.castShadows = true;
      casterBounds_.Encapsulate(b);
      shadowIndices_.insert(shadowIndices_.end(), indices_.begin() + static_cast<std::ptrdiff_t>(firstIndex),
                            indices_.end());
    }
  }
  // Shadow indices wait in their own list until now because each batch needs an unbroken range.
  // With 300 batch indices, 120 of them from casters, the shadow range starts at 300, holds 120,
  // and the buffer ends at 420.
  shadowFirstIndex_ = static_cast<uint32_t>(indices_.size());
  shadowIndexCount_ = static_cast<uint32_t>(shadowIndices_.size());
  indices_.insert(indices_.end(), shadowIndices_.begin(), shadowIndices_.end());
}

}  // namespace engine
