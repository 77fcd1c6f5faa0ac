// The passes drawn over the scene: particles, outlines and the vignette.
#include <algorithm>
#include <cmath>

#include "engine/render/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererGpu.h"
#include "engine/render/Window.h"

namespace engine {

// Builds one screen-facing quad per live particle in the scratch vectors shared with OutlinePass,
// then draws them all in one call. `right` and `up` are scaled by the half size, so they should be
// unit length for sizes to come out in world units.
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
      // Particles simulated in local space go through the emitter's matrix, with w = 1 so that its
      // translation applies; world-space ones are already in place.
      const Vec3 pos = s.worldSpace ? p.position : Vec3(item.emitterWorld * Vec4(p.position, 1));
      // Half the edge, because corners are offset both ways from the centre: start size 2 with a
      // curve value of 0.5 gives 0.5, a quad one unit wide.
      const float half = 0.5f * p.startSize * s.sizeOverLife.Evaluate(t);
      const Rgba8 c = Rgba8::From(p.startColor * s.colorOverLife.Evaluate(t));
      const uint32_t base = static_cast<uint32_t>(scratch_.size());
      const Vec3 r = right * half, u = up * half;
      scratch_.push_back({pos - r - u, Vec3{0}, {0, 0}, c, {}});
      scratch_.push_back({pos + r - u, Vec3{0}, {1, 0}, c, {}});
      scratch_.push_back({pos + r + u, Vec3{0}, {1, 1}, c, {}});
      scratch_.push_back({pos - r + u, Vec3{0}, {0, 1}, c, {}});
      // Two triangles share the diagonal from the first to the third corner. For the second
      // particle base is 4, giving 4, 5, 6 and 4, 6, 7.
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
  // Depth writes are off so that a blended quad cannot hide particles drawn after it; they are
  // switched back on below because later depth clears and opaque draws need them.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  DrawElements(GL_TRIANGLES, static_cast<uint32_t>(scratchIndices_.size()), 0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws flat silhouettes into an offscreen mask, widens them in two filter passes and blends the
// result over the window's frame. It relies on the batcher and the scene stream still holding this
// frame's geometry for the depth prepass.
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
      // Each outline is taken in exactly one of the two passes; those without a mesh, width or
      // opacity are skipped in both.
      if (o.mesh == nullptr || o.throughWalls != (pass == 1) || o.width <= 0 || o.color.a <= 0) continue;
      const size_t first = scratch_.size();
      DrawItem item{o.mesh, nullptr, o.model, o.skin, o.skinCount, false};
      Batcher::AppendWorld(item, Color::White(), Color::Clear(), scratch_, scratchIndices_);
      const Rgba8 c = Rgba8::From(o.color);
      // Only the vertices this outline just appended are recoloured, so earlier outlines keep
      // their own colour.
      for (size_t i = first; i < scratch_.size(); ++i) scratch_[i].color = c;
      // All outlines share one filter radius, so the widest one sets the width for the whole
      // frame.
      width = std::max(width, o.width);
      anyVisibleOnly |= pass == 0;
    }
    // The split between the two index ranges: with 300 visible-only indices and 120 through walls,
    // the draws below cover 0 to 299 and 300 to 419.
    if (pass == 0) visibleCount = static_cast<uint32_t>(scratchIndices_.size());
  }
  if (scratchIndices_.empty()) return;
  const Vec2 size = view.pixelSize;
  // Must come before the mask framebuffer is bound, since creating the targets leaves framebuffer
  // 0 bound.
  g.EnsureMaskTargets(size);
  const Mat4 viewProj = view.ViewProjection();

  glBindFramebuffer(GL_FRAMEBUFFER, g.maskFbo);
  glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
  glClearColor(0, 0, 0, 0);
  // glClear skips the depth buffer while depth writes are masked, so they are enabled first.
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
    // Batched vertices are already in world space, hence the identity; direct meshes below set
    // their own model matrix.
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
  // The silhouettes repeat surfaces already in the prepass depth, so equal depth has to pass or
  // they would reject themselves.
  glDepthFunc(GL_LEQUAL);
  DrawElements(GL_TRIANGLES, visibleCount, 0);
  // Without the test, walls no longer clip this range. The test stays off for the fullscreen
  // triangles that follow.
  glDisable(GL_DEPTH_TEST);
  DrawElements(GL_TRIANGLES, static_cast<uint32_t>(scratchIndices_.size()) - visibleCount, visibleCount);

  // Grow the silhouettes by the width (in window points, so high-DPI screens get proportionally
  // more pixels) with a separable max filter, then draw the grown ring outside the silhouettes.
  const float dpi = window_.size().x > 0 ? size.x / window_.size().x : 1.0f;
  // A width of 3 points in a window 1280 points and 2560 pixels wide gives a radius of 6. The
  // clamp keeps thin outlines at one pixel or more and bounds the filter's cost.
  const int radius = std::clamp(static_cast<int>(std::lround(width * dpi)), 1, 24);
  glBindVertexArray(g.emptyVao);
  g.dilate.Use();
  g.dilate.Set("u_source", 0);
  g.dilate.Set("u_radius", radius);
  glActiveTexture(GL_TEXTURE0);
  // The first pass grows the mask sideways into target 0, the second grows that result vertically
  // into target 1, so neither pass reads the texture it writes.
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

// Blends one fullscreen triangle over the frame. Strengths above 1 are treated as 1, and zero or
// less skips the pass. The depth test is left disabled on return.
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
  // The triangle has no vertex attributes, but a core profile still needs some vertex array bound
  // to draw.
  glBindVertexArray(g.emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  ++stats_.triangles;
  glDisable(GL_BLEND);
}

}  // namespace engine
