#include "app/GameGlue.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "app/Bot.h"
#include "app/Registry.h"
#include "app/SessionRecorder.h"
#include "app/TextTrace.h"
#include "app/UiRenderBridge.h"
#include "app/WindowPlace.h"
#include "engine/app/EngineContext.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Assets.h"
#include "engine/scene/World.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameManager.h"
#include "game/levels/Level.h"
#include "game/levels/LevelManager.h"
#include "platform/analytics_sdk/AnalyticsSdk.h"
#include "services/Advertisement.h"

using namespace engine;

namespace {
constexpr double kTextureSecondsPerFrame = 0.003;
}  // namespace

struct GameGlue::Impl {
  KeyValueStore& store;
  EngineContext& engine;
  const CommandLine& options;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
  std::unique_ptr<Bot> bot;
  SessionRecorder recorder;
  /// Events the game queued itself during the last frame (not recorded: a replay queues them again).
  size_t carriedPointers = 0, carriedKeys = 0;
  UiRenderBridge uiBridge;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  int64_t framesRun = 0;
  bool drawn = false;  // the frame under way was drawn
  bool screenshotTaken = false;
  /// A screenshot, a recording or its replay needs the frames of a headless run: every one lasts
  /// exactly as long, whatever the wall clock does.
  bool FramesFixed() const {
    return options.headless || !options.screenshotFile.empty() || recorder.isOpen() || options.replaysSession;
  }
  /// Whether the frame under way comes before the one a screenshot run pictures.
  bool PicturesLater() const {
    return !options.screenshotFile.empty() && !screenshotTaken && framesRun + 1 < options.frames && !resized;
  }
  bool resized = false;  // the window changed size since the last frame drawn: the next one is drawn
  void DrawFrame() {
    uiBridge.Submit(engine.ui(), *renderer);
    renderer->Draw();
    drawn = true;
    resized = false;
  }
  /// Where the window's size and place are kept: the data folder's window.json (none with --fresh).
  std::filesystem::path WindowFile() const {
    if (options.fresh) return {};
    return (options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir)) /
           "window.json";
  }
  bool screenshotFailed = false;

  /// The window got or lost the focus. In the background the game stops: no frames, no sound.
  void SetFocused(bool focused) {
    if (recorder.isOpen()) recorder.Focus(framesRun + 1, focused);
    engine.loop().SetPaused(!focused);
    if (AudioSystem* a = engine.audio()) a->SetPaused(!focused);
    if (auto* analytics = platform::AnalyticsSdk::CurrentOrNull(); analytics && !focused)
      analytics->OnPause();
  }

  /// The window's drawable size changed: input, the interface and cameras follow.
  void Resize(Vec2 pixels) {
    if (recorder.isOpen() && pixels != engine.input().screenSize()) recorder.Resize(framesRun + 1, pixels);
    engine.SetScreenSize(pixels);
    resized = true;
  }

  /// Writes the screenshot of the frame just drawn (frame `frame`), once.
  void TakeScreenshot(int64_t frame) {
    screenshotTaken = true;
    const std::string& file = options.screenshotFile;
    // What drawing the pictured frame cost, for the draw-call budgets of the screens.
    const FrameStats& stats = renderer->stats();
    Trace::Line("render")
        .Int("drawCalls", stats.drawCalls)
        .Int("triangles", stats.triangles)
        .Int("particles", stats.particles)
        .Int("textureUploads", stats.textureUploads)
        .Str("gl", window->gles() ? "es" : "desktop")
        .Emit();
    app::TraceTexts();
    if (!renderer->Screenshot(file)) {
      Log::Error("cannot write the screenshot '" + file + "'");
      screenshotFailed = true;
    } else if (frame < options.frames) {
      Log::Warning("the run ended at frame " + std::to_string(frame) + ", before frame " +
                   std::to_string(options.frames) + ": the screenshot '" + file + "' shows frame " +
                   std::to_string(frame) + ", the last one drawn");
    }
  }
};

GameGlue::GameGlue(KeyValueStore& store, EngineContext& engine, const CommandLine& options)
    : impl_(new Impl{store, engine, options, {}, {}, {}, {}}) {}

