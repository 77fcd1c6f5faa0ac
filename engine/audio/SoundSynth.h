#pragma once
#include <vector>

#include "engine/audio/SoundDesc.h"

namespace engine {

/// Renders a sound description into mono samples in [-1, 1] at `sampleRate`. Deterministic: the
/// same description always gives the same samples (its seed drives every random draw). Costs one
/// pass per layer copy over its samples; clips are short, and the result is cached by the caller.
std::vector<float> SynthesizeSound(const SoundDesc& desc, int sampleRate);

/// Level of `envelope` at `t` seconds into a layer of `duration` seconds (0..1).
float EnvelopeLevel(const Envelope& envelope, float t, float duration);

}  // namespace engine
