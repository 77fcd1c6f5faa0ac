#include "engine/render/Renderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuProgram.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

uint32_t g_generation = 0;  // bumped per renderer: GPU names of an older context are stale
std::vector<GpuMesh> g_deadMeshes;
std::vector<GpuTexture> g_deadTextures;

void QueueMeshRelease(const GpuMesh& m) {
  if (m.context == g_generation) g_deadMeshes.push_back(m);
}
void QueueTextureRelease(const GpuTexture& t) {
  if (t.context == g_generation) g_deadTextures.push_back(t);
}

Vec3 ToVec3(const Color& c) {
  return {c.r, c.g, c.b};
}

// A vertex array over one interleaved GpuVertex buffer and a uint32 index buffer.
void SetupSceneAttributes() {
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
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, color)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(GpuVertex, emission)));
}

struct Stream {
  GLuint vao = 0, vbo = 0, ibo = 0;
  void Create(bool ui) {
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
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
    glBindVertexArray(0);
  }
  template <typename V>
  void Upload(const std::vector<V>& vertices, const std::vector<uint32_t>& indices) {
    glBindVertexArray(vao);
    // Orphaning: a fresh store each frame keeps the driver from waiting on last frame's draws.
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STREAM_DRAW);
  }
  void Destroy() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &vbo);
    glDeleteBuffers(1, &ibo);
  }
};

}  // namespace

struct Renderer::Gpu {
  GpuProgram lit, room, unlit, depth, mask, dilate, composite, vignette, particles, ui;
  Stream scene, outline, particle, canvas;
  GLuint emptyVao = 0;
  GLuint white = 0;
  GLuint shadowFbo = 0, shadowTex = 0;
  int shadowSize = 0;
  GLuint maskFbo = 0, maskTex = 0, maskDepth = 0, growFbo[2] = {0, 0}, growTex[2] = {0, 0};
  Vec2 maskSize{0};
  std::vector<GpuVertex> meshUpload;
  std::vector<uint8_t> texUpload;
  bool anisotropy = false;

