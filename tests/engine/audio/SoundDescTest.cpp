/*
 * Feeds JSON text to ParseSoundDesc and checks both outcomes: a filled description, or no value
 * plus a log line. The first test sets fields at each nesting level, from the sound down to a
 * layer's envelope, filter and repeat, and reads a selection back. The second runs a table of
 * broken inputs and requires the log to name the sound and the offending field by its path, such
 * as layers[1].duration, so that an asset's author can find the mistake.
 */
#include "engine/audio/SoundDesc.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(SoundDescTest, ReadsEveryField) {
  const auto d = ParseSoundDesc(R"({
    "duration": 0.5, "gain": 0.8, "normalize": 0.9, "distortion": 2, "seed": 7,
    "layers": [{"kind": "tone", "wave": "square", "frequency": 300, "frequencyEnd": 150, "start": 0.1,
                "duration": 0.2, "gain": 0.5, "distortion": 1,
                "envelope": {"attack": 0.01, "decay": 0.02, "sustain": 0.3, "release": 0.04, "curve": 2},
                "filter": {"type": "bandpass", "cutoff": 800, "cutoffEnd": 1600, "q": 3},
                "repeat": {"count": 4, "interval": 0.05, "jitter": 0.2, "decay": 0.5, "spread": 0.1}},
               {"kind": "crackle", "color": "pink", "density": 50, "clickLength": 0.01}]})",
                                "Test");
  // Asserted and not merely expected, since the lines below dereference the result; the layer
  // count is asserted for the same reason before indexing.
  ASSERT_TRUE(d.has_value());
  EXPECT_EQ(d->name, "Test");
  EXPECT_FLOAT_EQ(d->duration, 0.5f);
  EXPECT_FLOAT_EQ(d->normalize, 0.9f);
  EXPECT_EQ(d->seed, 7u);
  ASSERT_EQ(d->layers.size(), 2u);
  const SoundLayer& t = d->layers[0];
  EXPECT_EQ(t.kind, SoundLayer::Kind::Tone);
  EXPECT_EQ(t.wave, SoundLayer::Wave::Square);
  EXPECT_FLOAT_EQ(t.frequencyEnd, 150);
  EXPECT_FLOAT_EQ(t.envelope.sustain, 0.3f);
  EXPECT_EQ(t.filter.type, Filter::Type::BandPass);
  EXPECT_FLOAT_EQ(t.filter.q, 3);
  EXPECT_EQ(t.repeat.count, 4);
  EXPECT_FLOAT_EQ(t.repeat.spread, 0.1f);
  EXPECT_EQ(d->layers[1].color, SoundLayer::Color::Pink);
  EXPECT_FLOAT_EQ(d->layers[1].clickLength, 0.01f);
  // The last copy of the first layer starts at most 0.1 + 3 * 0.05 * 1.2 and lasts 0.2.
  EXPECT_NEAR(d->LayersEnd(), 0.1f + 3 * 0.05f * 1.2f + 0.2f, 1e-5f);
}

TEST(SoundDescTest, BadAssetsFailWithTheirNameAndTheField) {
  struct Case {
    const char* json;
    const char* message;
  };
  // Each input has one fault and is paired with a part of its message. Entries ending in "= " stop
  // before the printed value, so its number format is free to change. The input with 1e400 is
  // well-formed JSON, but the number exceeds a double's range of about 1.8e308, so it must be
  // reported as an overflow and not as a missing object.
  const Case cases[] = {
      {"[1, 2]", "not a JSON object"},
      {"{oops", "not a JSON object"},
      {R"({"gain": 1e400, "layers": [{"kind": "noise"}]})", "number overflow parsing '1e400'"},
      {R"({"layers": []})", "layers is missing or empty"},
      {R"({"gain": 1})", "layers is missing or empty"},
      {R"({"layers": [{"duration": 1}]})", "layers[0].kind is missing"},
      {R"({"layers": [{"kind": "drum"}]})", "layers[0].kind has an unknown value"},
      {R"({"layers": [{"kind": "tone", "wave": "pulse"}]})", "layers[0].wave has an unknown value"},
      {R"({"layers": [{"kind": "tone", "frequency": -5}]})", "layers[0].frequency = "},
      {R"({"layers": [{"kind": "noise"}, {"kind": "noise", "duration": "long"}]})",
       "layers[1].duration is not a number"},
      {R"({"layers": [{"kind": "noise", "filter": {"cutoff": 100}}]})", "layers[0].filter.type is missing"},
      {R"({"layers": [{"kind": "noise", "envelope": {"sustain": 2}}]})", "layers[0].envelope.sustain = "},
      {R"({"normalize": 3, "layers": [{"kind": "noise"}]})", "normalize = "},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case, so a line logged by an earlier input cannot satisfy this one.
    LogCapture log;
    EXPECT_FALSE(ParseSoundDesc(c.json, "Broken").has_value()) << c.json;
    // Name and field are looked for separately, which leaves the wording between them open. On a
    // mismatch the first captured line is printed, or nothing if none was logged.
    EXPECT_TRUE(log.Contains("Sound 'Broken': ")) << c.json;
    EXPECT_TRUE(log.Contains(c.message))
        << c.json << " logged " << (log.lines().empty() ? "" : log.lines()[0].text);
  }
}

}  // namespace
}  // namespace engine
