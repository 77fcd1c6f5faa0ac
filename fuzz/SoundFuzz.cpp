// Sound descriptions (assets/sounds/NAME.json), read and, when the clip is short enough to make in a
// moment, synthesised at a low sample rate.
#include <cmath>

#include "FuzzInput.h"
#include "engine/audio/SoundDesc.h"
#include "engine/audio/SoundSynth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto desc = engine::ParseSoundDesc(fuzz::Text(data, size), "Fuzz");
  if (!desc) return 0;
  FUZZ_CHECK(!desc->layers.empty());
  constexpr int kRate = 2000;
  double work = 0;  // samples the synthesiser walks: each layer copy over its own length
  for (const engine::SoundLayer& l : desc->layers) work += double(l.repeat.count) * l.duration * kRate;
  const double length = std::max<double>(desc->duration, desc->LayersEnd()) * kRate;
  if (work + length > 50000) return 0;
  const std::vector<float> samples = engine::SynthesizeSound(*desc, kRate);
  for (const float s : samples) FUZZ_CHECK(s >= -1.0f && s <= 1.0f);
  return 0;
}
