#pragma once
// The game in this test's own process: the engine as the headless runner makes it, a store in
// memory, the game scene and its layouts started; frames are exactly 1/60 s. Drawn, it is also drawn
// in a window after each frame as a windowed run draws it (the renderer made before the game starts,
// the interface handed to it, the frame shown).
#include <memory>

#include "app/Registry.h"
#include "app/UiRenderBridge.h"
#include "engine/app/EngineContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryStore.h"
#include "platform/mediation/MediationSdk.h"
#include "services/PublisherServices.h"

/// A window the game is drawn in; `window` is null when none could be opened (no display).
struct InProcessWindow {
  explicit InProcessWindow(engine::EngineContext& engine) : engine_(engine) {
    engine::WindowSettings settings;
    settings.width = 270;  // a phone's shape, small: the software rasterizer fills every pixel
    settings.height = 585;
    settings.vsync = false;
    window = engine::Window::Open(settings);
    if (!window) return;
    renderer = std::make_unique<engine::Renderer>(*window);
    engine::Renderer::Install(*renderer);
    engine.SetScreenSize(window->drawableSize());
    engine.draw = [this] {
      bridge.Submit(engine_.ui(), *renderer);
      renderer->Draw();
    };
  }
  ~InProcessWindow() {
    engine_.draw = nullptr;
    // The scene goes while the renderer (and its GL context) is still there.
    engine_.world().Clear();
    renderer.reset();
  }
  /// After a frame: the window's events handled, the frame drawn shown.
  void Present() {
    window->PollEvents();
    window->Present();
  }
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Renderer> renderer;
  engine::UiRenderBridge bridge;

 private:
  engine::EngineContext& engine_;
};

struct InProcessGame {
  /// `sleepSettled`: settled bodies sleep (see PhysicsSettings). `drawn`: drawn in a window; the game
  /// does not start when no window opens.
  explicit InProcessGame(bool sleepSettled = false, bool drawn = false)
      : engine(InProcessGameOptions(sleepSettled)),
        view(drawn ? std::make_unique<InProcessWindow>(engine) : nullptr),
        started((!view || view->window) && StartGame(store)) {}
  platform::mediation::MediationSdk adNetwork{platform::mediation::MediationSdk::GameProfile()};
  platform::mediation::MediationSdk::Scope adNetworkScope{adNetwork};
  engine::MemoryStore store;
  Brellow::PublisherServices publisher;
  engine::EngineContext engine;
  std::unique_ptr<InProcessWindow> view;  // made before the game starts, so its objects are drawn
  bool started;
  ~InProcessGame() {
    ShutdownGame();
    view.reset();
  }
  void Run(int frames) {
    for (int f = 0; f < frames; ++f) {
      engine.loop().Frame(1.0 / 60.0);
      if (view) view->Present();
    }
  }
};
