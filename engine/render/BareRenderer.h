#pragma once
// The bare side of the render benchmark: the world the renderer draws (the same meshes, transforms,
// skinning and camera) drawn the plainest way GL allows: one program (position, normal and vertex
// colour, one directional light), one buffer of world-space vertices filled once, one draw call,
// no shadows, no effects, no interface. GL stays out of this header. Main thread only; needs the
// renderer's context current.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Batcher.h"
#include "engine/render/CameraView.h"

namespace engine {

class Renderer;
class GpuProgram;

class BareRenderer {
 public:
  BareRenderer();
  ~BareRenderer();
  BareRenderer(const BareRenderer&) = delete;
  BareRenderer& operator=(const BareRenderer&) = delete;

  /// False when its one program did not build (logged).
  bool valid() const { return valid_; }
  /// Copies what `renderer` would draw now (its drawables outside the interface's layer) into one
  /// buffer of world-space vertices. O(vertices); allocates.
  void Capture(const Renderer& renderer);
  /// Clears to `clear` and draws the captured world from `view`, lit from `lightDirection` (the way
  /// the light travels).
  void Draw(const CameraView& view, const Color& clear, const Vec3& lightDirection);
  /// Waits until every GL command issued so far is done (what a frame cost, not only its submission).
  static void Finish();
  size_t triangles() const { return indexCount_ / 3; }

 private:
  bool valid_ = false;
  std::unique_ptr<GpuProgram> program_;
  uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
  uint32_t indexCount_ = 0;
  Batcher batcher_;
};

}  // namespace engine
