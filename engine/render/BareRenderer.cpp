/*
 * Draws a captured scene with one shader and a single indexed draw call. Capture takes the draw
 * queue from a Renderer, merges it through the batcher and uploads the result; Draw then repeats
 * that frozen copy for whatever camera it is given, so scene changes show up after the next
 * Capture. All of it, destructor included, needs a current GL context.
 */
#include "engine/render/BareRenderer.h"

#include <limits>

#include "engine/render/DrawQueue.h"
#include "engine/render/Gl.h"
#include "engine/render/GpuProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererGpu.h"

namespace engine {
namespace {

// There is no model matrix, so positions must already be in world space. The locations have to
// agree with SetupSceneAttributes.
const char* const kBareVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProj;
out vec3 v_normal;
out vec4 v_color;
void main() {
  v_normal = a_normal;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// A face turned away from the light keeps 0.35 of its colour, one facing it gets the full 1.0.
const char* const kBareFragment = R"(
in vec3 v_normal;
in vec4 v_color;
uniform vec3 u_toLight;
out vec4 o_color;
void main() {
  float lambert = max(dot(normalize(v_normal), u_toLight), 0.0);
  o_color = vec4(v_color.rgb * (0.35 + 0.65 * lambert), 1.0);
}
)";

}  // namespace

BareRenderer::BareRenderer() : program_(std::make_unique<GpuProgram>()) {
  valid_ = program_->Build("Bare", kBareVertex, kBareFragment);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The vertex array records this index binding and the attribute sources, so both buffers are
  // bound before the attributes are set up.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  render_gpu::SetupSceneAttributes();
  glBindVertexArray(0);
}

BareRenderer::~BareRenderer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

void BareRenderer::Capture(const Renderer& renderer) {
  DrawQueue queue;
  renderer.CollectScene(queue);
  // Every mesh into the one buffer, however large: the bare side draws in one call.
  batcher_.Build(queue, std::numeric_limits<size_t>::max());
  // Bound first because the index buffer binding belongs to the current vertex array.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batcher_.vertices().size() * sizeof(GpuVertex)),
               batcher_.vertices().data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batcher_.indices().size() * sizeof(uint32_t)),
               batcher_.indices().data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  indexCount_ = static_cast<uint32_t>(batcher_.indices().size());
}

void BareRenderer::Draw(const CameraView& view, const Color& clear, const Vec3& lightDirection) {
  // Sets the state it relies on, whatever earlier drawing left. Scissor and write masks also limit
  // glClear, so they come before it.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, static_cast<GLsizei>(view.pixelSize.x), static_cast<GLsizei>(view.pixelSize.y));
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Tested after the clear, so a failed program or an empty capture still shows the background.
  if (!valid_ || indexCount_ == 0) return;
  program_->Use();
  program_->Set("u_viewProj", view.ViewProjection());
  // The shader wants the direction towards the light, hence the minus.
  program_->Set("u_toLight", -SafeNormalize(lightDirection));
  glBindVertexArray(vao_);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
}

void BareRenderer::Finish() {
  // Blocks until the GL has completed the commands issued so far.
  glFinish();
}

}  // namespace engine
