#pragma once
// The parameters a sound asset describes: the game ships no recorded samples, every clip is
// synthesised from layers of noise, tones and crackle, each shaped by an envelope and a filter.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Envelope {
  float attack = 0.005f;  ///< seconds from 0 to full level
  float decay = 0.0f;     ///< seconds from full level down to `sustain`
  float sustain = 1.0f;   ///< level held until the release
  float release = 0.05f;  ///< seconds down to 0, ending with the layer
  float curve = 1.0f;     ///< 1 = linear falls; larger falls faster at first (percussive)
};

struct Filter {
  enum class Type { None, LowPass, HighPass, BandPass };
  Type type = Type::None;
  float cutoff = 1000;  ///< Hz at the layer's start
  float cutoffEnd = 0;  ///< Hz at its end (0: no sweep)
  float q = 0.707f;
};

struct Repeat {
  int count = 1;          ///< copies of the layer (1: just the layer)
  float interval = 0.1f;  ///< seconds between copies
  float jitter = 0;       ///< random share of the interval added or taken away
  float decay = 1;        ///< gain multiplier from one copy to the next
  float spread = 0;       ///< random share by which each copy's pitch and cutoff differ
};

struct SoundLayer {
  enum class Kind { Noise, Tone, Crackle };
  enum class Color { White, Pink, Brown };
  enum class Wave { Sine, Triangle, Square, Saw };
  Kind kind = Kind::Noise;
  Color color = Color::White;  ///< noise and crackle
  Wave wave = Wave::Sine;      ///< tone
  float frequency = 440;       ///< tone: Hz at the start
  float frequencyEnd = 0;      ///< tone: Hz at the end (0: no sweep); the sweep is exponential
  float density = 100;         ///< crackle: clicks per second
  float clickLength = 0.004f;  ///< crackle: seconds for a click to die away
  float start = 0;             ///< seconds into the clip
  float duration = 0.2f;
  float gain = 1;
  float distortion = 0;  ///< soft-clip drive (0: clean)
  Envelope envelope;
  Filter filter;
  Repeat repeat;
};

struct SoundDesc {
  std::string name;
  float duration = 0;  ///< seconds; 0: until the last layer ends
  float gain = 1;
  float normalize = 0;   ///< peak level to scale the mix to (0: leave it)
  float distortion = 0;  ///< soft-clip drive on the mix
  uint32_t seed = 1;     ///< the same asset always gives the same samples
  std::vector<SoundLayer> layers;

  /// Seconds from the clip's start to the end of its last layer copy.
  float LayersEnd() const;
};

/// Reads a sound asset (JSON text). Unknown kinds, bad numbers and missing layers are logged with
/// the asset's name and make it fail (nullopt); unknown fields are ignored.
std::optional<SoundDesc> ParseSoundDesc(std::string_view json, std::string_view name);

}  // namespace engine