GameGlue::~GameGlue() {
  if (impl_->window && !impl_->WindowFile().empty())
    WriteWindowPlace(impl_->WindowFile(), impl_->window->geometry());
  ShutdownGame();
  // The scene goes while the renderer (and its GL context) is still there.
  impl_->engine.world().Clear();
  impl_->engine.draw = nullptr;
  if (impl_->renderer) Renderer::Uninstall(*impl_->renderer);
  impl_->renderer.reset();
  impl_->window.reset();
}

bool GameGlue::Start() {
  Impl& m = *impl_;
  Input& input = m.engine.input();
  if (!m.options.headless) {
    WindowSettings ws;
    ws.width = m.options.width;
    ws.height = m.options.height;
    // The size (unless --size names one), place and fullscreen state the window had when the last
    // run closed it; a default-sized window shrinks to fit a small display.
    ws.fitToDisplay = !m.options.sizeGiven;
    if (auto kept = m.WindowFile().empty() ? std::nullopt : ReadWindowPlace(m.WindowFile())) {
      if (!m.options.sizeGiven) {
        ws.width = kept->width;
        ws.height = kept->height;
        ws.fullscreen = kept->fullscreen;
      }
      ws.hasPosition = kept->hasPosition;
      ws.x = kept->x;
      ws.y = kept->y;
    }
    ws.iconFile = Assets::PathOf("icons", "rumpus-256", ".png");
    ws.gles = m.options.gles;
    ws.msaaSamples = m.options.msaa;
    m.window = Window::Open(ws);
    if (!m.window) {
      Log::Error(std::string("no window could be opened (no display or no ") +
                 (ws.gles ? "OpenGL ES 3.0" : "OpenGL 3.3") + "); run with --headless");
      return false;
    }
    m.renderer = std::make_unique<Renderer>(*m.window);
    Renderer::Install(*m.renderer);
    m.engine.SetScreenSize(m.window->drawableSize());
    m.window->onSdlEvent = [&m, &input](const void* ev) {
      SdlScreen screen{m.window->size(), m.window->drawableSize()};
      TranslateSdlEvent(ev, screen, input);
    };
    m.window->onResized.Subscribe([&m](Vec2 size) { m.Resize(size); });
    m.window->onFocusChanged.Subscribe([&m](bool focused) { m.SetFocused(focused); });
    if (!m.options.recordFile.empty()) {
      const Vec2 screen = m.window->drawableSize();
      RecordingHeader header{m.options.seed, int(screen.x), int(screen.y), m.engine.strings().language(),
                             m.options.debug};
      if (!m.recorder.Open(m.options.recordFile, header)) {
        Log::Error("cannot write the recording '" + m.options.recordFile + "'");
        return false;
      }
    }
    BrellowTools::NiloManager::Advertisement::setScreenSleep = [&m](bool allow) {
      m.window->AllowScreenSaver(allow);
    };
    m.engine.draw = [&m] {
      // A screenshot run draws only the frame it pictures: drawing changes nothing the game does,
      // and software rendering is most of a window run's time.
      if (m.PicturesLater()) return;
      m.DrawFrame();
    };
  }
  GameManager::debugFromCommandLine = m.options.debug;
  if (!StartGame(m.store)) return false;
  if (m.renderer) {
    // Still behind the loading cover: every texture made and uploaded, and the interface's atlas
    // as the title paints it, so the first frames of play upload nothing. The cover may take that
    // time; a frame may not.
    while (RenderAssets::MakeTexturesAhead(kTextureSecondsPerFrame)) {
    }
    m.uiBridge.Preload(m.engine.ui(), *m.renderer);
    m.renderer->FinishBehindCover();
  }
  if (m.options.bot) m.bot = std::make_unique<Bot>(m.options.levels);
  return true;
}

bool GameGlue::PollWindow() {
  Impl& m = *impl_;
  if (!m.window) return true;
  // In the background the frames do nothing: wait for the window to be shown again (or for a quit)
  // instead of running empty frames as fast as the core allows. A run that must repeat keeps its
  // frames, and a script is the input itself: nothing comes from the window to wait for.
  if (m.engine.loop().paused() && !m.FramesFixed() && m.options.scriptFile.empty())
    m.window->WaitForEvent(250);
  return m.window->PollEvents();
}

