// Tween update cost: 10,000 running float tweens against a plain loop doing the same easing work.
#include <vector>

#include "bench/Bench.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

using namespace engine;

// Times 10,000 endless yoyo tweens over 200 frames of 1/60 s, then the same number of
// std::function setters in a plain loop, and reports both times with the allocations made while
// the tweens ran.
RUMPUS_BENCH(tweens, "10,000 active tweens updated per frame vs a plain loop of the same callbacks") {
  Tweens tweens;
  tweens.SetCapacity(10000, 10);
  std::vector<float> values(10000, 0.0f);
  for (size_t i = 0; i < values.size(); ++i) {
    // Each tween keeps a raw pointer into the vector, so values must not be resized while the
    // tweens are updated.
    float* v = &values[i];
    tweens
        .To(
            v, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1000.0f)
        .SetLoops(-1, LoopType::Yoyo);
  }
  const int frames = 200;
  // Runs before the counter is read, so whatever the first update allocates is left out of the
  // count.
  tweens.Update(0.0f, 0.0f);
  const unsigned long long a0 = bench::Allocations();
  const double tw = bench::BestSeconds(3, [&] {
    for (int f = 0; f < frames; ++f) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
  });
  // Read before the plain loop's vectors are built, so their allocations are not charged to the
  // tweens.
  const unsigned long long allocs = bench::Allocations() - a0;
  std::vector<float> plain(10000, 0.0f);
  std::vector<std::function<void(float)>> setters;
  setters.reserve(plain.size());
  for (auto& p : plain) setters.emplace_back([&p](float x) { p = x; });
  float t = 0;
  const double loop = bench::BestSeconds(3, [&] {
    for (int f = 0; f < frames; ++f) {
      t += 1.0f / 60.0f;
      const float e = Evaluate(Ease::OutQuad, t / 1000.0f);
      for (auto& s : setters) s(e);
    }
  });
  bench::AddRow({"tweens: 10,000 vs callbacks", tw, loop, 0, static_cast<long long>(allocs)});
  std::printf("10,000 tweens x %d frames: %.3f ms, plain callbacks: %.3f ms, ratio %.2f, allocations %llu\n",
              frames, tw * 1e3, loop * 1e3, tw / loop, allocs);
  return 0;
}
