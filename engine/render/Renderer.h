#pragma once
// The renderer: one per window, owned by the app and reachable through Renderer::CurrentOrNull().
// Render components register themselves while enabled (no scene scans); each frame Draw() asks them
// for draw items, batches the items on the CPU and draws: shadow map, lit scene, particles,
// outlines, vignette, then the 2D batch of the UI. GL stays out of this header. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Installed.h"
#include "engine/render/Batcher.h"
#include "engine/render/CameraView.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Window;
class GpuProgram;
class Renderer;

/// Per-frame figures of the last drawn frame.
struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
  int batches = 0;      ///< batched runs of the 3D stream
  int directDraws = 0;  ///< meshes too large to batch, drawn from their own buffers
  int particles = 0;
  int vertices = 0;        ///< vertices transformed into the stream on the CPU
  int textureUploads = 0;  ///< textures whose pixels went to the GPU in the frame (new or changed)
};

/// Something that adds draw items each frame (mesh renderers, particle systems, outlines).
class Drawable {
 public:
  virtual ~Drawable() = default;
  /// Adds this frame's items. Called inside Renderer::Draw; pointers must live until it returns.
  virtual void Collect(DrawQueue& queue) = 0;

  /// The scene layer of the interface: drawables on it are left out of the camera's view and drawn
  /// only by the interface's scene views (3D inside the UI).
  static constexpr int kUiLayer = 5;
  /// True when this drawable belongs to the interface (its object is on kUiLayer).
  virtual bool InUiLayer() const { return false; }

  /// Registers with the current renderer, if there is one (headless: nothing to do).
  void AttachToRenderer();
  /// Unregisters from whichever renderer holds it; harmless when none does.
  void DetachFromRenderer();

 private:
  friend class Renderer;
  int drawableIndex_ = -1;
  Renderer* owner_ = nullptr;
};

/// A view of interface objects drawn inside the 2D pass (a camera of one UI layer): after the 2D
/// quads queued before `mark` (Canvas2D::MarkScene), the depth is cleared inside `scissor` and
/// `drawables` are drawn with `viewProj` (world to clip space), lit by a fixed light from the front.
struct UiSceneView {
  int mark = 0;
  Mat4 viewProj{1.0f};
  PixelRect scissor{0, 0, -1, -1};
  /// World directions that face the screen's right and up (particles are drawn facing the screen).
  Vec3 right{1, 0, 0}, up{0, 1, 0};
  std::vector<Drawable*> drawables;
};

/// A camera the renderer can draw from (the Camera component).
class CameraSource {
 public:
  virtual ~CameraSource() = default;
  virtual CameraView View(const Vec2& pixelSize) const = 0;
  virtual Color ClearColor() const = 0;
  /// Higher depth wins the main view.
  virtual float Depth() const { return 0; }
};

class Renderer : public Installed<Renderer> {
 public:
  /// Makes the GL resources on `window`'s context: shows the loading cover (`coverColor`), then builds
  /// every program and draws a small frame through every pass, so the driver's own compiles happen
  /// now, behind the cover, and not in the game's first frames; the back buffer is left showing the
  /// cover. Logs and leaves `valid()` false when a shader does not build. Costs tens of
  /// milliseconds on a software rasterizer.
  explicit Renderer(Window& window);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  bool valid() const { return valid_; }

  /// Registration of drawables and cameras (O(1); unregistering swaps the last one in).
  void Register(Drawable* drawable);
  void Unregister(Drawable* drawable);
  size_t drawableCount() const { return drawables_.size(); }
  /// Cameras are known without a renderer too (headless aiming needs the main camera).
  static void RegisterCamera(CameraSource* camera);
  static void UnregisterCamera(CameraSource* camera);
  /// The camera with the highest depth (first registered on ties); null when there is none.
  static CameraSource* MainCamera();