double GameGlue::FrameSeconds(double headlessSeconds) {
  Impl& m = *impl_;
  if (m.FramesFixed()) return headlessSeconds;
  const auto now = std::chrono::steady_clock::now();
  double dt = std::chrono::duration<double>(now - m.last).count();
  m.last = now;
  // A frame after a long stall (a debugger, a dragged window) counts as a short one.
  if (dt > 0.1) dt = 0.1;
  if (dt <= 0) dt = headlessSeconds;
  return dt;
}

void GameGlue::BeforeFrame() {
  if (impl_->window) impl_->window->SetTextInput(impl_->engine.ui().focused() != nullptr);
  if (impl_->bot) impl_->bot->Tick();
  Impl& m = *impl_;
  if (m.recorder.isOpen())
    m.recorder.FrameInput(m.framesRun + 1, m.engine.input(), m.carriedPointers, m.carriedKeys);
}

void GameGlue::AfterFrame(int64_t framesRun, bool lastFrame) {
  Impl& m = *impl_;
  m.framesRun = framesRun;
  m.carriedPointers = m.engine.input().pending().size();
  m.carriedKeys = m.engine.input().pendingKeys().size();
  if (m.window) {
    if (!m.options.screenshotFile.empty() && !m.screenshotTaken &&
        (framesRun == m.options.frames || lastFrame)) {
      // A run that ends early (a signal, the bot done) pictures the frame it ended on, as it left it.
      if (!m.drawn) m.DrawFrame();
      m.TakeScreenshot(framesRun);
    }
    if (m.drawn) m.window->Present();
    m.drawn = false;
    // Textures are made ahead of use, 3 ms a frame, so a level that shows a new one does not wait for it.
    RenderAssets::MakeTexturesAhead(kTextureSecondsPerFrame);
  }
}

bool GameGlue::BotDone() const {
  return !impl_->bot || impl_->bot->done();
}
bool GameGlue::BotFailed() const {
  return impl_->bot && impl_->bot->failed();
}

// False while there is no level manager, so a missing one does not end the run.
bool GameGlue::GameCannotGoOn() const {
  const LevelManager* lm = LevelManager::instance();
  return lm && lm->noPlayableLevel();
}

void GameGlue::PrintLevelProgress() {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  // Subscribed before the level manager's own listener, so the numbers are those of the level
  // just completed.
  gm->onLevelComplete.Subscribe(
      [] {
        const LevelManager* lm = LevelManager::instance();
        const Level* level = lm ? lm->loadedLevel() : nullptr;
        if (!level) return;
        std::printf("%s %d complete (%s): %d of %zu props broken with %d throws in %d s, %d coins\n",
                    lm->isBonusLevelActive() ? "bonus level" : "level", lm->eventLevel(),
                    lm->loadedTemplate().c_str(), lm->brokenProps(), level->props().size(),
                    lm->thrownProjectiles(), lm->totalSecondsElapsedInLevel(), level->coins());
        std::fflush(stdout);
      },
      impl_.get());
}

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
    // Controls made or shown this frame are put in place first (a shop's new cells).
    if (UiSystem* ui = UiSystem::CurrentOrNull()) ui->Layout();
    screen = rect->ScreenRect().center();
    return true;
  };
  r.call = [](const std::string& op, const std::string& args, std::string& error) {
    return Bindings::Current().CallText(op, args, nullptr, &error);
  };
  r.focus = [this](bool focused) { impl_->SetFocused(focused); };
  r.resize = [this](Vec2 pixels) { impl_->Resize(pixels); };
  return r;
}

bool GameGlue::Finish() {
  Impl& m = *impl_;
  if (m.window && !m.options.screenshotFile.empty() && !m.screenshotTaken) {
    // The run ended between frames (the window closed, a script step failed): the scene is as
    // the last frame left it, so drawing it again gives that frame.
    if (m.renderer) m.DrawFrame();
    m.TakeScreenshot(m.framesRun);
  }
  WriteFinalTrace(m.store);
  bool recorded = true;
  if (m.recorder.isOpen() && !m.recorder.Close(m.framesRun)) {
    Log::Error("cannot write the recording '" + m.options.recordFile + "'");
    recorded = false;
  }
  return !m.screenshotFailed && recorded;
}
