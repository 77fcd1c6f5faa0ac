// Headless input scripts (--script FILE): a JSON list of timed steps, or a recorded session (its
// header beside frame-stamped steps).
#include "FuzzInput.h"
#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const std::string text(fuzz::Text(data, size));
  ScriptHeader header;
  std::string headerError;
  if (ReadScriptHeader(text, header, headerError)) {
    FUZZ_CHECK(!header.frames || *header.frames >= 1);
    // Width stands for the pair: height is dereferenced once width is set, so the header reader
    // must fill both or neither.
    FUZZ_CHECK(!header.width || (*header.width >= 64 && *header.height <= 8192));
  } else {
    FUZZ_CHECK(!headerError.empty());
  }
  const auto steps = ParseScript(text, error);
  // Holds only while `error` is untouched before the parse, hence the separate `headerError`: text
  // without a readable header may still give steps.
  FUZZ_CHECK(steps.has_value() == error.empty());
  if (!steps) return 0;
  int64_t lastFrame = 0;
  for (const ScriptStep& s : *steps) {
    FUZZ_CHECK(s.seconds >= 0);
    for (const engine::Vec2& p : {s.from, s.to}) FUZZ_CHECK(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1);
    // Frame 0 skips the order check and leaves `lastFrame` alone: frames 5, 0, 5 pass, but 5, 0, 4
    // stop the run.
    if (s.frame == 0) continue;
    FUZZ_CHECK(s.frame >= lastFrame);
    lastFrame = s.frame;
    if (s.kind == ScriptStep::Kind::Pointer) FUZZ_CHECK(s.x >= -1 && s.x <= 2 && s.y >= -1 && s.y <= 2);
    if (s.kind == ScriptStep::Kind::Size) FUZZ_CHECK(s.x >= 1 && s.y >= 1);
  }
  return 0;
}
