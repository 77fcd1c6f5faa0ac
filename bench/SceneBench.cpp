// Scene benchmarks: cloning a big template against plain deserialisation, routine resumption
// against a plain loop, and heap allocations in a steady frame.
#include <nlohmann/json.hpp>

#include "bench/Bench.h"
#include "engine/app/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Reflect.h"
#include "engine/scene/World.h"

using namespace engine;
using bench::Allocations;
using bench::BestSeconds;

namespace {

// The load for the clone benchmark: numbers, a string, a vector and a reference to another object.
// The names given in Reflect must match the keys written by BigTemplateText.
class Prop : public Component {
 public:
  float hitPoints = 10;
  int32_t kind = 0;
  std::string label = "prop";
  Vec3 offset{0};
  Ref<SceneObject> link;
  void Reflect(Reflector& r) override {
    r.Field("hitPoints", hitPoints);
    r.Field("kind", kind);
    r.Field("label", label);
    r.Field("offset", offset);
    r.Field("link", link);
  }
};

// A component with next to no work of its own, so that what is measured around it is the engine's
// cost per object. It also serves as the owner of the routines.
class Idle : public Component {
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

// The data of one template child without any engine types; the link stays a path string and is not
// resolved to an object.
struct PlainProp {
  std::string name;
  Vec3 position{0};
  float hitPoints = 0;
  int kind = 0;
  std::string label;
  Vec3 offset{0};
  std::string link;
};

// Writes a scene of `count` objects, the root included, so 500 gives Root and P0 to P498. Each
// child links to the one before it: P0 to "Root", P3 to "Root/P2". Values vary with the index;
// child 8 gets hitPoints 6 and kind 2.
std::string BigTemplateText(int count) {
  nlohmann::json root = {{"name", "Root"}};
  nlohmann::json children = nlohmann::json::array();
  for (int i = 0; i < count - 1; ++i) {
    children.push_back({{"name", "P" + std::to_string(i)},
                        {"position", {i * 0.1, 0, 1}},
                        {"components",
                         {{{"type", "Prop"},
                           {"hitPoints", 5 + i % 7},
                           {"kind", i % 3},
                           {"label", "piece"},
                           {"offset", {0, 1, 0}},
                           {"link", i ? "Root/P" + std::to_string(i - 1) : "Root"}}}}});
  }
  root["children"] = children;
  return nlohmann::json{{"objects", {root}}}.dump();
}

}  // namespace

RUMPUS_BENCH(scene, "clone a 500-object template vs deserialise the same data into plain structs") {
  Log::SetConsoleEnabled(false);
  // Comes before the load, because the text names its components by this string.
  RegisterComponent<Prop>("Prop");
  EngineContext engine;
  World& world = engine.world();
  const std::string text = BigTemplateText(500);
  Scene* s = world.LoadSceneFromText("Bench", text, false);
  if (!s) return 1;
  SceneObject& root = s->roots.front()->object();
  const int reps = 20;
  // The timed part includes destroying the copy and removing it, so copies do not pile up in the
  // world from one repetition to the next.
  const double clone = BestSeconds(reps, [&] {
    SceneObject* c = world.Instantiate(root);
    world.Destroy(c);
    world.RemoveDestroyed();
  });
  std::vector<PlainProp> plain;
  const double parse = BestSeconds(reps, [&] {
    // Keeps the vector's capacity, so only the first repetition pays for growing it.
    plain.clear();
    // Parsing the text is part of this time, while the clone starts from a template already
    // loaded.
    const auto doc = nlohmann::json::parse(text);
    // Reads the 499 children; Root has no component data to fill in.
    for (const auto& ch : doc["objects"][0]["children"]) {
      PlainProp p;
      p.name = ch["name"].get<std::string>();
      p.position = {ch["position"][0].get<float>(), ch["position"][1].get<float>(),
                    ch["position"][2].get<float>()};
      const auto& c = ch["components"][0];
      p.hitPoints = c["hitPoints"].get<float>();
      p.kind = c["kind"].get<int>();
      p.label = c["label"].get<std::string>();
      p.offset = {c["offset"][0].get<float>(), c["offset"][1].get<float>(), c["offset"][2].get<float>()};
      p.link = c["link"].get<std::string>();
      plain.push_back(std::move(p));
    }
  });
  bench::AddRow({"scene: clone 500 vs deserialise", clone, parse, 0, -1});
  std::printf("clone of 500 objects: %.3f ms, plain deserialise: %.3f ms, ratio %.2f\n", clone * 1e3,
              parse * 1e3, clone / parse);
  return 0;
}

namespace {
// Suspends before it counts, so each increment stands for one resumption. The counter is held by
// reference and must outlive the last of them.
Routine Forever(int& counter) {
  for (;;) {
    co_await NextFrame{};
    ++counter;
  }
}
}  // namespace

RUMPUS_BENCH(routines, "10,000 active routines resumed per frame vs a plain loop of the same callbacks") {
  Log::SetConsoleEnabled(false);
  EngineContext engine;
  World& world = engine.world();
  auto* owner = world.CreateObject("Owner")->AddComponent<Idle>();
  int counter = 0;
  for (int i = 0; i < 10000; ++i) Routines::Start(*owner, Forever(counter));
  const int frames = 200;
  // Read after the routines are started, so creating them is not counted.
  const unsigned long long a0 = Allocations();
  const double routines = BestSeconds(3, [&] {
    for (int f = 0; f < frames; ++f) {
      // No frame loop runs here, so the frame number is advanced by hand before each resume.
      ++Time::Current().frameCount;
      Routines::ResumeFrame();
    }
  });
  // Taken before the callback list is built, which would add its own allocations. The figure is
  // the total over the whole timed call, not per frame.
  const unsigned long long allocs = Allocations() - a0;
  std::vector<std::function<void()>> plain;
  int plainCounter = 0;
  plain.reserve(10000);
  // The baseline makes one indirect call per callback, with the same increment as the routine
  // body.
  for (int i = 0; i < 10000; ++i) plain.emplace_back([&plainCounter] { ++plainCounter; });
  const double loop = BestSeconds(3, [&] {
    for (int f = 0; f < frames; ++f) {
      for (auto& fn : plain) fn();
    }
  });
  bench::AddRow({"routines: 10,000 vs callbacks", routines, loop, 0, static_cast<long long>(allocs)});
  std::printf(
      "10,000 routines x %d frames: %.3f ms, plain callbacks: %.3f ms, ratio %.2f, allocations %llu\n",
      frames, routines * 1e3, loop * 1e3, routines / loop, allocs);
  // A counter still at zero means no routine was ever resumed, and the timing would be
  // meaningless.
  return counter > 0 ? 0 : 1;
}

RUMPUS_BENCH(alloc, "heap allocations per steady frame with 1,000 idle components") {
  Log::SetConsoleEnabled(false);
  EngineContext engine;
  World& world = engine.world();
  FrameLoop& loop = engine.loop();
  for (int i = 0; i < 1000; ++i) world.CreateObject("Idle" + std::to_string(i))->AddComponent<Idle>();
  for (int i = 0; i < 10; ++i) loop.Frame(1.0 / 60.0);  // warm up: starts, list growth
  const unsigned long long a0 = Allocations();
  const int frames = 600;
  for (int i = 0; i < frames; ++i) loop.Frame(1.0 / 60.0);
  // Read before the row and its strings are made, so that reporting does not add to the count.
  const unsigned long long n = Allocations() - a0;
  // Zero times print as "-" and zero goals set no bound, so this row is judged on its allocations
  // alone. They are the total for 600 frames; 30 would print below as 0.050 per frame.
  bench::AddRow({"scene: 1,000 idle components", 0, 0, 0, static_cast<long long>(n)});
  std::printf("allocations in %d steady frames with 1,000 idle components: %llu (%.3f per frame)\n", frames,
              n, double(n) / frames);
  return 0;
}
