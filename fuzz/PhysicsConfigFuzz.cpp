// The physics configuration (assets/config/physics.json): gravity, limits, layer names and the
// pairs of layers that ignore each other.
#include "FuzzInput.h"
#include "engine/physics/PhysicsSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nlohmann::json doc;
  if (!fuzz::ParseInput(data, size, doc)) return 0;
  const engine::PhysicsSettings s = engine::PhysicsSettings::FromJson(doc, "fuzz");
  FUZZ_CHECK(s.worldBound > 0 && s.solverIterations > 0 && s.sleepLinear > 0 && s.sleepAngular > 0);
  // Whatever the pairs, the collision matrix stays symmetric.
  for (int a = 0; a < engine::PhysicsLayers::kCount; ++a) {
    for (int b = 0; b < engine::PhysicsLayers::kCount; ++b)
      FUZZ_CHECK(s.layers.Collide(a, b) == s.layers.Collide(b, a));
  }
  return 0;
}
