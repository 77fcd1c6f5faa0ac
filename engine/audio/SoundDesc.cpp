/*
 * Turns the JSON text of a sound asset into a SoundDesc, checking ranges and names on the way.
 * ParseSoundDesc reads the top-level fields and passes each entry of the layers array to
 * ReadLayer. Both fetch values through one shared Reader, which hands back a fallback for a
 * missing or bad field and keeps the first problem. Only after everything is read does a recorded
 * problem discard the result, with a single logged error. Keys the code does not ask for are
 * ignored.
 */
#include "engine/audio/SoundDesc.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

using nlohmann::json;

// Collects the first problem of an asset; reading goes on so the message names the first bad field.
struct Reader {
  std::string_view asset;
  std::string error;

  void Fail(const std::string& what) {
    if (error.empty()) error = what;
  }
  // A missing key is not an error and quietly yields the fallback, which is not itself checked
  // against the range. Both bounds are inclusive.
  float Number(const json& j, const char* key, float fallback, float min, float max,
               const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number()) {
      Fail(where + key + " is not a number");
      return fallback;
    }
    const float v = it->get<float>();
    // Written as a negated test so that NaN, for which both comparisons are false, is rejected
    // too.
    if (!(v >= min && v <= max)) {
      Fail(where + key + " = " + std::to_string(v) + " is outside " + std::to_string(min) + ".." +
           std::to_string(max));
      return fallback;
    }
    return v;
  }
  // Matches the string exactly, including case. A value that is not a string ends in the same
  // error as an unknown one, and dump() shows it as it stands in JSON.
  template <typename E, size_t N>
  E Choice(const json& j, const char* key, E fallback, const std::pair<const char*, E> (&names)[N],
           const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_string()) {
      for (const auto& [n, v] : names) {
        if (*it == n) return v;
      }
    }
    Fail(where + key + " has an unknown value " + it->dump());
    return fallback;
  }
};

// The strings in these four tables are the spelling assets must use; renaming one makes files that
// contain the old word fail to load.
constexpr std::pair<const char*, SoundLayer::Kind> kKinds[] = {{"noise", SoundLayer::Kind::Noise},
                                                               {"tone", SoundLayer::Kind::Tone},
                                                               {"crackle", SoundLayer::Kind::Crackle}};
constexpr std::pair<const char*, SoundLayer::Color> kColors[] = {{"white", SoundLayer::Color::White},
                                                                 {"pink", SoundLayer::Color::Pink},
                                                                 {"brown", SoundLayer::Color::Brown}};
constexpr std::pair<const char*, SoundLayer::Wave> kWaves[] = {{"sine", SoundLayer::Wave::Sine},
                                                               {"triangle", SoundLayer::Wave::Triangle},
                                                               {"square", SoundLayer::Wave::Square},
                                                               {"saw", SoundLayer::Wave::Saw}};
constexpr std::pair<const char*, Filter::Type> kFilters[] = {{"none", Filter::Type::None},
                                                             {"lowpass", Filter::Type::LowPass},
                                                             {"highpass", Filter::Type::HighPass},
                                                             {"bandpass", Filter::Type::BandPass}};

// Caps each time field on its own, not the sum: repeats can carry a layer far beyond it, as
// LayersEnd shows.
constexpr float kMaxSeconds = 30;
constexpr float kMaxHz = 24000;