  /// The colour the window shows while the renderer starts (the camera's default background, which
  /// the title shows first).
  static constexpr Color coverColor = Color::Hex(0xf0d9c0);
  /// The directional light (the Light component writes it every frame it is enabled).
  DirectionalLight light;
  /// Shadow map side in texels (applied at the next frame).
  int shadowMapSize = 2048;

  /// The passes a frame draws, each of which can be turned off (the render benchmark measures what
  /// each one costs). All on in the game.
  struct Passes {
    bool shadows = true;
    bool particles = true;
    bool outlines = true;
    bool vignette = true;
    bool ui = true;
  };
  Passes passes;

  /// Adds this frame's items of the registered drawables outside the interface's layer (what Draw
  /// draws from the camera). O(drawables).
  void CollectScene(DrawQueue& out) const;

  /// Items added here are drawn, with the registered drawables', by the next Draw/Render, then dropped.
  DrawQueue& queue() { return queue_; }
  /// The UI's 2D batch; drawn after the 3D scene and cleared every frame.
  Canvas2D& canvas() { return canvas_; }
  /// Raised during drawing, after the 3D scene and before the 2D batch is drawn (UI emits here).
  Event<> onDrawOverlay;
  /// The interface's scene views of the next frame (cleared after it is drawn). Pointers must stay
  /// valid until then.
  std::vector<UiSceneView>& uiSceneViews() { return uiViews_; }
  /// Registered drawables on the interface's layer (what the scene views may draw). O(drawables).
  void UiDrawables(std::vector<Drawable*>& out) const;

  /// Draws the frame from the main camera (or only clears to dark grey and draws the 2D batch when
  /// there is no camera). Call once per frame, after late updates; then Window::Present().
  void Draw();
  /// Draws the frame from `view`, clearing to `clearColor`.
  void Render(const CameraView& view, const Color& clearColor);

  /// Uploads `texture` (its picture made now if it is still pending) and draws it once into a
  /// corner of the back buffer, so a driver that defers the work does it now: its first use in a
  /// frame uploads nothing. Between frames (the next frame clears the corner) or behind the loading
  /// cover; an upload costs about a millisecond per 64k texels on a software rasterizer.
  void Preload(const Texture& texture);
  /// Waits for the work queued so far (preloads behind the cover) and shows the cover again.
  void FinishBehindCover();

  /// The frame drawn last, read back from the GPU (row 0 at the top). Before Present. O(pixels).
  Image ReadPixels() const;
  /// Writes the frame drawn last as a PNG; logs and returns false on failure.
  bool Screenshot(const std::string& path) const;

  const FrameStats& stats() const { return stats_; }
  /// Size of the drawable in pixels.
  Vec2 targetSize() const;

 private:
  struct Gpu;
  void DrawScene(const CameraView& view, const Color& clearColor);
  void ShadowPass(const Mat4& lightViewProj);
  void MainPass(const CameraView& view, const Color& clearColor, const Mat4& lightViewProj, bool shadows);
  void ParticlePass(const DrawQueue& queue, const Mat4& viewProj, const Vec3& right, const Vec3& up);
  void OutlinePass(const CameraView& view);
  void VignettePass();
  void UiPass();
  void UiScenePass(const UiSceneView& view);
  /// Binds the window's frame and clears its colour (to `color`), depth and stencil.
  void ClearTarget(const Vec2& size, const Color& color);
  void ShowCover();
  void WarmUp();
  void DrawElements(uint32_t mode, uint32_t count, uint32_t firstIndex);

  Window& window_;
  std::unique_ptr<Gpu> gpu_;
  bool valid_ = false;
  DrawQueue queue_;
  Batcher batcher_;
  Canvas2D canvas_;
  std::vector<Drawable*> drawables_;
  std::vector<UiSceneView> uiViews_;
  DrawQueue uiQueue_;
  std::vector<GpuVertex> scratch_;
  std::vector<uint32_t> scratchIndices_;
  FrameStats stats_;
};

}  // namespace engine
