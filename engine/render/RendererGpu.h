#pragma once
// The renderer's GL objects: its programs, streamed buffers, render targets and the uploads of meshes
// and textures. Only the renderer's own files include this.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuProgram.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;

namespace render_gpu {

/// Bumped per renderer: GPU names made under an older context are stale.
uint32_t Generation();
/// A new renderer's context begins (the queue of names to release starts empty) or an old one ends.
void BeginContext();
void EndContext();
/// Deletes the names of meshes and textures destroyed since the last frame.
void ReleaseDead();

inline Vec3 ToVec3(const Color& c) {
  return {c.r, c.g, c.b};
}

/// A vertex array over one interleaved GpuVertex buffer and a uint32 index buffer.
void SetupSceneAttributes();

/// A vertex array whose buffers are filled anew each frame. Each buffer keeps its store while what
/// is drawn fits, and the frame's data is written into it (the driver keeps earlier draws reading
/// what they were given); a larger frame grows it to twice what it needs. Re-specifying (or
/// orphaning) the store every frame made Mesa allocate and free a store each time.
struct Stream {
  GLuint vao = 0, vbo = 0, ibo = 0;
  size_t vboBytes = 0, iboBytes = 0;  // the stores' sizes
  void Create(bool ui);
  template <typename V>
  void Upload(const std::vector<V>& vertices, const std::vector<uint32_t>& indices) {
    glBindVertexArray(vao);
    Fill(GL_ARRAY_BUFFER, vbo, vboBytes, vertices.size() * sizeof(V), vertices.data());
    Fill(GL_ELEMENT_ARRAY_BUFFER, ibo, iboBytes, indices.size() * sizeof(uint32_t), indices.data());
  }
  static void Fill(GLenum target, GLuint buffer, size_t& storeBytes, size_t bytes, const void* data);
  void Destroy();
};

}  // namespace render_gpu

struct Renderer::Gpu {
  GpuProgram lit, room, unlit, depth, mask, dilate, composite, vignette, particles, ui;
  render_gpu::Stream scene, outline, particle, canvas;
  GLuint emptyVao = 0;
  GLuint white = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  GLuint maskFbo = 0, maskTex = 0, maskDepth = 0, growFbo[2] = {0, 0}, growTex[2] = {0, 0};
  Vec2 maskSize{0};
  std::vector<GpuVertex> meshUpload;
  std::vector<uint8_t> texUpload;
  bool anisotropy = false;
  int uploads = 0;  ///< textures uploaded (made or changed) since the frame began

  /// Builds every program and the streams and the white texture; false when a shader failed.
  bool Create();
  /// The texture's GL name, uploaded again when its pixels changed; white for none.
  GLuint TextureId(const Texture* t);
  /// The mesh's own buffers, for meshes too large to batch.
  const GpuMesh& MeshBuffers(const Mesh& m);
  void EnsureShadowMap(int size);
  void EnsureMaskTargets(const Vec2& size);
  void Destroy();

 private:
  static void ColorTarget(GLuint tex, const Vec2& size);
};

}  // namespace engine
