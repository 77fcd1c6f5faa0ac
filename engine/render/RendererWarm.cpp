// The renderer's start: the loading cover, then every program built and warmed while it is up.
//
// Drivers finish a program only when it first draws: Mesa's software rasterizer compiles a variant
// of each shader for each state it meets (blending, depth, culling, the target's formats, the
// samplers' filters), which costs frame 1 over a hundred milliseconds. So the cover is shown first,
// then a small frame holding every pass and state the game draws with (shadows, the room, lit,
// unlit and see-through materials, glow, outlines in view and through walls, particles, the
// interface's quads and a 3D view inside it) is drawn into a corner of the window's own back buffer
// (the same formats as every later frame) and finished, then the cover is drawn again over it.
#include "engine/render/Material.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererGpu.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// Adds fixed items: stands in for the interface's drawables in the warm frame's 3D view.
class FixedDrawable : public Drawable {
 public:
  explicit FixedDrawable(std::vector<DrawItem> items) : items_(std::move(items)) {}
  void Collect(DrawQueue& queue) override {
    for (const DrawItem& item : items_) queue.Add(item);
  }

 private:
  std::vector<DrawItem> items_;
};

TexturePtr WarmTexture(bool repeat) {
  Image img(4, 4);
  for (size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<uint8_t>(i % 4 == 3 ? 255 : 128);
  auto t = std::make_shared<Texture>("Warm", std::move(img));
  t->repeat = repeat;
  return t;
}

}  // namespace

void Renderer::ShowCover() {
  ClearTarget(targetSize(), coverColor);
}

void Renderer::WarmUp() {
  // The scene's settings when the context has none yet (a renderer made before its engine).
  RenderSettings defaults;
  const bool ownSettings = RenderSettings::CurrentOrNull() == nullptr;
  if (ownSettings) RenderSettings::Install(defaults);

  const TexturePtr tiled = WarmTexture(true), clamped = WarmTexture(false);
  Material plain("Lit"), textured("Lit"), glass("Lit"), unlit("Unlit"), unlitTextured("Unlit"), room("Room");
  textured.SetTexture("_MainTex", tiled);
  textured.EnableKeyword("_EMISSION");
  textured.SetColor("_EmissionColor", Color{0.3f, 0.3f, 0.3f, 1});
  glass.SetColor("_BaseColor", Color{1, 1, 1, 0.5f});
  unlitTextured.SetTexture("_MainTex", tiled);
  for (const char* map : {"_TopMap", "_SideMap", "_FrontMap"}) room.SetTexture(map, tiled);
  const Mesh box = primitives::Box({1, 1, 1});
  const Mesh shell = primitives::Box({8, 4, 8});
  const Mat4 ahead = glm::translate(Mat4{1.0f}, Vec3{0, 0, 4});
  for (const Material* m : {&plain, &textured, &glass, &unlit, &unlitTextured}) {
    queue_.Add({&box, m, ahead, nullptr, 0, m != &glass});
  }
  queue_.Add({&shell, &room, ahead, nullptr, 0, true});
  queue_.AddOutline({&box, ahead, nullptr, 0, Color::Red(), 3, false});
  queue_.AddOutline({&box, ahead, nullptr, 0, Color::White(), 3, true});
  ParticleEmitter sparks;
  sparks.Emit(4, ahead);
  queue_.AddParticles({&sparks, ahead});

  // The interface: plain and atlas quads, clipped and not, and a 3D view over them.
  FixedDrawable uiObjects({{&box, &plain, Mat4{1.0f}, nullptr, 0, false},
                           {&box, &textured, Mat4{1.0f}, nullptr, 0, false},
                           {&box, &unlitTextured, Mat4{1.0f}, nullptr, 0, false},
                           {&box, &glass, Mat4{1.0f}, nullptr, 0, false}});
  canvas_.DrawQuad({0, 0, 8, 8}, Color::White());
  canvas_.PushClip({0, 0, 4, 4});
  canvas_.DrawQuad({0, 0, 8, 8}, Color::White(), clamped);
  canvas_.PopClip();
  UiSceneView view;
  view.mark = canvas_.MarkScene();
  view.scissor = {0, 0, 8, 8};
  view.drawables.push_back(&uiObjects);
  uiViews_.push_back(std::move(view));
  canvas_.DrawQuad({0, 0, 8, 8}, Color::White(), clamped);

  // A corner of the frame is enough: the driver's variants depend on the state, not on the size.
  CameraView camera;
  camera.pixelSize = {16, 16};
  DrawScene(camera, coverColor);
  UiPass();
  queue_.Clear();
  canvas_.Clear();
  uiViews_.clear();
  glFinish();  // the driver's compiles happen on the draws; finishing makes sure they are done
  if (ownSettings) RenderSettings::Uninstall(defaults);
}

void Renderer::Preload(const Texture& texture) {
  if (!valid_) return;
  // Only between frames: a canvas holding a frame's quads is that frame's, not the preload's.
  if (!canvas_.vertices().empty()) {
    gpu_->TextureId(&texture);
    return;
  }
  TexturePtr shown(std::shared_ptr<void>(), &texture);  // not owned: drawn and dropped here
  canvas_.DrawQuad({0, 0, 8, 8}, Color::White(), shown);
  UiPass();
  canvas_.Clear();
}

void Renderer::FinishBehindCover() {
  if (!valid_) return;
  glFinish();
  ShowCover();
}

}  // namespace engine
