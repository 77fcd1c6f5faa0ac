// A frame of the largest level as the player sees it in play (the room, its props and characters,
// the HUD), drawn through our renderer and, side by side in the same window (the same GL context and
// size, alternating rounds), the same world drawn the plainest way GL allows (BareRenderer: the same
// meshes, transforms and camera; one program, one buffer, one call; no shadows, effects or
// interface). Each side's time is its frame finished on the GPU (glFinish), not only its
// submission. Then our frame again with one pass turned off at a time, so the difference is
// explained pass by pass, and all of it again in a window with the other multisampling choice
// (none or 4 samples). Needs a display (Xvfb in CI).
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/UiRenderBridge.h"
#include "bench/Bench.h"
#include "bench/HeadlessGame.h"
#include "engine/render/BareRenderer.h"
#include "engine/render/Batcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

// One way of drawing the frame: ours with some passes off, or the bare one.
struct Side {
  const char* name;
  Renderer::Passes passes;
  bool bare = false;
  double seconds = 0;  // summed over the measured rounds
};

struct Figures {
  int samples = 0;
  bool software = false;
  Vec2 size{0};
  FrameStats stats;
  size_t bareTriangles = 0;
  double batching = 0;  // collecting and batching the scene on the CPU, per frame
  std::vector<Side> sides;
  double Of(const char* name) const {
    for (const Side& s : sides) {
      if (std::string(name) == s.name) return s.seconds;
    }
    return 0;
  }
};

Renderer::Passes Without(bool Renderer::Passes::*pass) {
  Renderer::Passes p;
  p.*pass = false;
  return p;
}

// Opens a window with `msaa` samples (-1: the driver's choice), plays the level `level` up to a
// moment of play, and times each side over alternating rounds.
bool Measure(int msaa, int level, Figures& out) {
  WindowSettings ws;
  ws.vsync = false;
  ws.visible = false;
  ws.msaaSamples = msaa;
  auto window = Window::Open(ws);
  if (!window) return false;
  auto renderer = std::make_unique<Renderer>(*window);
  Renderer::Install(*renderer);
  bool ok = false;
  {
    bench::HeadlessEngine game;
    EngineContext& engine = game.engine;
    FrameLoop& loop = engine.loop();
    engine.SetScreenSize(window->drawableSize());
    if (StartGame(game.store)) {
      ok = true;
      bench::RunFrames(loop, 5);
      LevelManager* lm = LevelManager::instance();
      lm->ChangeLevelDebug(level);
      bench::RunFrames(loop, 30);
      if (GameManager* gm = GameManager::instance()) gm->Play();
      bench::RunFrames(loop, 90);  // the characters stand and the HUD has come in

      UiRenderBridge bridge;
      BareRenderer bare;
      bare.Capture(*renderer);
      CameraSource* camera = Renderer::MainCamera();
      const Vec2 size = renderer->targetSize();
      const CameraView view = camera ? camera->View(size) : CameraView{};
      const Color clear = camera ? camera->ClearColor() : Color::Black();
      auto frame = [&](const Side& side) {
        if (side.bare) {
          bare.Draw(view, clear, renderer->light.direction);
        } else {
          renderer->passes = side.passes;
          if (side.passes.ui) bridge.Submit(engine.ui(), *renderer);
          renderer->Draw();
        }
        BareRenderer::Finish();
      };
      out.sides = {{"ours", {}},
                   {"bare", {}, true},
                   {"no shadows", Without(&Renderer::Passes::shadows)},
                   {"no outlines", Without(&Renderer::Passes::outlines)},
                   {"no particles", Without(&Renderer::Passes::particles)},
                   {"no vignette", Without(&Renderer::Passes::vignette)},
                   {"no interface", Without(&Renderer::Passes::ui)}};
      // Every side once first: textures uploaded, the driver's variants built.
      for (const Side& side : out.sides) {
        frame(side);
        window->Present();
      }
      const int rounds = 6, frames = 8;
      for (int round = 0; round < rounds; ++round) {
        for (Side& side : out.sides) {
          double total = 0;
          for (int f = 0; f < frames; ++f) {
            const auto t0 = Clock::now();
            frame(side);
            total += std::chrono::duration<double>(Clock::now() - t0).count();
            window->Present();  // outside the timed part: the copy to the screen is the same for both
          }
          if (round > 0) side.seconds += total / frames / (rounds - 1);
        }
      }
      renderer->passes = {};
      bridge.Submit(engine.ui(), *renderer);
      renderer->Draw();
      out.stats = renderer->stats();
      window->Present();
      // The CPU's share: collecting the scene's renderers and batching them into the stream.
      DrawQueue queue;
      Batcher batcher;
      out.batching = bench::BestSeconds(3,
                                        [&] {
                                          for (int f = 0; f < frames; ++f) {
                                            queue.Clear();
                                            renderer->CollectScene(queue);
                                            batcher.Build(queue);
                                          }
                                        }) /
                     frames;
      out.samples = window->msaaSamples();
      out.software = window->softwareRasterizer();
      out.size = size;
      out.bareTriangles = bare.triangles();
    }
    ShutdownGame();
    engine.world().Clear();  // the scene goes while the renderer and its context are still there
  }
  Renderer::Uninstall(*renderer);
  renderer.reset();
  window.reset();
  return ok;
}