SoundLayer ReadLayer(Reader& r, const json& j, const std::string& where) {
  SoundLayer l;
  if (!j.is_object()) {
    r.Fail(where + "is not an object");
    return l;
  }
  // Choice accepts an absent key, so a required one needs its own check; the filter's type is
  // handled the same way.
  if (!j.contains("kind")) r.Fail(where + "kind is missing");
  l.kind = r.Choice(j, "kind", l.kind, kKinds, where);
  l.color = r.Choice(j, "color", l.color, kColors, where);
  l.wave = r.Choice(j, "wave", l.wave, kWaves, where);
  l.frequency = r.Number(j, "frequency", l.frequency, 1, kMaxHz, where);
  l.frequencyEnd = r.Number(j, "frequencyEnd", l.frequencyEnd, 0, kMaxHz, where);
  l.density = r.Number(j, "density", l.density, 0, 20000, where);
  l.clickLength = r.Number(j, "clickLength", l.clickLength, 0.0001f, 1, where);
  l.start = r.Number(j, "start", l.start, 0, kMaxSeconds, where);
  l.duration = r.Number(j, "duration", l.duration, 0.001f, kMaxSeconds, where);
  l.gain = r.Number(j, "gain", l.gain, 0, 16, where);
  l.distortion = r.Number(j, "distortion", l.distortion, 0, 100, where);
  // Envelope, filter and repeat are optional blocks; one that is absent leaves the SoundLayer
  // defaults in place.
  if (auto e = j.find("envelope"); e != j.end()) {
    const std::string w = where + "envelope.";
    l.envelope.attack = r.Number(*e, "attack", l.envelope.attack, 0, kMaxSeconds, w);
    l.envelope.decay = r.Number(*e, "decay", l.envelope.decay, 0, kMaxSeconds, w);
    l.envelope.sustain = r.Number(*e, "sustain", l.envelope.sustain, 0, 1, w);
    l.envelope.release = r.Number(*e, "release", l.envelope.release, 0, kMaxSeconds, w);
    l.envelope.curve = r.Number(*e, "curve", l.envelope.curve, 0.1f, 10, w);
  }
  if (auto f = j.find("filter"); f != j.end()) {
    const std::string w = where + "filter.";
    if (!f->contains("type")) r.Fail(w + "type is missing");
    l.filter.type = r.Choice(*f, "type", l.filter.type, kFilters, w);
    l.filter.cutoff = r.Number(*f, "cutoff", l.filter.cutoff, 10, kMaxHz, w);
    l.filter.cutoffEnd = r.Number(*f, "cutoffEnd", l.filter.cutoffEnd, 0, kMaxHz, w);
    l.filter.q = r.Number(*f, "q", l.filter.q, 0.1f, 30, w);
  }
  if (auto p = j.find("repeat"); p != j.end()) {
    const std::string w = where + "repeat.";
    // Read as a float and truncated, so 2.7 gives 2. The minimum of 1 keeps count - 1 in LayersEnd
    // from going negative.
    l.repeat.count = int(r.Number(*p, "count", float(l.repeat.count), 1, 256, w));
    l.repeat.interval = r.Number(*p, "interval", l.repeat.interval, 0, kMaxSeconds, w);
    l.repeat.jitter = r.Number(*p, "jitter", l.repeat.jitter, 0, 1, w);
    l.repeat.decay = r.Number(*p, "decay", l.repeat.decay, 0, 4, w);
    l.repeat.spread = r.Number(*p, "spread", l.repeat.spread, 0, 0.9f, w);
  }
  return l;
}

}  // namespace

float SoundDesc::LayersEnd() const {
  float end = 0;
  for (const SoundLayer& l : layers) {
    // Takes each gap at its interval lengthened by the full jitter. With start 0.5, interval 0.2,
    // jitter 0.5, count 4 and duration 1, the last copy begins 0.9 s after the first and the layer
    // ends at 2.4 s.
    const float lastCopy = l.repeat.interval * (1 + l.repeat.jitter) * float(l.repeat.count - 1);
    end = std::max(end, l.start + lastCopy + l.duration);
  }
  return end;
}

std::optional<SoundDesc> ParseSoundDesc(std::string_view text, std::string_view name) {
  json j;
  std::string parseError;
  if (!ParseJsonObject(text, j, &parseError, "not a JSON object")) {
    Log::Error("Sound '" + std::string(name) + "': not a JSON object" +
               (parseError.starts_with("malformed") ? " (" + parseError + ")" : ""));
    return std::nullopt;
  }
  Reader r{name, {}};
  SoundDesc d;
  d.name = std::string(name);
  d.duration = r.Number(j, "duration", 0, 0, kMaxSeconds, "");
  d.gain = r.Number(j, "gain", 1, 0, 16, "");
  d.normalize = r.Number(j, "normalize", 0, 0, 1, "");
  d.distortion = r.Number(j, "distortion", 0, 0, 100, "");
  // The upper bound is the largest float below 2^32, so the cast cannot overflow. Passing through
  // float rounds big seeds: 16777217 becomes 16777216.
  d.seed = uint32_t(r.Number(j, "seed", 1, 0, 4294967040.0f, ""));
  auto layers = j.find("layers");
  if (layers == j.end() || !layers->is_array() || layers->empty()) {
    r.Fail("layers is missing or empty");
  } else {
    for (size_t i = 0; i < layers->size(); ++i) {
      // Later layers are still read after a bad one, but their problems go unreported because
      // Reader keeps the first.
      d.layers.push_back(ReadLayer(r, (*layers)[i], "layers[" + std::to_string(i) + "]."));
    }
  }
  if (!r.error.empty()) {
    Log::Error("Sound '" + std::string(name) + "': " + r.error);
    return std::nullopt;
  }
  return d;
}

}  // namespace engine
