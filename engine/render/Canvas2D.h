#pragma once
// The 2D batch the UI draws through: textured or coloured quads in screen pixels (bottom-left
// origin), clipped by a rectangle stack, drawn after the 3D scene in submission order. Consecutive
// quads with the same texture and clip share one draw call, so a screen built on one atlas costs a
// few calls. CPU side only; the renderer uploads and draws it.
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

/// A rectangle in pixels: x, y of the bottom-left corner, width, height.
struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PixelRect&) const = default;
};

class Canvas2D {
 public:
  struct Vertex2D {
    Vec2 position;
    Vec2 uv;
    Color color;
  };
  struct Run {
    const Texture* texture;  ///< null: plain colour
    PixelRect clip;          ///< width < 0: no clipping
    uint32_t firstIndex;
    uint32_t indexCount;
  };

  /// An axis-aligned quad; `uv` is {u0, v0, u1, v1} (v up) in `texture`, or ignored without one.
  void DrawQuad(const PixelRect& rect, const Color& color, const TexturePtr& texture = nullptr,
                const Vec4& uv = {0, 0, 1, 1});
  /// A free quad (rotated or skewed): corners counter-clockwise from the bottom-left.
  void DrawQuad(const Vec2 (&corners)[4], const Vec2 (&uvs)[4], const Color& color,
                const TexturePtr& texture = nullptr);
  /// Clips following quads to `rect` intersected with the current clip. Pair with PopClip.
  void PushClip(const PixelRect& rect);
  void PopClip();
  /// Marks the current end of the queue: interface scene views drawn at this mark go over every
  /// quad queued so far and under every later one. Returns the mark's index.
  int MarkScene();
  /// Index positions of the marks, in mark order.
  const std::vector<uint32_t>& marks() const { return marks_; }
  /// Whether the quads cover the whole screen with something opaque this frame (the interface says
  /// so): the renderer then draws no 3D view under them. Cleared with the canvas.
  void SetHidesScene(bool hides) { hidesScene_ = hides; }
  bool hidesScene() const { return hidesScene_; }
  /// Drops everything queued (the renderer calls it after drawing each frame).
  void Clear();

  const std::vector<Vertex2D>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<Run>& runs() const { return runs_; }
  /// Textures referenced this frame, kept alive until drawn.
  const std::vector<TexturePtr>& textures() const { return textures_; }

 private:
  Run& RunFor(const TexturePtr& texture);

  std::vector<Vertex2D> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<Run> runs_;
  std::vector<PixelRect> clips_;
  std::vector<TexturePtr> textures_;
  std::vector<uint32_t> marks_;
  bool breakRun_ = false;
  bool hidesScene_ = false;
};

}  // namespace engine