void Report(const Figures& f, int level) {
  const double ours = f.Of("ours"), bare = f.Of("bare");
  std::printf("render: level %d in play, %dx%d, %d samples a pixel (%s rasterizer)\n", level,
              static_cast<int>(f.size.x), static_cast<int>(f.size.y), f.samples,
              f.software ? "software" : "hardware");
  std::printf("  ours: %d draw calls, %d triangles, %d particles; bare: 1 draw call, %zu triangles\n",
              f.stats.drawCalls, f.stats.triangles, f.stats.particles, f.bareTriangles);
  std::printf("  ours %.2f ms, bare %.2f ms, ratio %.2f (goal <= 1.5)\n", ours * 1e3, bare * 1e3,
              ours / bare);
  std::printf("  what each pass costs (ours less ours without it):\n");
  for (const Side& s : f.sides) {
    if (s.bare || std::string(s.name) == "ours") continue;
    std::printf("    %-14s %6.2f ms (ours without it %.2f ms)\n", s.name + 3, (ours - s.seconds) * 1e3,
                s.seconds * 1e3);
  }
  std::printf("    %-14s %6.2f ms (collecting and batching the scene's renderers, in ours)\n", "CPU batching",
              f.batching * 1e3);
}

}  // namespace

RUMPUS_BENCH(render,
             "a frame of the largest level in play through our renderer vs the same meshes through bare GL, "
             "pass by pass, with and without multisampling") {
  std::string why;
  if (!Window::DisplayAvailable(&why)) {
    std::printf("render: no display (%s); skipped\n", why.c_str());
    return 0;
  }
  int level = 1;
  {
    bench::HeadlessEngine game;
    if (!StartGame(game.store)) return 1;
    bench::RunFrames(game.engine.loop(), 5);
    level = bench::LargestLevel(*LevelManager::instance(), game.engine.loop());
    ShutdownGame();
    game.engine.world().Clear();
  }
  Figures chosen, other;
  if (!Measure(-1, level, chosen)) {
    std::printf("render: no window could be opened; skipped\n");
    return 0;
  }
  Report(chosen, level);
  bench::AddRow({"render: level in play vs bare GL", chosen.Of("ours"), chosen.Of("bare"), 1.5, -1});
  // The other choice of multisampling, for what it costs on this driver.
  if (Measure(chosen.samples > 0 ? 0 : 4, level, other)) {
    Report(other, level);
    bench::AddRow({std::string("render: the same, ") + (other.samples > 0 ? "4x MSAA" : "no MSAA"),
                   other.Of("ours"), other.Of("bare"), 0, -1});
    std::printf("render: %d samples against %d: ours %.2f ms against %.2f ms\n", other.samples,
                chosen.samples, other.Of("ours") * 1e3, chosen.Of("ours") * 1e3);
  }
  return 0;
}
