// Render submission: a furnished room (60 props, 300 loose shatter pieces, a room shell, one
// outline, one particle burst) drawn through the scene components, against an empty frame
// (clear only) in the same window and run. Needs a display (Xvfb in CI).
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/Bench.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Batcher.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Mean seconds per Draw() over `frames` frames, best of three runs; Present (the GPU's share and
// vsync) is outside the timed part.
double DrawSeconds(Renderer& renderer, Window& window, int frames) {
  double best = 1e30;
  for (int run = 0; run < 3; ++run) {
    double total = 0;
    for (int f = 0; f < frames; ++f) {
      const auto t0 = std::chrono::steady_clock::now();
      renderer.Draw();
      total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      window.Present();
    }
    best = std::min(best, total / frames);
  }
  return best;
}

}  // namespace

int RunRenderBench() {
  WindowSettings ws;
  ws.vsync = false;
  ws.visible = false;
  auto window = Window::Open(ws);
  if (!window) {
    std::printf("render: no display (run under Xvfb); skipped\n");
    return 0;
  }
  Renderer renderer(*window);
  Renderer::Install(renderer);
  EngineContext engine;
  World& world = engine.world();

  SceneObject* cam = world.CreateObject("Camera");
  cam->node().SetPose({0, 1.7f, -4.5f}, Euler(12, 0, 0));
  cam->AddComponent<Camera>();
  SceneObject* sun = world.CreateObject("Sun");
  sun->node().SetRotation(Euler(55, 35, 0));
  sun->AddComponent<Light>();
  const Vec2 size = window->drawableSize();
  const int frames = 60;
  const double empty = DrawSeconds(renderer, *window, frames);
  const FrameStats emptyStats = renderer.stats();

  // The room: shell, 60 props of four shapes in three shared materials (ten with their own glowing
  // copies, as after hits), 300 pieces each with its own mesh (shatter pieces are all different).
  auto shell = std::make_shared<Material>("Room", "Shell");
  auto wood = std::make_shared<Material>("Lit", "Wood");
  wood->SetColor("_BaseColor", Color::Hex(0xb07a4a));
  auto cloth = std::make_shared<Material>("Lit", "Cloth");
  cloth->SetColor("_BaseColor", Color::Hex(0x6f8fc0));
  auto ceramic = std::make_shared<Material>("Lit", "Ceramic");
  ceramic->SetColor("_BaseColor", Color::Hex(0xf1e6d2));
  std::vector<MeshRenderer*> renderers;
  SceneObject* room = world.CreateObject("Room");
  room->node().SetPosition({0, 2, 3});
  auto* roomRenderer = room->AddComponent<MeshRenderer>();
  roomRenderer->SetMesh(std::make_shared<const Mesh>(primitives::Box({9, 4, 12})));
  roomRenderer->SetSharedMaterial(0, shell);
  renderers.push_back(roomRenderer);

  const std::vector<MeshPtr> propMeshes = {
      std::make_shared<const Mesh>(primitives::RoundedBox({0.7f, 0.8f, 0.7f}, 0.08f, 2)),
      std::make_shared<const Mesh>(primitives::Cylinder(0.25f, 0.9f, 16)),
      std::make_shared<const Mesh>(primitives::Sphere(0.3f, 16, 10)),
      std::make_shared<const Mesh>(primitives::Capsule(0.2f, 0.9f, 12, 6))};
  const MaterialPtr propMaterials[3] = {wood, cloth, ceramic};
  for (int i = 0; i < 60; ++i) {
    SceneObject* p = world.CreateObject("Prop");
    const int row = i / 10;
    p->node().SetPose({(i % 10) * 0.8f - 3.6f, 0.45f, row * 1.3f}, Euler(0, i * 23.0f, 0));
    auto* r = p->AddComponent<MeshRenderer>();
    r->SetMesh(propMeshes[i % 4]);
    r->SetSharedMaterial(0, propMaterials[i % 3]);
    renderers.push_back(r);
    if (i < 10) {
      r->material(0).EnableKeyword("_EMISSION");
      r->material(0).SetColor("_EmissionColor", Color{0.5f, 0.5f, 0.5f, 1});
    }
    if (i == 0) {
      auto* o = p->AddComponent<Outline>();
      o->color = Color::Red();
      o->width = 5;
    }
  }
  Random rng(7);
  for (int i = 0; i < 300; ++i) {
    SceneObject* p = world.CreateObject("Piece");
    p->node().SetPose({rng.Range(-4.0f, 4.0f), 0.06f, rng.Range(-1.0f, 8.0f)},
                      Euler(0, rng.Range(0.0f, 360.0f), 0));
    auto* r = p->AddComponent<MeshRenderer>();
    r->SetMesh(std::make_shared<const Mesh>(
        primitives::Box({rng.Range(0.06f, 0.2f), rng.Range(0.04f, 0.12f), rng.Range(0.06f, 0.2f)})));
    r->SetSharedMaterial(0, propMaterials[i % 3]);
    renderers.push_back(r);
  }
  SceneObject* fx = world.CreateObject("Dust");
  fx->node().SetPosition({0, 0.5f, 2});
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->looping = true;
  ps->rateOverTime = 200;
  ps->maxParticles = 200;
  ps->Play();  // fields set after the component woke apply from the next Play
  Time::Current().deltaTime = 1.0f / 60;
  for (int i = 0; i < 60; ++i) ps->LateUpdate();

  const double full = DrawSeconds(renderer, *window, frames);
  const FrameStats s = renderer.stats();
  // The CPU share alone: collecting the registered renderers and batching them into the stream.
  DrawQueue queue;
  Batcher batcher;
  const double batching = bench::BestSeconds(3,
                                             [&] {
                                               for (int f = 0; f < frames; ++f) {
                                                 queue.Clear();
                                                 for (MeshRenderer* r : renderers) r->Collect(queue);
                                                 batcher.Build(queue);
                                               }
                                             }) /
                          frames;
  bench::AddRow({"render: full room vs empty frame", full, empty, 0, -1});
  std::printf("render %dx%d: room with 60 props + 300 pieces + outline + %d particles\n",
              static_cast<int>(size.x), static_cast<int>(size.y), s.particles);
  std::printf("  draw calls %d (budget 100), triangles %d, batches %d, direct %d, stream vertices %d\n",
              s.drawCalls, s.triangles, s.batches, s.directDraws, s.vertices);
  std::printf("  CPU submission per frame: %.3f ms; empty frame (%d draw calls): %.3f ms; ratio %.1f\n",
              full * 1e3, emptyStats.drawCalls, empty * 1e3, full / empty);
  std::printf(
      "  of which collecting and batching %zu renderers on the CPU: %.3f ms (%.0f%%); the rest is GL\n",
      renderers.size(), batching * 1e3, 100 * batching / full);
  Renderer::Uninstall(renderer);
  world.Clear();
  return s.drawCalls <= 100 ? 0 : 1;
}

RUMPUS_BENCH(render,
             "room of 60 props and 300 pieces: draw calls, triangles, CPU submission vs an empty frame") {
  return RunRenderBench();
}
