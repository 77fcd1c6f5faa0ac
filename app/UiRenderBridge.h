#pragma once
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Renderer;
class UiSystem;
class Texture;

/// Hands the UI's draw list to the renderer's 2D canvas each frame, and keeps the UI atlas texture
/// in step with the atlas (re-uploaded only when it changed). Windowed runs only.
class UiRenderBridge {
 public:
  UiRenderBridge();
  ~UiRenderBridge();
  /// Lays the UI out, builds its draw list and queues it on the renderer's canvas. Call once per frame
  /// before Renderer::Draw. No allocation once the list reached its size.
  void Submit(UiSystem& ui, Renderer& renderer);
  /// Behind the loading cover: lays the UI out so the atlas holds what the first frame shows, and
  /// uploads it (Renderer::Preload), so that frame uploads nothing.
  void Preload(UiSystem& ui, Renderer& renderer);
  size_t lastQuadCount() const { return list_.quads.size(); }

 private:
  struct PendingView {
    const class Canvas* canvas = nullptr;
    UiSceneView view;
  };
  /// The scene views of the live UiModelViews that have something to draw this frame.
  void CollectViews(Renderer& renderer);
  /// Brings the atlas texture in step with the atlas (a copy of its pixels when it changed).
  void SyncAtlas();

  UiDrawList list_;
  std::vector<PendingView> pending_;
  std::vector<Drawable*> uiDrawables_;
  std::shared_ptr<Texture> atlas_;
  uint64_t atlasVersion_ = ~0ull;
};

}  // namespace engine
