/*
 * Renders sound layers to samples and checks them by measurement, not against stored waveforms.
 * The helpers build plain tone and noise layers, and Render turns a list of them into one mono
 * signal through SynthesizeSound. Pitch and brightness are read from the zero-crossing rate,
 * loudness from RMS and peak, so the checks allow for changes in the exact samples. Only the
 * repeatability check compares two renders value by value.
 */
#include "engine/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/Signal.h"

namespace engine {
namespace {

constexpr int kRate = 44100;

SoundLayer Tone(float hz, float seconds) {
  SoundLayer l;
  l.kind = SoundLayer::Kind::Tone;
  l.frequency = hz;
  l.duration = seconds;
  // Attack, decay, sustain, release and curve: 1 ms ramps around a full, flat level, so
  // measurements reflect the tone and not its envelope.
  l.envelope = {0.001f, 0, 1, 0.001f, 1};
  return l;
}

SoundLayer NoiseLayer(Filter::Type type, float cutoff, float q = 0.707f) {
  SoundLayer l;
  l.kind = SoundLayer::Kind::Noise;
  l.duration = 0.5f;
  l.filter.type = type;
  l.filter.cutoff = cutoff;
  l.filter.q = q;
  l.envelope = {0.001f, 0, 1, 0.001f, 1};
  return l;
}

// Sets no overall duration, so the length follows from the layers: a 0.5 s tone gives 22050
// samples.
std::vector<float> Render(std::vector<SoundLayer> layers, float normalize = 0) {
  SoundDesc d;
  d.layers = std::move(layers);
  d.normalize = normalize;
  return SynthesizeSound(d, kRate);
}

TEST(SoundSynthTest, EnvelopeShape) {
  // Over a 1 s layer this rises to 1 at 0.1 s, falls to 0.5 at 0.2, holds until the release starts
  // at 1.0 - 0.2 = 0.8, and reaches 0 at the end. The cases hit each corner and the middle of each
  // slope, for instance 0.75 half-way down the decay.
  const Envelope adsr{0.1f, 0.1f, 0.5f, 0.2f, 1};
  struct Case {
    float t;
    float level;
  };
  const Case cases[] = {{-0.1f, 0},   {0, 0},       {0.05f, 0.5f}, {0.1f, 1}, {0.15f, 0.75f},
                        {0.5f, 0.5f}, {0.8f, 0.5f}, {0.9f, 0.25f}, {1.0f, 0}};
  for (const Case& c : cases) EXPECT_NEAR(EnvelopeLevel(adsr, c.t, 1.0f), c.level, 1e-4f) << "t = " << c.t;
  // A layer shorter than attack + decay + release releases from wherever the attack had got to.
  // Here the release starts at 0.05 s, half-way up the attack.
  EXPECT_NEAR(EnvelopeLevel(adsr, 0.1f, 0.25f), 0.5f * (1 - 0.05f / 0.2f), 1e-4f);
  // A steeper curve falls faster at first.
  EXPECT_LT(EnvelopeLevel({0.0f, 1, 0, 0, 3}, 0.25f, 2), EnvelopeLevel({0.0f, 1, 0, 0, 1}, 0.25f, 2));
}

TEST(SoundSynthTest, ToneHasItsFrequencyAndSweeps) {
  for (float hz : {220.0f, 440.0f, 1000.0f}) {
    const auto s = Render({Tone(hz, 0.5f)});
    EXPECT_EQ(s.size(), size_t(0.5f * kRate));
    // A tone crosses zero twice per cycle, hence the halving here and below.
    EXPECT_NEAR(test::ZeroCrossingRate(s, kRate) / 2, hz, hz * 0.02f);
  }
  SoundLayer sweep = Tone(200, 1.0f);
  sweep.frequencyEnd = 800;
  const auto s = Render({sweep});
  // The first and last tenth of a second. A sweep even in hertz covers 200 to 260 and 740 to 800
  // Hz there, one even in pitch about 200 to 230 and 696 to 800, so the bounds accept either.
  const std::vector<float> head(s.begin(), s.begin() + kRate / 10), tail(s.end() - kRate / 10, s.end());
  EXPECT_LT(test::ZeroCrossingRate(head, kRate) / 2, 260);
  EXPECT_GT(test::ZeroCrossingRate(tail, kRate) / 2, 680);
}

TEST(SoundSynthTest, FiltersShapeNoise) {
  const float white = test::ZeroCrossingRate(Render({NoiseLayer(Filter::Type::None, 0)}), kRate);
  const float low = test::ZeroCrossingRate(Render({NoiseLayer(Filter::Type::LowPass, 500)}), kRate);
  const float high = test::ZeroCrossingRate(Render({NoiseLayer(Filter::Type::HighPass, 6000)}), kRate);
  const float band = test::ZeroCrossingRate(Render({NoiseLayer(Filter::Type::BandPass, 2000, 5)}), kRate);
  // Limits are relative to unfiltered noise of the same layer settings, so they do not depend on
  // an absolute crossing rate.
  EXPECT_LT(low, white / 4);
  EXPECT_GT(high, white * 0.8f);
  EXPECT_GT(high, band * 1.5f);
  // Band-passed noise rings near its centre (its skirts still let some brighter noise through).
  EXPECT_GT(band / 2, 1600);
  EXPECT_LT(band / 2, 3000);
}

TEST(SoundSynthTest, MixIsNormalisedDeterministicAndRepeatsLayers) {
  SoundLayer click = Tone(1000, 0.02f);
  // Four copies 0.1 s apart, each at half the level of the last, with both random variations at 0
  // so that the windows below can be placed exactly.
  click.repeat = {4, 0.1f, 0, 0.5f, 0};
  const auto s = Render({click}, 0.5f);
  EXPECT_NEAR(test::Peak(s), 0.5f, 1e-3f);
  EXPECT_EQ(s, Render({click}, 0.5f));
  // Four bursts, each half as loud as the one before.
  for (int i = 0; i < 4; ++i) {
    const size_t from = size_t(0.1f * float(i) * kRate);
    // The window is the 0.02 s of one burst. A sine's RMS is its peak over the root of 2, so with
    // the mix normalised to 0.5 the bursts measure about 0.354, 0.177, 0.088 and 0.044.
    EXPECT_NEAR(test::Rms(s, from, from + kRate / 50), 0.5f / std::sqrt(2.0f) * std::pow(0.5f, float(i)),
                0.02f)
        << "burst " << i;
    // From 0.025 to 0.067 s after the burst's start: past its end at 0.02 and before the next one
    // at 0.1.
    EXPECT_LT(test::Rms(s, from + kRate / 40, from + kRate / 15), 1e-4f) << "gap after burst " << i;
  }
}

TEST(SoundSynthTest, CrackleIsSparseClicks) {
  SoundLayer crackle;
  crackle.kind = SoundLayer::Kind::Crackle;
  crackle.density = 20;
  crackle.duration = 1;
  crackle.envelope = {0.001f, 0, 1, 0.001f, 1};
  const auto s = Render({crackle});
  // Most of a sparse crackle is near-silence between clicks.
  size_t quiet = 0;
  for (float v : s) quiet += std::abs(v) < 0.01f ? 1 : 0;
  // The quiet share rules out continuous noise, and the peak check below rules out silence, which
  // would pass this one easily.
  EXPECT_GT(float(quiet) / float(s.size()), 0.5f);
  EXPECT_GT(test::Peak(s), 0.2f);
}

}  // namespace
}  // namespace engine
