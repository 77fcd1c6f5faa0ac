/*
 * Turns a sound description into samples. Each copy of each layer is generated, filtered,
 * soft-clipped, shaped by its envelope and added into one shared buffer, so layers may overlap.
 * The finished mix is then soft-clipped, scaled, faded at its end and clamped. Random draws come
 * from generators seeded with the description's seed and the layer's index, plus the copy's index
 * for the noise, which makes the result repeatable.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {

namespace {

// A two-pole filter (the audio EQ cookbook forms), coefficients refreshed while the cutoff sweeps.
class Biquad {
 public:
  // Replaces the coefficients but keeps the sample history, so a sweep continues without
  // restarting the filter. The cutoff is held below half the sample rate: at 48000 Hz it can reach
  // 21600 Hz.
  void Set(Filter::Type type, float cutoff, float q, int sampleRate) {
    const float f = std::clamp(cutoff, 10.0f, 0.45f * float(sampleRate));
    const float w = 2 * kPi * f / float(sampleRate);
    const float cw = std::cos(w), alpha = std::sin(w) / (2 * q);
    float b0 = 0, b1 = 0, b2 = 0;
    switch (type) {
      case Filter::Type::LowPass:
        b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
        break;
      case Filter::Type::HighPass:
        b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
        break;
      case Filter::Type::BandPass:
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;  // 0 dB peak gain
      case Filter::Type::None:
        b0 = 1 + alpha;
        break;
    }
    // Dividing everything by a0 here spares Process a division for each sample.
    const float a0 = 1 + alpha;
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0;
    a1_ = -2 * cw / a0, a2_ = (1 - alpha) / a0;
  }
  float Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value of each pair is overwritten first, otherwise both would end up holding the
    // newest sample.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// White noise shaped to pink (Paul Kellet's economy filter) or brown (leaky integration).
class Noise {
 public:
  Noise(SoundLayer::Color color, uint64_t seed) : color_(color), rng_(seed) {}
  float Next() {
    const float white = rng_.Value() * 2 - 1;
    switch (color_) {
      case SoundLayer::Color::White:
        return white;
      case SoundLayer::Color::Pink:
        p0_ = 0.99765f * p0_ + white * 0.0990460f;
        p1_ = 0.96300f * p1_ + white * 0.2965164f;
        p2_ = 0.57000f * p2_ + white * 1.0526913f;
        return (p0_ + p1_ + p2_ + white * 0.1848f) * 0.25f;
      case SoundLayer::Color::Brown:
        // The division makes the sum leak towards zero, so it cannot wander off: even a constant
        // white of 1 only brings it to 1.
        brown_ = (brown_ + 0.02f * white) / 1.02f;
        return brown_ * 3.5f;
    }
    return white;
  }
  Random& rng() { return rng_; }

 private:
  SoundLayer::Color color_;
  Random rng_;
  float p0_ = 0, p1_ = 0, p2_ = 0, brown_ = 0;
};

// `phase` counts cycles and only its fraction matters. The triangle goes from -1 at p = 0 to 1 at
// p = 0.5 and back.
float WaveSample(SoundLayer::Wave wave, double phase) {
  const float p = float(phase - std::floor(phase));
  switch (wave) {
    case SoundLayer::Wave::Sine:
      return std::sin(2 * kPi * p);
    case SoundLayer::Wave::Triangle:
      return 1 - 4 * std::abs(p - 0.5f);
    case SoundLayer::Wave::Square:
      return p < 0.5f ? 1.0f : -1.0f;
    case SoundLayer::Wave::Saw:
      return 2 * p - 1;
  }
  return 0;
}

// Dividing by tanh(drive) keeps an input of 1 at 1 while quieter input is raised: with drive 2,
// 0.5 becomes about 0.79.
float SoftClip(float x, float drive) {
  if (drive <= 0) return x;
  return std::tanh(drive * x) / std::tanh(drive);
}

// Exponential sweep from `from` to `to` (no sweep when `to` is 0).
float Sweep(float from, float to, float u) {
  // Equal steps of `u` multiply the value by equal ratios: from 400 to 100, the halfway point is
  // 200.
  if (to <= 0) return from;
  return from * std::pow(to / from, u);
}

// Adds one copy into `out` from sample `offset`, dropping whatever runs past the buffer's end.
// `pitch` scales both the tone's frequency and the filter's cutoff.
void RenderCopy(const SoundLayer& layer, float gain, float pitch, uint64_t seed, int sampleRate, int offset,
                std::vector<float>& out) {
  const int count = int(layer.duration * float(sampleRate));
  Noise noise(layer.color, seed);
  Biquad filter;
  const bool filtered = layer.filter.type != Filter::Type::None;
  // Factor per sample that leaves a click at about 37% after clickLength: 192 samples for 0.004 s
  // at 48000 Hz.
  const float clickDecay = std::exp(-1.0f / (layer.clickLength * float(sampleRate)));
  const float clickChance = layer.density / float(sampleRate);
  float click = 0;
  double phase = 0;
  constexpr int kFilterBlock = 32;
  for (int i = 0; i < count; ++i) {
    const int at = offset + i;
    if (at >= int(out.size())) break;
    const float t = float(i) / float(sampleRate);
    const float u = float(i) / float(count);
    float s = 0;
    switch (layer.kind) {
      case SoundLayer::Kind::Noise:
        s = noise.Next();
        break;
      case SoundLayer::Kind::Tone:
        s = WaveSample(layer.wave, phase);
        // Phase is accumulated from the current frequency, so a sweep bends the tone without jumps
        // in the wave.
        phase += double(Sweep(layer.frequency, layer.frequencyEnd, u) * pitch) / sampleRate;
        break;
      case SoundLayer::Kind::Crackle:
        // Taking the maximum keeps a weak new click from cutting short a louder one that is still
        // dying away.
        if (noise.rng().Value() < clickChance) click = std::max(click, noise.rng().Range(0.3f, 1.0f));
        s = noise.Next() * click;
        click *= clickDecay;
        break;
    }
    if (filtered) {
      // New coefficients cost trigonometry, so they are computed once per 32 samples; i = 0 sets
      // them before the first Process.
      if (i % kFilterBlock == 0) {
        filter.Set(layer.filter.type, Sweep(layer.filter.cutoff, layer.filter.cutoffEnd, u) * pitch,
                   layer.filter.q, sampleRate);
      }
      s = filter.Process(s);
    }
    s = SoftClip(s, layer.distortion);
    out[at] += s * gain * EnvelopeLevel(layer.envelope, t, layer.duration);
  }
}

}  // namespace

float EnvelopeLevel(const Envelope& e, float t, float duration) {
  if (t < 0 || t >= duration) return 0;
  // Goes from 1 to 0 as x goes from 0 to 1. Halfway, curve 1 gives 0.5 and curve 2 gives 0.25.
  auto fall = [&](float x) { return std::pow(1 - std::clamp(x, 0.0f, 1.0f), e.curve); };
  // Level without the release: attack, decay, then the sustain plateau.
  auto held = [&](float at) {
    // With an attack or decay of 0 its branch is not entered, so neither division meets a zero.
    if (at < e.attack) return at / e.attack;
    if (at < e.attack + e.decay) return e.sustain + (1 - e.sustain) * fall((at - e.attack) / e.decay);
    return e.sustain;
  };
  const float releaseStart = duration - e.release;
  if (t < releaseStart || e.release <= 0) return held(t);
  // The release falls from the level reached when it starts, not from `sustain`. With duration
  // 0.1, attack 0.1 and release 0.05, it begins at 0.05 s from level 0.5.
  return held(std::max(releaseStart, 0.0f)) * fall((t - releaseStart) / e.release);
}

std::vector<float> SynthesizeSound(const SoundDesc& desc, int sampleRate) {
  assert(sampleRate > 0);
  const float seconds = desc.duration > 0 ? desc.duration : desc.LayersEnd();
  std::vector<float> out(size_t(std::ceil(seconds * float(sampleRate))), 0.0f);
  for (size_t li = 0; li < desc.layers.size(); ++li) {
    const SoundLayer& layer = desc.layers[li];
    Random timing(uint64_t(desc.seed) * 1000003u + li);
    float gain = layer.gain;
    for (int c = 0; c < layer.repeat.count; ++c) {
      float start = layer.start + layer.repeat.interval * float(c);
      // The first copy stays exactly as described. Later ones draw once for jitter and once for
      // spread even when those are 0, so setting one does not shift the other's random values.
      if (c > 0) start += layer.repeat.interval * layer.repeat.jitter * timing.Range(-1.0f, 1.0f);
      const float pitch = c > 0 ? 1 + layer.repeat.spread * timing.Range(-1.0f, 1.0f) : 1.0f;
      // Layer and copy indexes occupy separate bits while both are below 1024, so each copy gets
      // its own noise: seed 1, layer 2, copy 3 gives 1050627.
      const uint64_t seed = (uint64_t(desc.seed) << 20) ^ (uint64_t(li) << 10) ^ uint64_t(c);
      RenderCopy(layer, gain, pitch, seed, sampleRate, int(std::max(start, 0.0f) * float(sampleRate)), out);
      gain *= layer.repeat.decay;
    }
  }
  float peak = 0;
  for (float& s : out) {
    s = SoftClip(s, desc.distortion) * desc.gain;
    peak = std::max(peak, std::abs(s));
  }
  // The peak was measured after distortion and gain, so normalising cancels the size of desc.gain.
  // A peak of 0.5 with normalize 0.9 gives 1.8; a silent mix keeps 1 instead of dividing by zero.
  const float scale = desc.normalize > 0 && peak > 0 ? desc.normalize / peak : 1.0f;
  // A short fade at the very end so a clip cut by its duration does not click.
  const size_t fade = std::min(out.size(), size_t(sampleRate / 300));
  for (size_t i = 0; i < out.size(); ++i) {
    float s = out[i] * scale;
    const size_t left = out.size() - i;
    // At 48000 Hz the last 160 samples are scaled from 160/161 down to 1/161.
    if (left <= fade) s *= float(left) / float(fade + 1);
    out[i] = std::clamp(s, -1.0f, 1.0f);
  }
  return out;
}

}  // namespace engine
