// Animation clips (assets/animations/NAME.json): bone tracks of keys, sampled over the clip.
#include <cmath>

#include "FuzzInput.h"
#include "engine/anim/AnimationClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto clip = engine::AnimationClip::Parse("Fuzz", fuzz::Text(data, size), &error);
  FUZZ_CHECK(clip != nullptr || !error.empty());
  if (!clip) return 0;
  FUZZ_CHECK(clip->length > 0);
  // Every key is finite, so every sample between them is too.
  for (const float at : {-1.0f, 0.0f, 0.37f, 1.0f, 2.5f, 1e6f}) {
    const float t = clip->WrapTime(at * clip->length);
    for (const engine::BoneTrack& track : clip->tracks) {
      for (const auto* keys : {&track.position, &track.rotation}) {
        const engine::Vec3 v = engine::AnimationClip::Sample(*keys, t);
        FUZZ_CHECK(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
      }
    }
  }
  return 0;
}
