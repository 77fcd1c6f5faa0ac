// The interface's pass: the canvas's quads and, at their marks, the interface's own scene views.
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererGpu.h"
#include "engine/render/Texture.h"

namespace engine {

using render_gpu::ToVec3;

// Uploads the whole canvas once, then draws its runs in order, each a span of the index buffer
// with one texture and clip. Views are taken strictly in sequence, so uiViews_ has to be in
// ascending mark order and marks have to fall where runs begin: a mark at index 12 puts its view
// between a run ending there and the one starting at 12. Without runs nothing is drawn, views
// included.
void Renderer::UiPass() {
  Gpu& g = *gpu_;
  if (canvas_.runs().empty()) return;
  const Vec2 size = targetSize();
  // Called again after each scene view, because that pass leaves its own program, depth test and
  // blend state behind. The scissor is not part of it: each run sets its own.
  auto begin2D = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so the target stays opaque: a half-transparent quad over alpha 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    g.ui.Use();
    glActiveTexture(GL_TEXTURE0);
  };
  begin2D();
  g.canvas.Upload(canvas_.vertices(), canvas_.indices());
  // Uniform values stay with the program, so these two outlast the switches to the scene programs
  // and are set once.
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
    // A negative width means no clip; a width of zero is still a clip and hides the run.
    if (run.clip.width >= 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(run.clip.x)), static_cast<GLint>(std::floor(run.clip.y)),
                static_cast<GLsizei>(std::ceil(run.clip.width)),
                static_cast<GLsizei>(std::ceil(run.clip.height)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, g.TextureId(run.texture));
    // Without a texture the bound name is plain white and the limit is 0, which a v of 0 or more
    // never falls below, so the quad shows its vertex colour.
    g.ui.Set("u_fieldBelow", run.texture ? run.texture->fieldBelowV : 0.0f);
    g.ui.Set("u_fieldSpread", run.texture ? run.texture->fieldSpread : 0.0f);
    g.ui.Set("u_atlasSize", run.texture ? Vec2(static_cast<float>(run.texture->image.width),
                                               static_cast<float>(run.texture->image.height))
                                        : Vec2(1.0f));
    // Bound for each run, since a scene view in between binds other vertex arrays.
    glBindVertexArray(g.canvas.vao);
    DrawElements(GL_TRIANGLES, run.indexCount, run.firstIndex);
  }
  glDisable(GL_SCISSOR_TEST);
  // The largest index releases every view still waiting, those marked after the last run's start.
  drawViewsUpTo(~0u);
  // The last views may have turned the scissor on again, and it would cut later clears as well as
  // draws.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

// Draws one 3D view straight over the quads already in the window: batches first, then large
// meshes, then particles. It refills batcher_ and the scene stream, so nothing may still need
// their earlier contents.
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
  // Depth is cleared only where the mask allows writes and inside the scissor, which is why both
  // are set first. The clear keeps earlier views from hiding this one.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  batcher_.Build(uiQueue_);
  g.scene.Upload(batcher_.vertices(), batcher_.indices());
  const RenderSettings& env = RenderSettings::Current();
  // Both programs get the full set because uniforms are per program and a batch may use either.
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
    // The eye is so far back that view directions are almost parallel: 300 units sideways turns
    // them by only about 0.03 radians, so highlights barely depend on screen position.
    p->Set("u_cameraPos", Vec3{0, 0, -1e4f});
    p->Set("u_fog", Vec4{0, 1, 0, 0});
    p->Set("u_fogColor", Vec3{0});
    p->Set("u_shadowOn", 0.0f);
    p->Set("u_shadowStrength", 0.0f);
    p->Set("u_shadowTexel", Vec2{1});
    p->Set("u_mainTex", 0);
    // A shadow sampler may not share a unit with an ordinary one in the same draw, even when it is
    // never read, so it keeps unit 4.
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
    // Batched vertices already hold world positions, tint, emission and damage, so the per-object
    // uniforms are neutral and damage is switched on.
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
  // These meshes keep their own buffers, so transform and tint come from uniforms instead, and
  // damage is off. A null material draws with a white tint.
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
    // Keeps normals perpendicular under uneven scale: with x doubled, normal (1,1,0) becomes
    // (0.5,1,0), still square to the stretched surface direction (2,-1,0). The model's upper 3x3
    // must be invertible, so no axis may be scaled to zero.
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
  // Last, so that the objects already in the depth buffer can hide particles behind them.
  ParticlePass(uiQueue_, view.viewProj, view.right, view.up);
  (void)size;
}

}  // namespace engine
