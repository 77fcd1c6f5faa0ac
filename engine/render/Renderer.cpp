/*
 * Draws a frame from the registered drawables. Draw picks the camera and calls Render, which
 * collects the scene into a queue, lets the batcher sort it into merged batches and direct meshes,
 * and runs the passes: shadow map, main picture, particles, outlines, vignette and finally the
 * interface. Queue, canvas and interface views are filled anew for each frame and emptied at its
 * end. Drawables are held by plain pointer and know their own slot, so either side can end the
 * link.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/RendererGpu.h"
#include "engine/render/Window.h"

namespace engine {

using render_gpu::ToVec3;

Renderer::Renderer(Window& window) : window_(window), gpu_(std::make_unique<Gpu>()) {
  render_gpu::BeginContext();
  // The cover goes up first: building and warming the programs takes a while on some drivers.
  ShowCover();
  window_.Present();
  // When this fails the renderer still exists: Render skips its drawing passes but goes on raising
  // onDrawOverlay and emptying the queues.
  valid_ = gpu_->Create();
  // Our meshes wind cross(b - a, c - a) along the outward normal in a left-handed world; the view's
  // z flip turns that clockwise on screen.
  glFrontFace(GL_CW);
  if (!valid_) Log::Error("Renderer: some shaders did not build; drawing is disabled");
  if (valid_) WarmUp();
  ShowCover();
}

Renderer::~Renderer() {
  // Drawables may outlive the renderer. Clearing their owner makes a later DetachFromRenderer do
  // nothing instead of reaching into a destroyed object.
  for (Drawable* d : drawables_) {
    d->owner_ = nullptr;
    d->drawableIndex_ = -1;
  }
  gpu_->Destroy();
  Uninstall(*this);
  render_gpu::EndContext();
}

void Drawable::AttachToRenderer() {
  // Does nothing without a renderer or when already attached, so it can be called repeatedly. A
  // drawable that tried before a renderer existed has to call again.
  if (Renderer* r = Renderer::CurrentOrNull(); r != nullptr && owner_ == nullptr) r->Register(this);
}

void Drawable::DetachFromRenderer() {
  if (owner_ != nullptr) owner_->Unregister(this);
}

void Renderer::Register(Drawable* d) {
  assert(d != nullptr && d->owner_ == nullptr && "drawable registered twice");
  // The slot is remembered so that Unregister finds the entry without searching.
  d->drawableIndex_ = static_cast<int>(drawables_.size());
  d->owner_ = this;
  drawables_.push_back(d);
}

void Renderer::Unregister(Drawable* d) {
  if (d == nullptr || d->owner_ != this) return;
  const size_t i = static_cast<size_t>(d->drawableIndex_);
  assert(i < drawables_.size() && drawables_[i] == d);
  // The last entry fills the gap: removing A from A, B, C leaves C, B, with C's index now 0.
  // Removal is quick but does not keep the order. If d is itself the last entry, the line below
  // writes to d, so its index must be set to -1 only afterwards.
  drawables_[i] = drawables_.back();
  drawables_[i]->drawableIndex_ = static_cast<int>(i);
  drawables_.pop_back();
  d->drawableIndex_ = -1;
  d->owner_ = nullptr;
}

namespace {
// One list for the whole process, independent of any renderer. It does not own the cameras, so
// each must be unregistered before it is destroyed.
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
    // The greatest depth wins; on a tie the strict comparison keeps the camera registered first.
    if (best == nullptr || c->Depth() > best->Depth()) best = c;
  }
  return best;
}

Vec2 Renderer::targetSize() const {
  return window_.drawableSize();
}

void Renderer::DrawElements(uint32_t mode, uint32_t count, uint32_t firstIndex) {
  if (count == 0) return;
  // OpenGL wants a byte offset into the bound index buffer, so first index 300 becomes 1200.
  glDrawElements(mode, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(firstIndex) * sizeof(uint32_t)));
  ++stats_.drawCalls;
  if (mode == GL_TRIANGLES) stats_.triangles += static_cast<int>(count / 3);
}

void Renderer::Draw() {
  CameraSource* cam = MainCamera();
  if (cam == nullptr) {
    // Without a camera the frame still runs on a default view, so overlays and the interface keep
    // working.
    Render(CameraView{}, Color::Hex(0x202020));
    return;
  }
  const Vec2 size = targetSize();
  Render(cam->View(size), cam->ClearColor());
}

void Renderer::Render(const CameraView& viewIn, const Color& clearColor) {
  stats_ = FrameStats{};
  // Zeroed here and copied into the stats after the interface pass, so that uploads made by any
  // pass are counted.
  gpu_->uploads = 0;
  render_gpu::ReleaseDead();

  CameraView view = viewIn;
  // Overrides whatever size the caller put in its view, so the passes match the window.
  view.pixelSize = targetSize();
  if (valid_ && canvas_.hidesScene()) {
    // An opaque page covers the screen: no shadows, room or effects are drawn under it.
    ClearTarget(view.pixelSize, clearColor);
  } else if (valid_) {
    CollectScene(queue_);
    DrawScene(view, clearColor);
  }
  // Raised before UiPass, and also when the scene is hidden or the shaders failed.
  onDrawOverlay.Raise();
  if (valid_ && passes.ui) UiPass();
  stats_.textureUploads = gpu_->uploads;
  // Cleared only after the passes, because ParticlePass reads the queue directly.
  queue_.Clear();
  canvas_.Clear();
  uiViews_.clear();
}

void Renderer::CollectScene(DrawQueue& out) const {
  // The interface's objects are drawn by its scene views only (the camera's culling mask).
  for (Drawable* d : drawables_) {
    if (!d->InUiLayer()) d->Collect(out);
  }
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
  // Uploaded once, before the first pass, because both the shadow and the main pass draw from this
  // buffer.
  g.scene.Upload(batcher_.vertices(), batcher_.indices());

  // Fit the shadow camera around what casts shadows, looking along the light.
  Mat4 lightViewProj{1.0f};
  const bool shadows =
      passes.shadows && light.shadows && light.intensity > 0 && !batcher_.casterBounds().Empty();
  if (shadows) {
    Bounds b = batcher_.bounds();
    // Limits the fitted area to 40 units either side of the camera, so a large scene does not
    // spread the shadow map too thinly. If nothing lies within that range, the casters' own bounds
    // are used.
    b.min = glm::max(b.min, view.position - Vec3{40});
    b.max = glm::min(b.max, view.position + Vec3{40});
    if (b.Empty()) b = batcher_.casterBounds();
    const Vec3 centre = b.Center();
    // Half the diagonal gives a sphere around the box, which fits whatever the light's direction.
    // A box of 6 by 2 by 3 has a diagonal of 7 and so a radius of 3.5; the minimum of 0.5 keeps
    // the projection from collapsing.
    const float radius = std::max(glm::length(b.Size()) * 0.5f, 0.5f);
    const Vec3 dir =
        SafeNormalize(light.direction) == Vec3{0} ? Vec3{0, -1, 0} : SafeNormalize(light.direction);
    // lookAt needs an up vector that is not parallel to the view, so a nearly vertical light uses
    // z instead of y.
    const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Mat4 lightView = glm::lookAt(centre - dir * radius * 2.0f, centre, up);
    // The eye sits two radii from the centre, so the sphere spans 1 to 3 radii in depth. The
    // planes at 0.5 and 3.5 leave half a radius spare at both ends.
    lightViewProj = glm::ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) * lightView;
    ShadowPass(lightViewProj);
  }
  MainPass(view, clearColor, lightViewProj, shadows);
  if (passes.particles)
    ParticlePass(queue_, view.ViewProjection(), view.rotation * kRight, view.rotation * kUp);
  if (passes.outlines) OutlinePass(view);
  if (passes.vignette) VignettePass();
}

void Renderer::ClearTarget(const Vec2& size, const Color& color) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
  glDisable(GL_SCISSOR_TEST);
  glClearColor(color.r, color.g, color.b, 1.0f);
  // glClear obeys the scissor test and the write masks. If a pass left depth writes off, the depth
  // buffer would keep the last frame's values.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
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
  // Pushes the stored depth slightly away from the light, so that lit surfaces do not shadow
  // themselves through rounding.
  glPolygonOffset(1.5f, 3.0f);
  g.depth.Use();
  g.depth.Set("u_viewProj", lightViewProj);
  // The batched stream is drawn with an identity model matrix, while each direct mesh below sets
  // its own.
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
  ClearTarget(view.pixelSize, clearColor);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  const Mat4 viewProj = view.ViewProjection();
  const Vec3 toLight = -SafeNormalize(light.direction);
  const Vec3 lightColor = ToVec3(light.color) * light.intensity;
  const float amb = env.ambientIntensity;
  // Uniforms belong to a program and are set on the one in use, so the frame's shared values are
  // written to all three after Use().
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
    // The size of one shadow texel, 1/1024 for a map of 1024. The max avoids dividing by zero
    // before a shadow map has been made.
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
      // Room takes its three maps on units 1 to 3, the others one texture on unit 0. The remaining
      // units get white, so none keeps a texture from the previous batch.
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
      // Transparent surfaces are tested against depth but do not write it, so they do not hide
      // what is drawn behind them later.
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
    // A mesh without a material is drawn white and without glow; the emission colour counts only
    // while its keyword is enabled.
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
    // Neutral values, because the direct loop above left its own in the same programs.
    p.Set("u_model", Mat4{1.0f});
    p.Set("u_normalMatrix", Mat3{1.0f});
    p.Set("u_tint", Vec4{1});
    p.Set("u_emission", Vec3{0});
    p.Set("u_damageOn", 1.0f);
    DrawElements(GL_TRIANGLES, b.indexCount, b.firstIndex);
  }
  // The last batch may have been transparent, so blending and depth writes go back to their opaque
  // state for the passes that follow.
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glActiveTexture(GL_TEXTURE0);
}
Image Renderer::ReadPixels() const {
  const Vec2 size = targetSize();
  Image img(static_cast<int>(size.x), static_cast<int>(size.y));
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Reads the back buffer, so call this after drawing and before the window presents; its contents
  // are undefined after a swap.
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
  img.FlipVertically();  // GL reads the bottom row first; PNG and Image start at the top
  // Alpha is every fourth byte, starting at index 3. Blending can leave it below 255, which would
  // make parts of the saved picture see-through.
  for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
  return img;
}

bool Renderer::Screenshot(const std::string& path) const {
  return WritePng(path, ReadPixels());
}

}  // namespace engine
