/*
 * Creates, caches and deletes the GL objects that the passes draw with. Meshes and textures hold
 * their own GL names, tagged with a context generation and the version last uploaded; MeshBuffers
 * and TextureId compare both on each use and upload only when one differs. Names given up by
 * meshes and textures are queued through hooks that BeginContext installs, and ReleaseDead deletes
 * them later, when the context must be current. Offscreen targets are made on first use and
 * reallocated when their size changes.
 */
#include "engine/render/RendererGpu.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/render/ShaderSources.h"
#include "engine/render/Texture.h"

namespace engine {
namespace render_gpu {
namespace {

// Changes both when a context begins and when it ends, so names made in one context never match a
// later one.
uint32_t g_generation = 0;
std::vector<GpuMesh> g_deadMeshes;
std::vector<GpuTexture> g_deadTextures;

// Copies the names into the queue instead of deleting them, so the caller needs no current
// context. Names from another generation are dropped, because the same numbers may now belong to
// live objects of the present context.
void QueueMeshRelease(const GpuMesh& m) {
  if (m.context == g_generation) g_deadMeshes.push_back(m);
}
void QueueTextureRelease(const GpuTexture& t) {
  if (t.context == g_generation) g_deadTextures.push_back(t);
}

}  // namespace

uint32_t Generation() {
  return g_generation;
}

// Starts a new generation with empty queues. Anything still queued belonged to an earlier context,
// and deleting it here could destroy unrelated objects that reuse the same numbers.
void BeginContext() {
  ++g_generation;
  g_deadMeshes.clear();
  g_deadTextures.clear();
  detail::releaseGpuMesh = &QueueMeshRelease;
  detail::releaseGpuTexture = &QueueTextureRelease;
}

// Clears the hooks and deletes nothing itself; call ReleaseDead first if queued names should be
// freed while the context is still there.
void EndContext() {
  detail::releaseGpuMesh = nullptr;
  detail::releaseGpuTexture = nullptr;
  ++g_generation;  // names held by surviving meshes and textures now belong to no context
}

// Needs the context that made the names to be current. The queues are emptied afterwards so that
// no name is deleted twice.
void ReleaseDead() {
  for (const GpuMesh& m : g_deadMeshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (const GpuTexture& t : g_deadTextures) glDeleteTextures(1, &t.id);
  g_deadMeshes.clear();
  g_deadTextures.clear();
}

// A vertex array over one interleaved GpuVertex buffer and a uint32 index buffer.
void SetupSceneAttributes() {
  // The caller must have bound the vertex array and the vertex buffer: each pointer call records
  // the buffer bound at that moment. The locations 0 to 4 have to agree with the inputs of the
  // scene shaders.
  const GLsizei stride = sizeof(GpuVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
  glEnableVertexAttribArray(3);
  // Normalized bytes: a stored 255 reaches the shader as 1.0. Emission below is read the same way.
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, color)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, emission)));
}

// Makes an empty stream whose vertex array remembers the layout, either Canvas2D's 2D vertices or
// the scene's GpuVertex. Storage comes later, from Fill.
void Stream::Create(bool ui) {
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The index buffer binding is part of the vertex array's state, so it has to be bound after the
  // array for draws to find it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  if (ui) {
    const GLsizei stride = sizeof(Canvas2D::Vertex2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Canvas2D::Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Canvas2D::Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Canvas2D::Vertex2D, color)));
  } else {
    SetupSceneAttributes();
  }
  // Unbinding keeps later index buffer binds from changing this vertex array.
  glBindVertexArray(0);
}

