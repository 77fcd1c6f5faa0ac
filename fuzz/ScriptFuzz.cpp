// Headless input scripts (--script FILE): a JSON list of timed steps.
#include "FuzzInput.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto steps = ParseScript(std::string(fuzz::Text(data, size)), error);
  FUZZ_CHECK(steps.has_value() == error.empty());
  if (!steps) return 0;
  for (const ScriptStep& s : *steps) {
    FUZZ_CHECK(s.seconds >= 0);
    for (const engine::Vec2& p : {s.from, s.to}) FUZZ_CHECK(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1);
  }
  return 0;
}