  GLuint TextureId(const Texture* t) {
    if (t == nullptr || t->pixels().Empty()) return white;
    GpuTexture& g = t->gpu();
    if (g.context != g_generation) g = GpuTexture{};
    if (g.id != 0 && g.uploadedVersion == t->version()) return g.id;
    if (g.id == 0) glGenTextures(1, &g.id);
    g.context = g_generation;
    g.uploadedVersion = t->version();
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Image rows run from the top; GL's first row is v = 0 (the bottom).
    const Image& img = t->pixels();
    const size_t row = static_cast<size_t>(img.width) * 4;
    texUpload.resize(img.pixels.size());
    for (int y = 0; y < img.height; ++y) {
      std::copy_n(&img.pixels[(img.height - 1 - y) * row], row, &texUpload[y * row]);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texUpload.data());
    const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (t->smooth) {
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

  // The mesh's own buffers, for meshes too large to batch.
  const GpuMesh& MeshBuffers(const Mesh& m) {
    GpuMesh& g = m.gpu();
    if (g.context != g_generation) g = GpuMesh{};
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
    g.context = g_generation;
    g.uploadedVersion = m.version();
    meshUpload.clear();
    for (const Vertex& v : m.vertices)
      meshUpload.push_back({v.position, v.normal, v.uv, v.color, Rgba8{0, 0, 0, 0}});
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshUpload.size() * sizeof(GpuVertex)),
                 meshUpload.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    return g;
  }

  void EnsureShadowMap(int size) {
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

  static void ColorTarget(GLuint tex, const Vec2& size) {
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y), 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  void EnsureMaskTargets(const Vec2& size) {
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

  void Destroy() {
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
};

Renderer::Renderer(Window& window) : window_(window), gpu_(std::make_unique<Gpu>()) {
  ++g_generation;
  g_deadMeshes.clear();
  g_deadTextures.clear();
  detail::releaseGpuMesh = &QueueMeshRelease;
  detail::releaseGpuTexture = &QueueTextureRelease;
  Gpu& g = *gpu_;
  const std::pair<GpuProgram*, shaders::ProgramId> programs[] = {{&g.lit, shaders::kLit},
                                                                 {&g.room, shaders::kRoom},
                                                                 {&g.unlit, shaders::kUnlit},
                                                                 {&g.depth, shaders::kDepth},
                                                                 {&g.mask, shaders::kOutlineMask},
                                                                 {&g.dilate, shaders::kOutlineGrow},
                                                                 {&g.composite, shaders::kOutlineComposite},
                                                                 {&g.vignette, shaders::kVignette},
                                                                 {&g.particles, shaders::kParticles},
                                                                 {&g.ui, shaders::kUi}};
  static_assert(std::size(programs) == shaders::kProgramCount, "every program is built");
  bool ok = true;
  for (const auto& [program, id] : programs) {
    const shaders::ProgramSource& src = shaders::kPrograms[id];
    ok &= program->Build(src.name, src.vertex, src.fragment, src.defines);
  }
  valid_ = ok;
  g.scene.Create(false);
  g.outline.Create(false);
  g.particle.Create(false);
  g.canvas.Create(true);
  glGenVertexArrays(1, &g.emptyVao);
  glGenTextures(1, &g.white);
  glBindTexture(GL_TEXTURE_2D, g.white);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  g.anisotropy = gl::HasExtension("GL_EXT_texture_filter_anisotropic");
  // Our meshes wind cross(b - a, c - a) along the outward normal in a left-handed world; the view's
  // z flip turns that clockwise on screen.
  glFrontFace(GL_CW);
  if (!valid_) Log::Error("Renderer: some shaders did not build; drawing is disabled");
}

Renderer::~Renderer() {
  for (Drawable* d : drawables_) {
    d->owner_ = nullptr;
    d->drawableIndex_ = -1;
  }
  gpu_->Destroy();
  Uninstall(*this);
  detail::releaseGpuMesh = nullptr;
  detail::releaseGpuTexture = nullptr;
  ++g_generation;  // names held by surviving meshes and textures now belong to no context
}

void Drawable::AttachToRenderer() {
  if (Renderer* r = Renderer::CurrentOrNull(); r != nullptr && owner_ == nullptr) r->Register(this);
}

void Drawable::DetachFromRenderer() {
  if (owner_ != nullptr) owner_->Unregister(this);
}

void Renderer::Register(Drawable* d) {
  assert(d != nullptr && d->owner_ == nullptr && "drawable registered twice");
  d->drawableIndex_ = static_cast<int>(drawables_.size());
  d->owner_ = this;
  drawables_.push_back(d);
}

void Renderer::Unregister(Drawable* d) {
  if (d == nullptr || d->owner_ != this) return;
  const size_t i = static_cast<size_t>(d->drawableIndex_);
  assert(i < drawables_.size() && drawables_[i] == d);
  drawables_[i] = drawables_.back();
  drawables_[i]->drawableIndex_ = static_cast<int>(i);
  drawables_.pop_back();
  d->drawableIndex_ = -1;
  d->owner_ = nullptr;
}

namespace {
std::vector<CameraSource*>& Cameras() {
  static std::vector<CameraSource*> cameras;
  return cameras;
}
}  // namespace

void Renderer::RegisterCamera(CameraSource* c) {
  if (std::find(Cameras().begin(), Cameras().end(), c) == Cameras().end()) Cameras().push_back(c);
}
void Renderer::UnregisterCamera(CameraSource* c) {
  std::erase(Cameras(), c);
}

CameraSource* Renderer::MainCamera() {
  CameraSource* best = nullptr;
  for (CameraSource* c : Cameras()) {
    if (best == nullptr || c->Depth() > best->Depth()) best = c;
  }
  return best;
}

Vec2 Renderer::targetSize() const {
  return window_.drawableSize();
}

void Renderer::DrawElements(uint32_t mode, uint32_t count, uint32_t firstIndex) {
  if (count == 0) return;
  glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(firstIndex) * sizeof(uint32_t)));
  ++stats_.drawCalls;
  if (mode == GL_TRIANGLES) stats_.triangles += static_cast<int>(count / 3);
}

void Renderer::Draw() {
  CameraSource* cam = MainCamera();
  if (cam == nullptr) {
    Render(CameraView{}, Color::Hex(0x202020));
    return;
  }
  const Vec2 size = targetSize();
  Render(cam->View(size), cam->ClearColor());
}

void Renderer::Render(const CameraView& viewIn, const Color& clearColor) {
  stats_ = FrameStats{};
  for (const GpuMesh& m : g_deadMeshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (const GpuTexture& t : g_deadTextures) glDeleteTextures(1, &t.id);
  g_deadMeshes.clear();
  g_deadTextures.clear();

  CameraView view = viewIn;
  view.pixelSize = targetSize();
  if (valid_) {
    // The interface's objects are drawn by its scene views only (the camera's culling mask).
    for (Drawable* d : drawables_) {
      if (!d->InUiLayer()) d->Collect(queue_);
    }
    DrawScene(view, clearColor);
  }
  onDrawOverlay.Raise();
  if (valid_) UiPass();
  queue_.Clear();
  canvas_.Clear();
  uiViews_.clear();
}

void Renderer::UiDrawables(std::vector<Drawable*>& out) const {
  for (Drawable* d : drawables_) {
    if (d->InUiLayer()) out.push_back(d);
  }
}

void Renderer::DrawScene(const CameraView& view, const Color& clearColor) {
  Gpu& g = *gpu_;
  batcher_.Build(queue_);
  stats_.batches = static_cast<int>(batcher_.batches().size());
  stats_.directDraws = static_cast<int>(batcher_.direct().size());
  stats_.vertices = static_cast<int>(batcher_.vertices().size());
  g.scene.Upload(batcher_.vertices(), batcher_.indices());

  // Fit the shadow camera around what casts shadows, looking along the light.
  Mat4 lightViewProj{1.0f};
  const bool shadows = light.shadows && light.intensity > 0 && !batcher_.casterBounds().Empty();
  if (shadows) {
    Bounds b = batcher_.bounds();
    b.min = glm::max(b.min, view.position - Vec3{40});
    b.max = glm::min(b.max, view.position + Vec3{40});
    if (b.Empty()) b = batcher_.casterBounds();
    const Vec3 centre = b.Center();
    const float radius = std::max(glm::length(b.Size()) * 0.5f, 0.5f);
    const Vec3 dir =
        SafeNormalize(light.direction) == Vec3{0} ? Vec3{0, -1, 0} : SafeNormalize(light.direction);
    const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Mat4 lightView = glm::lookAt(centre - dir * radius * 2.0f, centre, up);
    lightViewProj = glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) * lightView;
    ShadowPass(lightViewProj);
  }
  MainPass(view, clearColor, lightViewProj, shadows);
  ParticlePass(queue_, view.ViewProjection(), view.rotation * kRight, view.rotation * kUp);
  OutlinePass(view);
  VignettePass();
}

void Renderer::ShadowPass(const Mat4& lightViewProj) {
  Gpu& g = *gpu_;
  g.EnsureShadowMap(std::clamp(shadowMapSize, 256, 4096));
  glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
  glViewport(0, 0, g.shadowSize, g.shadowSize);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);  // thin and open meshes (room walls, cloth) must shadow from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  g.depth.Use();
  g.depth.Set("u_viewProj", lightViewProj);
  g.depth.Set("u_model", Mat4{1.0f});
  glBindVertexArray(g.scene.vao);
  DrawElements(GL_TRIANGLES, batcher_.shadowIndexCount(), batcher_.shadowFirstIndex());
  for (const DrawItem* item : batcher_.direct()) {
    if (!item->castShadows) continue;
    const GpuMesh& m = g.MeshBuffers(*item->mesh);
    g.depth.Set("u_model", item->model);
    glBindVertexArray(m.vao);
    DrawElements(GL_TRIANGLES, static_cast<uint32_t>(item->mesh->indices.size()), 0);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Renderer::MainPass(const CameraView& view, const Color& clearColor, const Mat4& lightViewProj,
                        bool shadows) {
  Gpu& g = *gpu_;
  const RenderSettings& env = RenderSettings::Current();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(view.pixelSize.x), static_cast<GLsizei>(view.pixelSize.y));
  glDisable(GL_SCISSOR_TEST);
  glClearColor(clearColor.r, clearColor.g, clearColor.b, 1.0f);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  const Mat4 viewProj = view.ViewProjection();
  const Vec3 toLight = -SafeNormalize(light.direction);
  const Vec3 lightColor = ToVec3(light.color) * light.intensity;
  const float amb = env.ambientIntensity;
  for (GpuProgram* p : {&g.lit, &g.room, &g.unlit}) {
    p->Use();
    p->Set("u_viewProj", viewProj);
    p->Set("u_lightViewProj", lightViewProj);
    p->Set("u_normalBias", g.shadowSize > 0 ? 0.02f : 0.0f);
    p->Set("u_lightDir", toLight);
    p->Set("u_lightColor", lightColor);
    p->Set("u_ambientSky", ToVec3(env.ambientSky) * amb);
    p->Set("u_ambientGround", ToVec3(env.ambientGround) * amb);
    p->Set("u_cameraPos", view.position);
    p->Set("u_fog", Vec4{env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f, 0});
    p->Set("u_fogColor", ToVec3(env.fogColor));
    p->Set("u_shadowOn", shadows ? 1.0f : 0.0f);
    p->Set("u_shadowStrength", light.shadowStrength);
    p->Set("u_shadowTexel", Vec2{1.0f / std::max(g.shadowSize, 1)});
    p->Set("u_mainTex", 0);
    p->Set("u_topMap", 1);
    p->Set("u_sideMap", 2);
    p->Set("u_frontMap", 3);
    p->Set("u_shadowMap", 4);
  }
  glActiveTexture(GL_TEXTURE4);
  glBindTexture(GL_TEXTURE_2D, shadows ? g.shadowTex : 0);

  auto programFor = [&](ShaderKind k) -> GpuProgram& {
    return k == ShaderKind::Room ? g.room : (k == ShaderKind::Unlit ? g.unlit : g.lit);
  };
  auto bindKey = [&](const BatchKey& key) -> GpuProgram& {
    GpuProgram& p = programFor(key.shader);
    p.Use();
    for (int i = 0; i < 4; ++i) {
      glActiveTexture(GL_TEXTURE0 + i);
      glBindTexture(GL_TEXTURE_2D, key.shader == ShaderKind::Room
                                       ? (i == 0 ? g.white : g.TextureId(key.textures[i - 1]))
                                       : (i == 0 ? g.TextureId(key.textures[0]) : g.white));
    }
    p.Set("u_textureScale", key.textureScale);
    p.Set("u_smoothness", key.smoothness);
    // Room shells are seen from inside and props may be open; Room draws both faces.
    if (key.shader == ShaderKind::Room) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
    }
    if (key.transparent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    return p;
  };

  // Large meshes first (usually the room), then the batched stream.
  for (const DrawItem* item : batcher_.direct()) {
    const BatchKey key = Batcher::KeyOf(item->material);
    if (key.transparent) continue;
    GpuProgram& p = bindKey(key);
    const Material* m = item->material;
    p.Set("u_model", item->model);
    p.Set("u_normalMatrix", glm::transpose(glm::inverse(Mat3(item->model))));
    const Color tint = m ? m->GetColor("_BaseColor") : Color::White();
    p.Set("u_tint", Vec4{tint.r, tint.g, tint.b, tint.a});
    const Color glow = m && m->IsKeywordEnabled("_EMISSION") ? m->GetColor("_EmissionColor") : Color::Clear();
    p.Set("u_emission", ToVec3(glow));
    p.Set("u_damageOn", 0.0f);
    const GpuMesh& gm = g.MeshBuffers(*item->mesh);
    glBindVertexArray(gm.vao);
    DrawElements(GL_TRIANGLES, static_cast<uint32_t>(item->mesh->indices.size()), 0);
  }
  glBindVertexArray(g.scene.vao);
  for (const Batch& b : batcher_.batches()) {
    GpuProgram& p = bindKey(b.key);
    p.Set("u_model", Mat4{1.0f});
    p.Set("u_normalMatrix", Mat3{1.0f});
    p.Set("u_tint", Vec4{1});
    p.Set("u_emission", Vec3{0});
    p.Set("u_damageOn", 1.0f);
    DrawElements(GL_TRIANGLES, b.indexCount, b.firstIndex);
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
}

void Renderer::ParticlePass(const DrawQueue& queue, const Mat4& viewProj, const Vec3& right, const Vec3& up) {
  Gpu& g = *gpu_;
  scratch_.clear();
  scratchIndices_.clear();
  for (const ParticleItem& item : queue.particles) {
    const ParticleEmitter& e = *item.emitter;
    const ParticleSettings& s = e.settings();
    for (int i = 0; i < e.aliveCount(); ++i) {
      const Particle& p = e.particles()[i];
      const float t = p.Life01();
      const Vec3 pos = s.worldSpace ? p.position : Vec3(item.emitterWorld * Vec4(p.position, 1));
      const float half = 0.5f * p.startSize * s.sizeOverLife.Evaluate(t);
      const Rgba8 c = Rgba8::From(p.startColor * s.colorOverLife.Evaluate(t));
      const uint32_t base = static_cast<uint32_t>(scratch_.size());
      const Vec3 r = right * half, u = up * half;
      scratch_.push_back({pos - r - u, Vec3{0}, {0, 0}, c, {}});
      scratch_.push_back({pos + r - u, Vec3{0}, {1, 0}, c, {}});
      scratch_.push_back({pos + r + u, Vec3{0}, {1, 1}, c, {}});
      scratch_.push_back({pos - r + u, Vec3{0}, {0, 1}, c, {}});
      scratchIndices_.insert(scratchIndices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    stats_.particles += e.aliveCount();
  }
  if (scratchIndices_.empty()) return;
  g.particle.Upload(scratch_, scratchIndices_);
  g.particles.Use();
  g.particles.Set("u_viewProj", viewProj);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  DrawElements(GL_TRIANGLES, static_cast<uint32_t>(scratchIndices_.size()), 0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void Renderer::OutlinePass(const CameraView& view) {
  Gpu& g = *gpu_;
  if (queue_.outlines.empty()) return;
  scratch_.clear();
  scratchIndices_.clear();
  // Visible-only silhouettes first, then the ones drawn through walls; each range draws in one call.
  uint32_t visibleCount = 0;
  float width = 0;
  bool anyVisibleOnly = false;
  for (int pass = 0; pass < 2; ++pass) {
    for (const OutlineItem& o : queue_.outlines) {
      if (o.mesh == nullptr || o.throughWalls != (pass == 1) || o.width <= 0 || o.color.a <= 0) continue;
      const size_t first = scratch_.size();
      DrawItem item{o.mesh, nullptr, o.model, o.skin, o.skinCount, false};
      Batcher::AppendWorld(item, Color::White(), Color::Clear(), scratch_, scratchIndices_);
      const Rgba8 c = Rgba8::From(o.color);
      for (size_t i = first; i < scratch_.size(); ++i) scratch_[i].color = c;
      width = std::max(width, o.width);
      anyVisibleOnly |= pass == 0;
    }
    if (pass == 0) visibleCount = static_cast<uint32_t>(scratchIndices_.size());
  }
  if (scratchIndices_.empty()) return;
  const Vec2 size = view.pixelSize;
  g.EnsureMaskTargets(size);
  const Mat4 viewProj = view.ViewProjection();

  glBindFramebuffer(GL_FRAMEBUFFER, g.maskFbo);
  glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
  glClearColor(0, 0, 0, 0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  if (anyVisibleOnly) {
    // The scene's depth, so visible-only silhouettes are clipped by what stands in front of them.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    g.depth.Use();
    g.depth.Set("u_viewProj", viewProj);
    g.depth.Set("u_model", Mat4{1.0f});
    glBindVertexArray(g.scene.vao);
    DrawElements(GL_TRIANGLES, batcher_.shadowFirstIndex(), 0);
    for (const DrawItem* item : batcher_.direct()) {
      const GpuMesh& m = g.MeshBuffers(*item->mesh);
      g.depth.Set("u_model", item->model);
      glBindVertexArray(m.vao);
      DrawElements(GL_TRIANGLES, static_cast<uint32_t>(item->mesh->indices.size()), 0);
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  }
  g.outline.Upload(scratch_, scratchIndices_);
  g.mask.Use();
  g.mask.Set("u_viewProj", viewProj);
  glDepthMask(GL_FALSE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  DrawElements(GL_TRIANGLES, visibleCount, 0);
  glDisable(GL_DEPTH_TEST);
  DrawElements(GL_TRIANGLES, static_cast<uint32_t>(scratchIndices_.size()) - visibleCount, visibleCount);

  // Grow the silhouettes by the width (in window points, so high-DPI screens get proportionally
  // more pixels) with a separable max filter, then draw the grown ring outside the silhouettes.
  const float dpi = window_.size().x > 0 ? size.x / window_.size().x : 1.0f;
  const int radius = std::clamp(static_cast<int>(std::lround(width * dpi)), 1, 24);
  glBindVertexArray(g.emptyVao);
  g.dilate.Use();
  g.dilate.Set("u_source", 0);
  g.dilate.Set("u_radius", radius);
  glActiveTexture(GL_TEXTURE0);
  for (int pass = 0; pass < 2; ++pass) {
    glBindFramebuffer(GL_FRAMEBUFFER, g.growFbo[pass]);
    glBindTexture(GL_TEXTURE_2D, pass == 0 ? g.maskTex : g.growTex[0]);
    g.dilate.Set("u_step", pass == 0 ? Vec2{1.0f / size.x, 0} : Vec2{0, 1.0f / size.y});
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  g.composite.Use();
  g.composite.Set("u_mask", 0);
  g.composite.Set("u_grown", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, g.growTex[1]);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, g.maskTex);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  ++stats_.triangles;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

void Renderer::VignettePass() {
  Gpu& g = *gpu_;
  const float strength = RenderSettings::Current().vignette;
  if (strength <= 0) return;
  const Vec2 size = targetSize();
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  g.vignette.Use();
  g.vignette.Set("u_strength", std::min(strength, 1.0f));
  g.vignette.Set("u_aspect", size.y > 0 ? size.x / size.y : 1.0f);
  glBindVertexArray(g.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  ++stats_.triangles;
  glDisable(GL_BLEND);
}

void Renderer::UiPass() {
  Gpu& g = *gpu_;
  if (canvas_.runs().empty()) return;
  const Vec2 size = targetSize();
  auto begin2D = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    g.ui.Use();
    glActiveTexture(GL_TEXTURE0);
  };
  begin2D();
  g.canvas.Upload(canvas_.vertices(), canvas_.indices());
  g.ui.Set("u_screen", size);
  g.ui.Set("u_texture", 0);
  // The interface's scene views go in at their marks: over the quads before, under those after.
  size_t nextView = 0;
  auto drawViewsUpTo = [&](uint32_t index) {
    for (;
         nextView < uiViews_.size() && canvas_.marks()[static_cast<size_t>(uiViews_[nextView].mark)] <= index;
         ++nextView) {
      UiScenePass(uiViews_[nextView]);
      begin2D();
    }
  };
  for (const Canvas2D::Run& run : canvas_.runs()) {
    drawViewsUpTo(run.firstIndex);
    if (run.clip.width >= 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(run.clip.x)), static_cast<GLint>(std::floor(run.clip.y)),
                static_cast<GLsizei>(std::ceil(run.clip.width)),
                static_cast<GLsizei>(std::ceil(run.clip.height)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, g.TextureId(run.texture));
    g.ui.Set("u_fieldBelow", run.texture ? run.texture->fieldBelowV : 0.0f);
    g.ui.Set("u_fieldSpread", run.texture ? run.texture->fieldSpread : 0.0f);
    g.ui.Set("u_atlasSize", run.texture ? Vec2(static_cast<float>(run.texture->image.width),
                                               static_cast<float>(run.texture->image.height))
                                        : Vec2(1.0f));
    glBindVertexArray(g.canvas.vao);
    DrawElements(GL_TRIANGLES, run.indexCount, run.firstIndex);
  }
  glDisable(GL_SCISSOR_TEST);
  drawViewsUpTo(~0u);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

void Renderer::UiScenePass(const UiSceneView& view) {
  Gpu& g = *gpu_;
  uiQueue_.Clear();
  for (Drawable* d : view.drawables) d->Collect(uiQueue_);
  if (uiQueue_.items.empty() && uiQueue_.particles.empty()) return;
  const Vec2 size = targetSize();
  if (view.scissor.width >= 0) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::floor(view.scissor.x)), static_cast<GLint>(std::floor(view.scissor.y)),
              static_cast<GLsizei>(std::ceil(view.scissor.width)),
              static_cast<GLsizei>(std::ceil(view.scissor.height)));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  batcher_.Build(uiQueue_);
  g.scene.Upload(batcher_.vertices(), batcher_.indices());
  const RenderSettings& env = RenderSettings::Current();
  for (GpuProgram* p : {&g.lit, &g.unlit}) {
    p->Use();
    p->Set("u_viewProj", view.viewProj);
    p->Set("u_lightViewProj", Mat4{1.0f});
    p->Set("u_normalBias", 0.0f);
    // A studio light from the upper left, towards the screen.
    p->Set("u_lightDir", SafeNormalize(Vec3{-0.4f, 0.7f, -0.6f}));
    p->Set("u_lightColor", Vec3{1.05f});
    p->Set("u_ambientSky", ToVec3(env.ambientSky) * 0.9f);
    p->Set("u_ambientGround", ToVec3(env.ambientGround) * 0.9f);
    p->Set("u_cameraPos", Vec3{0, 0, -1e4f});
    p->Set("u_fog", Vec4{0, 1, 0, 0});
    p->Set("u_fogColor", Vec3{0});
    p->Set("u_shadowOn", 0.0f);
    p->Set("u_shadowStrength", 0.0f);
    p->Set("u_shadowTexel", Vec2{1});
    p->Set("u_mainTex", 0);
    p->Set("u_shadowMap", 4);
  }
  glActiveTexture(GL_TEXTURE4);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(g.scene.vao);
  for (const Batch& b : batcher_.batches()) {
    GpuProgram& p = b.key.shader == ShaderKind::Unlit ? g.unlit : g.lit;
    p.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.TextureId(b.key.textures[0]));
    p.Set("u_textureScale", b.key.textureScale);
    p.Set("u_smoothness", b.key.smoothness);
    p.Set("u_model", Mat4{1.0f});
    p.Set("u_normalMatrix", Mat3{1.0f});
    p.Set("u_tint", Vec4{1});
    p.Set("u_emission", Vec3{0});
    p.Set("u_damageOn", 1.0f);
    // Interface objects may be mirrored by their layout: both faces are drawn.
    glDisable(GL_CULL_FACE);
    if (b.key.transparent) {
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
    DrawElements(GL_TRIANGLES, b.indexCount, b.firstIndex);
  }
  for (const DrawItem* item : batcher_.direct()) {
    GpuProgram& p = g.lit;
    p.Use();
    const Material* m = item->material;
    const BatchKey key = Batcher::KeyOf(m);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.TextureId(key.textures[0]));
    p.Set("u_textureScale", key.textureScale);
    p.Set("u_smoothness", key.smoothness);
    p.Set("u_model", item->model);
    p.Set("u_normalMatrix", glm::transpose(glm::inverse(Mat3(item->model))));
    const Color tint = m ? m->GetColor("_BaseColor") : Color::White();
    p.Set("u_tint", Vec4{tint.r, tint.g, tint.b, tint.a});
    p.Set("u_emission", Vec3{0});
    p.Set("u_damageOn", 0.0f);
    const GpuMesh& gm = g.MeshBuffers(*item->mesh);
    glBindVertexArray(gm.vao);
    DrawElements(GL_TRIANGLES, static_cast<uint32_t>(item->mesh->indices.size()), 0);
  }
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_DEPTH_TEST);
  ParticlePass(uiQueue_, view.viewProj, view.right, view.up);
  (void)size;
}

Image Renderer::ReadPixels() const {
  const Vec2 size = targetSize();
  Image img(static_cast<int>(size.x), static_cast<int>(size.y));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  img.FlipVertically();  // GL reads the bottom row first; PNG and Image start at the top
  for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
  return img;
}

bool Renderer::Screenshot(const std::string& path) const {
  return WritePng(path, ReadPixels());
}

}  // namespace engine
