/*
 * Checks that a texture described in JSON comes out with the same pixels whichever way it is made:
 * whole by GenerateTexture, row by row by TextureJob, or on first use through a Texture that holds
 * a job. The parameterised tests run for six texture types given by name; the plain tests pin down
 * colours, seams, colour parsing and bad values. A LogCapture placed before the calls lets a test
 * demand silence for good parameters and a given message for bad ones.
 */
#include "engine/render/TextureGenerator.h"

#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

using json = nlohmann::json;

class TextureTypes : public ::testing::TestWithParam<const char*> {};

TEST_P(TextureTypes, DeterministicSizedVariedAndSeedSensitive) {
  json params = {{"type", GetParam()}, {"size", 64}, {"seed", 7}};
  // Wallpaper alone is given a pattern here; the slice test below leaves it out, so wallpaper
  // without one is covered there.
  if (std::string(GetParam()) == "wallpaper") params["pattern"] = "damask";
  LogCapture log;
  const Image a = GenerateTexture(params, "t");
  const Image b = GenerateTexture(params, "t");
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(a.width, 64);
  ASSERT_EQ(a.height, 64);
  EXPECT_EQ(a.pixels, b.pixels);
  // Not flat: a room texture has visible structure.
  int minL = 255 * 3, maxL = 0;
  // Pixels are four bytes each, hence the step of 4. The sum of three channels runs from 0 to 765,
  // so the minimum starts at the top and the maximum at 0.
  for (size_t i = 0; i < a.pixels.size(); i += 4) {
    const int l = a.pixels[i] + a.pixels[i + 1] + a.pixels[i + 2];
    minL = std::min(minL, l);
    maxL = std::max(maxL, l);
    ASSERT_EQ(a.pixels[i + 3], 255);
  }
  EXPECT_GT(maxL - minL, 24);
  params["seed"] = 8;
  EXPECT_NE(GenerateTexture(params, "t").pixels, a.pixels);
}

// A window makes pictures a slice a frame: however the work is split, the pixels are the same, and
// a texture made from a description holds no pixels until they are asked for.
TEST_P(TextureTypes, MadeInSlicesOrOnFirstUseGivesTheSamePixels) {
  const json params = {{"type", GetParam()}, {"size", 32}, {"seed", 3}};
  const Image whole = GenerateTexture(params, "t");
  TextureJob job(params, "t");
  // Starts at 1 because the last Advance, which returns true, does not run the loop body: 31
  // unfinished calls and the final one make 32, the number of rows.
  int steps = 1;
  while (!job.Advance(0)) ++steps;
  EXPECT_EQ(steps, 32);  // a budget of nothing still makes one row a step
  EXPECT_EQ(job.Take().pixels, whole.pixels);

  Texture texture("t", std::make_unique<TextureJob>(params, "t"));
  EXPECT_TRUE(texture.pending());
  EXPECT_TRUE(texture.image.Empty());
  // One row of 32 is made, so the texture stays pending; pixels() then has to finish the rest at
  // once, after which MakePixels has nothing left to do and returns true.
  EXPECT_FALSE(texture.MakePixels(0));
  EXPECT_TRUE(texture.pending());
  EXPECT_EQ(texture.pixels().pixels, whole.pixels);
  EXPECT_FALSE(texture.pending());
  EXPECT_TRUE(texture.MakePixels(0));
}

INSTANTIATE_TEST_SUITE_P(All, TextureTypes,
                         ::testing::Values("planks", "tiles", "carpet", "wallpaper", "plaster", "brick"));

TEST(TextureGenerator, ColoursAndTilingSeams) {
  // Two tiles across 64 pixels are 32 wide each, which puts their centres at 16 and 48. No colour
  // variation keeps them close to pure red and pure blue.
  const Image tiles = GenerateTexture({{"type", "tiles"},
                                       {"size", 64},
                                       {"tilesAcross", 2},
                                       {"color", "#ff0000"},
                                       {"color2", "#0000ff"},
                                       {"colorVariation", 0}},
                                      "checker");
  // Tile centres take the two colours in a checker (within the glaze shading).
  const Color c00 = tiles.Get(16, 16), c10 = tiles.Get(48, 16);
  EXPECT_GT(c00.r, 0.85f);
  EXPECT_LT(c00.b, 0.1f);
  EXPECT_GT(c10.b, 0.85f);
  // Grout sits on the tile border, and the border repeats on the opposite edge (seamless).
  EXPECT_LT(tiles.Get(0, 16).r, 0.7f);
  // Columns 0 and 63 touch when the picture repeats. Green is compared because neither tile colour
  // has any.
  EXPECT_NEAR(tiles.Get(0, 16).g, tiles.Get(63, 16).g, 0.08f);
}

TEST(TextureGenerator, BadParametersLogAndFallBack) {
  struct Case {
    json params;
    const char* message;
  } cases[] = {
      {{{"type", "marble"}}, "unknown type 'marble'"},
      {{{"type", "solid"}, {"size", 100}}, "not a power of two"},
      {{{"type", "solid"}, {"color", "red"}}, "bad colour"},
      {{{"type", "planks"}, {"planksAcross", "four"}}, "'planksAcross' must be a number"},
      {{{"type", "planks"}, {"size", 16}, {"colorVariation", 1e104}},
       "'colorVariation' must be a number within a float's range"},
      {json::array(), "must be a JSON object"},
      {{{"type", "wallpaper"}, {"pattern", 3}}, "texture 'bad': [json.exception"},
  };
  // Bad input must still give a usable picture as well as a message. 1e104 is a valid double but
  // beyond a float's maximum of about 3.4e38, and the JSON library's exception for the numeric
  // pattern has to end up as a log line naming the texture.
  for (const Case& c : cases) {
    LogCapture log;
    const Image img = GenerateTexture(c.params, "bad");
    EXPECT_FALSE(img.Empty());
    EXPECT_TRUE(log.Contains(c.message)) << c.params.dump();
  }
}

TEST(TextureGenerator, AChannelThatIsNotANumberStoresAsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The other channels are clamped and rounded: 2 becomes 255, -1 becomes 0, and 0.5 * 255 = 127.5
  // goes up to 128.
  EXPECT_EQ(Rgba8::From({nan, 2.0f, -1.0f, 0.5f}), (Rgba8{0, 255, 0, 128}));
  Image img(1, 1);
  img.Set(0, 0, {nan, nan, nan, nan});
  EXPECT_EQ(img.Get(0, 0), (Color{0, 0, 0, 0}));
}

TEST(TextureGenerator, ParseColorForms) {
  EXPECT_EQ(ParseColor("#ff8000", {}), Color::Hex(0xff8000));
  // The last two of eight digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(ParseColor("#00000080", {}).a, 0.502f, 1e-3f);
  EXPECT_EQ(ParseColor(json::array({0.5, 0.25, 1}), {}), (Color{0.5f, 0.25f, 1, 1}));
  LogCapture log;
  // Two numbers do not make a colour, so the fallback passed as second argument comes back.
  EXPECT_EQ(ParseColor(json::array({1, 2}), Color::Red()), Color::Red());
}

}  // namespace
}  // namespace engine