// Writes `bytes` of data at the start of the buffer and grows the storage when it is too small; it
// never shrinks. For an index buffer the right vertex array must be bound first, as the bind below
// changes that array's state.
void Stream::Fill(GLenum target, GLuint buffer, size_t& storeBytes, size_t bytes, const void* data) {
  glBindBuffer(target, buffer);
  if (bytes > storeBytes) {
    // Doubling leaves room for growth, so slowly rising sizes do not reallocate every time: 3000
    // bytes reserve 6000, while 1000 reserve the minimum of 4096.
    storeBytes = std::max<size_t>(bytes * 2, 4096);
    glBufferData(target, static_cast<GLsizeiptr>(storeBytes), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void Stream::Destroy() {
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ibo);
}

}  // namespace render_gpu

using render_gpu::Generation;
using render_gpu::SetupSceneAttributes;

// Builds the programs and the objects that are needed whatever the window size; shadow and outline
// targets wait for their Ensure functions. Returns false if any program fails, though the other
// objects are still created.
bool Renderer::Gpu::Create() {
  const std::pair<GpuProgram*, shaders::ProgramId> programs[] = {{&lit, shaders::kLit},
                                                                 {&room, shaders::kRoom},
                                                                 {&unlit, shaders::kUnlit},
                                                                 {&depth, shaders::kDepth},
                                                                 {&mask, shaders::kOutlineMask},
                                                                 {&dilate, shaders::kOutlineGrow},
                                                                 {&composite, shaders::kOutlineComposite},
                                                                 {&vignette, shaders::kVignette},
                                                                 {&particles, shaders::kParticles},
                                                                 {&ui, shaders::kUi}};
  // Catches a program id added to the shader table without an entry here. Each entry carries its
  // id, so the order of the list does not matter.
  static_assert(std::size(programs) == shaders::kProgramCount, "every program is built");
  bool ok = true;
  for (const auto& [program, id] : programs) {
    const shaders::ProgramSource& src = shaders::kPrograms[id];
    // `&=` does not short-circuit, so the remaining programs are still built after one fails.
    ok &= program->Build(src.name, src.vertex, src.fragment, src.defines);
  }
  scene.Create(false);
  outline.Create(false);
  particle.Create(false);
  canvas.Create(true);
  glGenVertexArrays(1, &emptyVao);
  // A single white texel stands in where there is no picture: multiplying by it leaves a colour
  // unchanged, so untextured draws need no separate path.
  glGenTextures(1, &white);
  glBindTexture(GL_TEXTURE_2D, white);
  const uint8_t whitePixel[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  anisotropy = gl::HasExtension("GL_EXT_texture_filter_anisotropic");
  return ok;
}

// Returns the GL name for a texture, uploading its pixels if they are new or changed, and the
// white texel for null or empty ones. An upload replaces the 2D binding of the active texture
// unit; a cached name is returned without binding it.
GLuint Renderer::Gpu::TextureId(const Texture* t) {
  if (t == nullptr || t->pixels().Empty()) return white;
  GpuTexture& g = t->gpu();
  // Names from another context are forgotten, not deleted, since they mean nothing in this one.
  if (g.context != Generation()) g = GpuTexture{};
  if (g.id != 0 && g.uploadedVersion == t->version()) return g.id;
  if (g.id == 0) glGenTextures(1, &g.id);
  g.context = Generation();
  g.uploadedVersion = t->version();
  ++uploads;
  glBindTexture(GL_TEXTURE_2D, g.id);
  // Image rows run from the top; GL's first row is v = 0 (the bottom).
  const Image& img = t->pixels();
  const size_t row = static_cast<size_t>(img.width) * 4;
  texUpload.resize(img.pixels.size());
  for (int y = 0; y < img.height; ++y) {
    // Copies rows in reverse order: with a height of 4, upload row 0 comes from image row 3.
    std::copy_n(&img.pixels[(img.height - 1 - y) * row], row, &texUpload[y * row]);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texUpload.data());
  // Wrap and filter settings are applied only during an upload, so a change to `repeat` or
  // `smooth` shows once the texture's version changes too.
  const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (t->smooth) {
    // Mipmaps are rebuilt on each upload because they derive from the pixels just sent. The
    // nearest branch uses a filter that needs none.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (anisotropy) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4.0f);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  return g.id;
}

// Returns the mesh's own buffers, refilled when its version or the context has changed. The
// reference points into the mesh's cache, so it lives no longer than the mesh. Callers bind the
// vertex array themselves, as a cache hit binds nothing.
const GpuMesh& Renderer::Gpu::MeshBuffers(const Mesh& m) {
  GpuMesh& g = m.gpu();
  if (g.context != Generation()) g = GpuMesh{};
  if (g.vao != 0 && g.uploadedVersion == m.version()) return g;
  if (g.vao == 0) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    SetupSceneAttributes();
  }
  g.context = Generation();
  g.uploadedVersion = m.version();
  meshUpload.clear();
  for (const Vertex& v : m.vertices)
    meshUpload.push_back({v.position, v.normal, v.uv, v.color, Rgba8{0, 0, 0, 0}});
  // Binding the array also selects its index buffer for the upload below. The vertex buffer is not
  // part of that state and needs its own bind.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshUpload.size() * sizeof(GpuVertex)),
               meshUpload.data(), GL_STATIC_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
               m.indices.data(), GL_STATIC_DRAW);
  return g;
}

// Makes or resizes the square depth texture and its framebuffer, and does nothing when the size is
// unchanged. The names are kept on a resize. Framebuffer 0 is bound on return after a change, so
// call this before binding a target.
void Renderer::Gpu::EnsureShadowMap(int size) {
  if (shadowSize == size) return;
  if (shadowTex == 0) {
    glGenTextures(1, &shadowTex);
    glGenFramebuffers(1, &shadowFbo);
  }
  shadowSize = size;
  glBindTexture(GL_TEXTURE_2D, shadowTex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of a comparison instead of the depth: 1 where the reference is at
  // or nearer than the stored value, so lit. Linear filtering can blend neighbouring results into
  // softer edges.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex, 0);
  // A depth-only target (glDrawBuffers: OpenGL ES has no glDrawBuffer).
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Allocates uninitialised colour storage for `tex` and leaves it bound. Clamping makes samples
// past the border repeat the edge texel, so a silhouette at one side of the screen does not grow
// in from the other.
void Renderer::Gpu::ColorTarget(GLuint tex, const Vec2& size) {
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y), 0,
               GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Sizes the outline targets to the view: a mask with its own depth buffer, and two grow textures
// without depth for the horizontal and vertical passes. Like EnsureShadowMap, it leaves
// framebuffer 0 bound after a change.
void Renderer::Gpu::EnsureMaskTargets(const Vec2& size) {
  if (maskSize == size) return;
  if (maskFbo == 0) {
    glGenFramebuffers(1, &maskFbo);
    glGenTextures(1, &maskTex);
    glGenRenderbuffers(1, &maskDepth);
    glGenFramebuffers(2, growFbo);
    glGenTextures(2, growTex);
  }
  maskSize = size;
  ColorTarget(maskTex, size);
  glBindRenderbuffer(GL_RENDERBUFFER, maskDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, static_cast<GLsizei>(size.x),
                        static_cast<GLsizei>(size.y));
  glBindFramebuffer(GL_FRAMEBUFFER, maskFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, maskTex, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, maskDepth);
  for (int i = 0; i < 2; ++i) {
    ColorTarget(growTex[i], size);
    glBindFramebuffer(GL_FRAMEBUFFER, growFbo[i]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, growTex[i], 0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Call while the context is still current. The shadow and outline objects are deleted only if a
// frame ever needed them; buffers of meshes and textures are released through the queues instead.
void Renderer::Gpu::Destroy() {
  scene.Destroy();
  outline.Destroy();
  particle.Destroy();
  canvas.Destroy();
  glDeleteVertexArrays(1, &emptyVao);
  glDeleteTextures(1, &white);
  if (shadowTex) {
    glDeleteTextures(1, &shadowTex);
    glDeleteFramebuffers(1, &shadowFbo);
  }
  if (maskFbo) {
    glDeleteFramebuffers(1, &maskFbo);
    glDeleteTextures(1, &maskTex);
    glDeleteRenderbuffers(1, &maskDepth);
    glDeleteFramebuffers(2, growFbo);
    glDeleteTextures(2, growTex);
  }
}

}  // namespace engine
