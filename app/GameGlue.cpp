#include "app/GameGlue.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "app/Bot.h"
#include "app/Registry.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/Trace.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "app/UiRenderBridge.h"

using namespace engine;

struct GameGlue::Impl {
  KeyValueStore& store;
  FrameLoop& loop;
  const CommandLine& options;
  std::unique_ptr<PhysicsSystem> physics;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Bot> bot;
  UiRenderBridge uiBridge;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  bool screenshotTaken = false;
};

GameGlue::GameGlue(KeyValueStore& store, FrameLoop& loop, const CommandLine& options)
    : impl_(new Impl{store, loop, options, {}, {}, {}, {}}) {}

GameGlue::~GameGlue() {
  ShutdownGame();
  if (World* w = World::CurrentOrNull()) w->Clear();
  Renderer::SetCurrent(nullptr);
  impl_->renderer.reset();
  impl_->window.reset();
  PhysicsSystem::SetCurrent(nullptr);
  impl_->physics.reset();
}

bool GameGlue::Start() {
  Impl& m = *impl_;
  RegisterAllComponents();
  m.physics = std::make_unique<PhysicsSystem>();
  PhysicsSystem::SetCurrent(m.physics.get());
  auto& hooks = m.loop.hooks();
  hooks.physicsBeforeStep = [&m] { m.physics->SyncFromNodes(); };
  hooks.physicsStep = [&m](float dt) { m.physics->Step(dt); };
  hooks.physicsAfterStep = [&m] { m.physics->AfterStep(); };

  Input& input = *Input::Current();
  if (!m.options.headless) {
    WindowSettings ws;
    ws.width = m.options.width;
    ws.height = m.options.height;
    m.window = Window::Open(ws);
    if (!m.window) {
      Log::Error("no window could be opened (no display or no OpenGL 3.3); run with --headless");
      return false;
    }
    m.renderer = std::make_unique<Renderer>(*m.window);
    Renderer::SetCurrent(m.renderer.get());
    const Vec2 px = m.window->drawableSize();
    input.SetScreenSize(px);
    Screen::SetSize(px);
    m.window->onSdlEvent = [&m, &input](const void* ev) {
      SdlScreen screen{m.window->size(), m.window->drawableSize()};
      TranslateSdlEvent(ev, screen, input);
    };
    m.window->onResized.Subscribe([&input](Vec2 size) {
      input.SetScreenSize(size);
      Screen::SetSize(size);
    });
    m.window->onFocusChanged.Subscribe([&m](bool focused) {
      // In the background the game stops: no frames, no sound.
      m.loop.SetPaused(!focused);
      if (AudioSystem* a = AudioSystem::Current()) a->SetPaused(!focused);
    });
    hooks.draw = [&m] {
      if (UiSystem* ui = UiSystem::Current()) m.uiBridge.Submit(*ui, *m.renderer);
      m.renderer->Draw();
    };
  }
  if (!StartGame(m.store)) return false;
  if (m.options.bot) m.bot = std::make_unique<Bot>(m.options.levels);
  return true;
}

bool GameGlue::PollWindow() {
  Impl& m = *impl_;
  if (!m.window) return true;
  return m.window->PollEvents();
}

double GameGlue::FrameSeconds(double headlessSeconds) {
  Impl& m = *impl_;
  if (m.options.headless || !m.options.screenshotFile.empty()) return headlessSeconds;
  const auto now = std::chrono::steady_clock::now();
  double dt = std::chrono::duration<double>(now - m.last).count();
  m.last = now;
  // A frame after a long stall (a debugger, a dragged window) counts as a short one.
  if (dt > 0.1) dt = 0.1;
  if (dt <= 0) dt = headlessSeconds;
  return dt;
}

void GameGlue::BeforeFrame() {
  if (impl_->bot) impl_->bot->Tick();
}

void GameGlue::AfterFrame(int64_t framesRun) {
  Impl& m = *impl_;
  if (m.window) {
    if (!m.options.screenshotFile.empty() && framesRun == m.options.frames && !m.screenshotTaken) {
      m.screenshotTaken = true;
      if (!m.renderer->Screenshot(m.options.screenshotFile)) {
        Log::Error("cannot write the screenshot '" + m.options.screenshotFile + "'");
      }
    }
    m.window->Present();
  }
}

bool GameGlue::BotDone() const { return !impl_->bot || impl_->bot->done(); }
bool GameGlue::BotFailed() const { return impl_->bot && impl_->bot->failed(); }

ScriptRunner::Resolvers GameGlue::ScriptResolvers() {
  ScriptRunner::Resolvers r;
  r.objectPoint = [](const std::string& name, Vec2& screen, std::string& error) {
    SceneObject* o = World::Current().FindObject(name);
    if (!o) {
      error = "no active object named '" + name + "'";
      return false;
    }
    Camera* cam = Camera::main();
    if (!cam) {
      error = "no camera to aim with";
      return false;
    }
    const Vec3 p = cam->WorldToScreenPoint(ObjectCentre(*o));
    if (p.z <= 0) {
      error = "'" + name + "' is behind the camera";
      return false;
    }
    screen = {p.x, p.y};
    return true;
  };
  r.controlPoint = [](const std::string& path, Vec2& screen, std::string& error) {
    SceneObject* o = World::Current().FindPath(path);
    if (!o || !o->activeInHierarchy()) {
      error = o ? "control '" + path + "' is not shown" : "no control at '" + path + "'";
      return false;
    }
    auto* rect = o->GetComponent<RectNode>();
    if (!rect) {
      error = "'" + path + "' is not a control";
      return false;
    }
    screen = rect->ScreenRect().center();
    return true;
  };
  r.call = [](const std::string& op, const std::string& args, std::string& error) {
    return Bindings::CallText(op, args, nullptr, &error);
  };
  return r;
}

void GameGlue::Finish() { WriteFinalTrace(impl_->store); }
