/*
 * Turns the JSON parameters of a texture into a square image by evaluating a colour function at
 * the centre of each pixel. ReadRecipe picks a size and a shader. The pattern functions read their
 * settings once through Params and return a lambda that holds plain copies of them. TextureJob
 * keeps that lambda and calls it row by row, so making the pixels can stop and resume without
 * changing them. Randomness comes from Hash, a pure function of lattice position and seed, and
 * indices are wrapped so that opposite edges of the picture meet.
 */
#include "engine/render/TextureGenerator.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Integer mixing with no stored state, so pixels can be made in any order. The products wrap
// modulo 2^32, which is well defined for unsigned types. Changing a constant changes every picture
// that uses noise or random tints.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}
float Hash01(uint32_t x, uint32_t y, uint32_t seed) {
  // Keeps 24 bits because a float holds every such integer exactly; both 0 and 1 can come out.
  return (Hash(x, y, seed) & 0xffffff) / 16777215.0f;
}

// The remainder of a negative int is negative in C++, hence the second step: Wrap(-1, 4) goes -1,
// 3, 3, and Wrap(4, 4) gives 0. The period must be positive.
int Wrap(int v, int period) {
  return ((v % period) + period) % period;
}

// Value noise on a lattice of `period` cells per unit square, so it tiles across [0, 1).
float Noise(float u, float v, int periodU, int periodV, uint32_t seed) {
  const float x = u * periodU, y = v * periodV;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  // Smoothstep weights have zero slope at the lattice lines, so neighbouring cells join without a
  // visible crease.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  auto at = [&](int i, int j) {
    // Wrapping the corners is what makes the noise tile: with a period of 4 and u = 0.9, x is 3.6,
    // and the right-hand corner 4 becomes 0, the same value the left edge starts from.
    return Hash01(static_cast<uint32_t>(Wrap(i, periodU)), static_cast<uint32_t>(Wrap(j, periodV)), seed);
  };
  const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Fractal sum of octaves, each twice the frequency of the last; 0..1.
float Fbm(float u, float v, int periodU, int periodV, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    // Doubling a whole period leaves it whole, so each octave still tiles. The seed changes per
    // octave to keep their lattices from lining up.
    sum += Noise(u, v, periodU << o, periodV << o, seed + 101u * o) * amp;
    norm += amp;
    amp *= 0.5f;
  }
  // Dividing by the summed weights restores the 0..1 range: three octaves weigh 0.5 + 0.25 + 0.125
  // = 0.875. At least one octave is needed, or this divides zero by zero.
  return sum / norm;
}

Color Mix(const Color& a, const Color& b, float t) {
  return Color::Lerp(a, b, t);
}
// Scales brightness and leaves alpha alone. Nothing is clamped here, so a factor above 1 can push
// a channel past 1.
Color Shade(const Color& c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}
float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Holds references only, so it must not outlive the JSON and the name it was made from. Shaders
// run later and must capture the values read here, not this object.
struct Params {
  const json& j;
  const std::string& asset;
  float Num(const char* key, float fallback) const {
    // A missing field is normal and stays silent. The test must also come first, because
    // operator[] on a const json object requires the key to exist.
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number() || !std::isfinite(j[key].get<float>())) {
      Log::Warning("texture '" + asset + "': field '" + key +
                   "' must be a number within a float's range; using the default");
      return fallback;
    }
    return j[key].get<float>();
  }
  // Clamps before rounding, so the value given to lround is already within lo..hi. Out-of-range
  // input is pulled to the nearest limit without a message, and 2.6 becomes 3.
  int Int(const char* key, int fallback, int lo, int hi) const {
    const float v =
        std::clamp(Num(key, static_cast<float>(fallback)), static_cast<float>(lo), static_cast<float>(hi));
    return static_cast<int>(std::lround(v));
  }
  Color Col(const char* key, const Color& fallback) const {
    return j.contains(key) ? ParseColor(j[key], fallback) : fallback;
  }
};

using Shader = TextureJob::Shader;

// What a picture is made of: its size and the colour at each point; the pixels come later.
struct Recipe {
  // Side in pixels, used for both width and height.
  int size;
  Shader shade;
};
Recipe Fill(int size, Shader shade) {
  return {size, std::move(shade)};
}

// Boards running along u: rows across v, each row cut into staggered lengths, each board with its own
// tint and a wavy grain; thin dark gaps between boards and a soft bevel at their edges.
Shader Planks(const Params& p, uint32_t seed) {
  const int rows = p.Int("planksAcross", 4, 1, 32);
  const int lengths = p.Int("plankLengths", 2, 1, 8);
  const Color base = p.Col("color", Color::Hex(0xb7834f));
  const Color gap = p.Col("gapColor", Shade(base, 0.45f));
  const float variation = p.Num("colorVariation", 0.12f);
  const float grain = p.Num("grain", 0.5f);
  const float gapWidth = p.Num("gap", 0.012f);
  return [=](float u, float v) {
    const int row = static_cast<int>(v * rows);
    const float rowV = v * rows - row;
    // Each row gets its own shift of up to one board length, so the end joints of neighbouring
    // rows seldom line up.
    const float stagger = Hash01(row, 7, seed);
    const float along = u * lengths + stagger;
    const int seg = static_cast<int>(std::floor(along));
    const float segU = along - seg;
    // The board cut by the right edge must match its other part on the left. With 2 lengths and a
    // stagger of 0.4, u = 0.9 gives segment 2, which wraps to 0, the segment found at u = 0.1.
    const uint32_t id = Hash(static_cast<uint32_t>(row), static_cast<uint32_t>(Wrap(seg, lengths)), seed);
    // The low 16 bits set brightness and the next 8 set warmth, so the two vary separately. A
    // variation of 0.12 gives tints from 0.88 to 1.12.
    const float tint = 1 + variation * ((id & 0xffff) / 65535.0f * 2 - 1);
    const float warm = ((id >> 16) & 0xff) / 255.0f - 0.5f;
    Color c = Shade(base, tint);
    c.r += warm * variation * 0.3f;
    // Grain: stretched noise bends sine rings along the board.
    const float bend = Fbm(u, v, 2 * lengths, rows * 4, 3, seed + id % 997) * 6;
    const float rings = 0.5f + 0.5f * std::sin((rowV * 9 + bend + (id % 13)) * 2 * kPi * 0.5f);
    const float fibre = Noise(u, v, 8 * lengths, rows * 64, seed + 5);
    c = Shade(c, 1 - grain * (0.18f * Smooth(0.6f, 1.0f, rings) + 0.08f * fibre));
    // Converts both distances from board units to fractions of the picture, so gaps are equally
    // wide along and across the boards.
    const float edgeV = std::min(rowV, 1 - rowV) / rows, edgeU = std::min(segU, 1 - segU) / lengths;
    const float edge = std::min(edgeV, edgeU);
    c = Shade(c, 0.82f + 0.18f * Smooth(0, gapWidth * 2.5f, edge));
    // Each board draws half of the gap it shares with its neighbour.
    return edge < gapWidth * 0.5f ? gap : c;
  };
}

// Square tiles with grout; optionally a checker of two colours, each tile slightly varied.
Shader Tiles(const Params& p, uint32_t seed) {
  const int across = p.Int("tilesAcross", 4, 1, 32);
  const Color a = p.Col("color", Color::Hex(0xe9e4da));
  // Falls back to the first colour, so the checker shows only when a second one is given.
  const Color b = p.Col("color2", a);
  const Color grout = p.Col("groutColor", Color::Hex(0x9c958a));
  const float groutWidth = p.Num("grout", 0.05f);
  const float variation = p.Num("colorVariation", 0.05f);
  return [=](float u, float v) {
    const int tx = static_cast<int>(u * across), ty = static_cast<int>(v * across);
    const float fx = u * across - tx, fy = v * across - ty;
    const float edge = std::min({fx, 1 - fx, fy, 1 - fy});
    // Grout is measured in tile widths, half on each side of a joint: 0.05 takes 0.025 from each
    // tile edge.
    if (edge < groutWidth * 0.5f) return Shade(grout, 0.95f + 0.1f * Noise(u, v, 64, 64, seed));
    Color c = ((tx + ty) % 2 == 0) ? a : b;
    c = Shade(c, 1 + variation * (Hash01(tx, ty, seed) * 2 - 1));
    const float glaze = Fbm(u, v, across * 2, across * 2, 3, seed + 9);
    c = Shade(c, 0.97f + 0.06f * glaze);
    return Shade(c, 0.9f + 0.1f * Smooth(groutWidth * 0.5f, groutWidth * 1.6f, edge));
  };
}

// Soft pile: fine fibre noise over a low-frequency mottling, speckled with a second colour.
Shader Carpet(const Params& p, uint32_t seed) {
  const Color a = p.Col("color", Color::Hex(0x8c3b3b));
  const Color b = p.Col("color2", Shade(a, 0.75f));
  const float speckle = p.Num("speckle", 0.35f);
  const int border = p.Int("borderBands", 0, 0, 4);
  const Color borderColor = p.Col("borderColor", Shade(a, 0.6f));
  return [=](float u, float v) {
    const float fibre = Noise(u, v, 128, 128, seed);
    const float fine = Noise(u, v, 256, 256, seed + 3);
    const float mottle = Fbm(u, v, 4, 4, 3, seed + 7);
    // A larger speckle lowers the threshold: at 0.35, fibres above 0.65 start to take the second
    // colour.
    Color c = Mix(a, b, Smooth(1 - speckle, 1.0f, fibre));
    c = Shade(c, 0.85f + 0.2f * mottle + 0.1f * (fine - 0.5f));
    if (border > 0) {
      const float d = std::min({u, 1 - u, v, 1 - v});
      for (int i = 0; i < border; ++i) {
        // Bands are centred 0.03, 0.08, 0.13 and 0.18 from the nearest edge and are 0.024 wide, so
        // they never touch.
        const float at = 0.03f + 0.05f * i;
        if (std::fabs(d - at) < 0.012f) c = Shade(borderColor, 0.9f + 0.2f * fibre);
      }
    }
    return c;
  };
}

// Repeating motifs on a base colour: stripes, dots, diamonds, checks or a four-petal damask flower.
Shader Wallpaper(const Params& p, uint32_t seed) {
  // Throws a json exception if the field is present but not a string; TextureJob's constructor
  // catches it.
  const std::string pattern = p.j.value("pattern", std::string("stripes"));
  const int repeat = p.Int("repeat", 4, 1, 32);
  const Color base = p.Col("color", Color::Hex(0xe8dcc0));
  const Color ink = p.Col("patternColor", Color::Hex(0xc9a97a));
  const float size = std::clamp(p.Num("motifSize", 0.3f), 0.02f, 1.0f);
  int kind = 0;
  if (pattern == "dots")
    kind = 1;
  else if (pattern == "diamonds")
    kind = 2;
  else if (pattern == "checks")
    kind = 3;
  else if (pattern == "damask")
    kind = 4;
  else if (pattern != "stripes")
    Log::Warning("texture '" + p.asset + "': unknown wallpaper pattern '" + pattern + "'; using stripes");
  // The pattern name was turned into a number above so that no strings are compared per pixel.
  return [=](float u, float v) {
    const float fx = u * repeat - std::floor(u * repeat), fy = v * repeat - std::floor(v * repeat);
    const float cx = fx - 0.5f, cy = fy - 0.5f;
    float mask = 0;
    switch (kind) {
      case 0:
        mask = Smooth(size * 0.5f + 0.01f, size * 0.5f - 0.01f, std::fabs(cx));
        break;
      case 1: {
        // Offset rows of dots: a half-drop repeat reads less grid-like.
        const int row = static_cast<int>(std::floor(v * repeat * 2));
        // There are repeat * 2 rows, an even number, so the alternating half-cell shift still
        // matches where the bottom meets the top.
        const float ox = u * repeat + (row % 2) * 0.5f;
        const float dx = ox - std::floor(ox) - 0.5f, dy = v * repeat * 2 - std::floor(v * repeat * 2) - 0.5f;
        // Rows are half as tall as a cell is wide, so dy² is scaled by 0.25 to keep the dots
        // round. The doubled distance makes the radius a quarter of size, in cells.
        mask = Smooth(size * 0.5f + 0.02f, size * 0.5f - 0.02f, std::sqrt(dx * dx + dy * dy * 0.25f) * 2);
        break;
      }
      case 2: {
        const float d = std::fabs(cx) + std::fabs(cy);
        mask = Smooth(0.5f - size * 0.1f, 0.5f - size * 0.1f - 0.03f, d) * 0.6f +
               Smooth(size * 0.25f + 0.02f, size * 0.25f, d);
        break;
      }
      case 3: {
        const float band = size * 0.5f;
        // Averages a vertical and a horizontal band: full ink where they cross, half where only
        // one passes.
        mask = 0.5f * (Smooth(band + 0.01f, band - 0.01f, std::fabs(cx)) +
                       Smooth(band + 0.01f, band - 0.01f, std::fabs(cy)));
        break;
      }
      default: {
        const float r = std::sqrt(cx * cx + cy * cy);
        const float a = std::atan2(cy, cx);
        // |cos 2a| peaks on the two axes, which gives four petals. With size 0.3 the outline runs
        // from 0.3 at the tips to 0.165 on the diagonals.
        const float petal = size * (0.55f + 0.45f * std::fabs(std::cos(2 * a)));
        mask = Smooth(petal + 0.015f, petal - 0.015f, r);
        // Adds a small dot centred on the cell corners; the quarters drawn by four adjoining cells
        // form one disc.
        mask = std::max(mask, Smooth(size * 0.18f + 0.01f, size * 0.18f,
                                     std::sqrt((std::fabs(cx) - 0.5f) * (std::fabs(cx) - 0.5f) +
                                               (std::fabs(cy) - 0.5f) * (std::fabs(cy) - 0.5f))));
        break;
      }
    }
    const float paper = 0.96f + 0.06f * Fbm(u, v, 16, 16, 2, seed);
    return Shade(Mix(base, ink, mask), paper);
  };
}

// Smooth painted plaster: broad soft mottling and a fine sand grain.
Shader Plaster(const Params& p, uint32_t seed) {
  const Color base = p.Col("color", Color::Hex(0xeadfcf));
  const float mottling = p.Num("mottling", 0.08f);
  const float grainAmount = p.Num("grain", 0.04f);
  return [=](float u, float v) {
    const float m = Fbm(u, v, 3, 3, 4, seed);
    const float g = Noise(u, v, 128, 128, seed + 11);
    // Both noises are centred on zero, so the average colour stays near the base. The defaults
    // keep the factor within 0.9 to 1.1.
    return Shade(base, 1 + mottling * (m - 0.5f) * 2 + grainAmount * (g - 0.5f));
  };
}

// Running-bond bricks with recessed mortar, each brick tinted and speckled.
Shader Brick(const Params& p, uint32_t seed) {
  const int across = p.Int("bricksAcross", 4, 1, 32);
  const int rows = p.Int("rows", 8, 1, 64);
  const Color base = p.Col("color", Color::Hex(0xa4563b));
  const Color mortar = p.Col("mortarColor", Color::Hex(0xcfc4b2));
  const float mortarWidth = p.Num("mortar", 0.06f);
  const float variation = p.Num("colorVariation", 0.12f);
  return [=](float u, float v) {
    const int row = static_cast<int>(v * rows);
    const float fy = v * rows - row;
    const float along = u * across + ((row % 2) ? 0.5f : 0.0f);
    const int col = static_cast<int>(std::floor(along));
    const float fx = along - col;
    // Rescales the horizontal distance from brick widths to row heights, so mortar is equally
    // thick both ways. With 4 across and 8 rows the factor is 2.
    const float ex = std::min(fx, 1 - fx) / across * rows, ey = std::min(fy, 1 - fy);
    const float edge = std::min(ex, ey);
    if (edge < mortarWidth) return Shade(mortar, 0.9f + 0.15f * Noise(u, v, 64, 64, seed + 2));
    // In shifted rows the half brick at the right edge has column `across`, which wraps to 0 and
    // so shares its tint with the half at the left edge.
    const uint32_t id = Hash(static_cast<uint32_t>(Wrap(col, across)), static_cast<uint32_t>(row), seed);
    Color c = Shade(base, 1 + variation * ((id & 0xffff) / 65535.0f * 2 - 1));
    c = Shade(c, 0.9f + 0.2f * Fbm(u, v, across * 4, rows * 2, 3, seed + id % 31));
    return Shade(c, 0.85f + 0.15f * Smooth(mortarWidth, mortarWidth * 2.5f, edge));
  };
}

}  // namespace

// Declared ahead of its definition because TextureJob's constructor calls it. Throws
// json::exception when "type" or "pattern" is not a string.
Recipe ReadRecipe(const nlohmann::json& params, const std::string& assetName);

Color ParseColorText(std::string_view s, const Color& fallback) {
  if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
      s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string_view::npos) {
    // The digits were checked above, so the from_chars results need no test. "#ff800080" splits
    // into rgb ff8000 and alpha 80, which is 128 / 255, about 0.5.
    uint32_t rgb = 0, a = 255;
    std::from_chars(s.data() + 1, s.data() + 7, rgb, 16);
    if (s.size() == 9) std::from_chars(s.data() + 7, s.data() + 9, a, 16);
    return Color::Hex(rgb, s.size() == 9 ? static_cast<float>(a) / 255.0f : 1.0f);
  }
  Log::Warning("bad colour " + json(std::string(s)).dump() +
               " (expected \"#rrggbb\" or [r, g, b]); using the default");
  return fallback;
}

Color ParseColor(const nlohmann::json& value, const Color& fallback) {
  if (value.is_string()) {
    return ParseColorText(value.get_ref<const std::string&>(), fallback);
  } else if (value.is_array() && (value.size() == 3 || value.size() == 4) &&
             std::all_of(value.begin(), value.end(), [](const json& e) { return e.is_number(); })) {
    // Components are taken as they stand, neither scaled nor clamped: [255, 0, 0] gives a red of
    // 255, not 1.
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
            value.size() == 4 ? value[3].get<float>() : 1.0f};
  }
  Log::Warning("bad colour " + value.dump() + " (expected \"#rrggbb\" or [r, g, b]); using the default");
  return fallback;
}

Image GenerateTexture(const nlohmann::json& params, const std::string& assetName) {
  TextureJob job(params, assetName);
  // An infinite budget is never used up, so this returns only after the last row.
  job.Advance(std::numeric_limits<double>::infinity());
  return job.Take();
}

TextureJob::TextureJob(const nlohmann::json& params, const std::string& assetName) {
  Recipe r;
  try {
    r = ReadRecipe(params, assetName);
  } catch (const json::exception& e) {
    Log::Error("texture '" + assetName + "': " + e.what());
    // Gives the job a small plain magenta picture, so it always has a shader and an image after a
    // JSON error.
    r = {16, [](float, float) { return Color{1, 0, 1, 1}; }};
  }
  shade_ = std::move(r.shade);
  image_ = Image(r.size, r.size);
}

bool TextureJob::Advance(double budgetSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const int size = image_.width;
  while (row_ < size) {
    // The row counter is a member, so the next call resumes after the last finished row.
    const int y = row_++;
    for (int x = 0; x < size; ++x) {
      // Sampling at pixel centres keeps u and v strictly between 0 and 1, so casts such as v *
      // rows stay below the row count. At size 256 they run from about 0.002 to 0.998.
      Color c = shade_((x + 0.5f) / size, (y + 0.5f) / size);
      // Pictures are always opaque, whatever alpha the parameter colours carry.
      c.a = 1;
      image_.Set(x, y, c);
    }
    // Rows of 1024 pixels at most: the clock is read often enough to keep to the budget.
    if (std::chrono::duration<double>(Clock::now() - start).count() >= budgetSeconds) break;
  }
  return row_ >= size;
}

Image TextureJob::Take() {
  Advance(std::numeric_limits<double>::infinity());
  // Frees the shader and its captured settings; it cannot be called after this, so the job is
  // spent.
  shade_ = nullptr;
  // The move is needed because image_ is a member, which a plain return would copy.
  return std::move(image_);
}

Recipe ReadRecipe(const nlohmann::json& params, const std::string& assetName) {
  static const json kEmpty = json::object();
  // With anything but an object, all fields take their defaults, which yields a 256-pixel solid
  // white picture.
  const json& j = params.is_object() ? params : kEmpty;
  if (!params.is_object()) Log::Error("texture '" + assetName + "': parameters must be a JSON object");
  const Params p{j, assetName};
  int size = p.Int("size", 256, 16, 1024);
  // A power of two shares no bits with the number below it: 256 & 255 is 0, while 300 & 299 is
  // 296, so 300 is replaced. Size is at least 16 here, so zero needs no case.
  if ((size & (size - 1)) != 0) {
    Log::Warning("texture '" + assetName + "': size " + std::to_string(size) +
                 " is not a power of two; using 256");
    size = 256;
  }
  const uint32_t seed = static_cast<uint32_t>(p.Int("seed", 1, 0, 1 << 30));
  const std::string type = j.value("type", std::string("solid"));
  if (type == "planks") return Fill(size, Planks(p, seed));
  if (type == "tiles") return Fill(size, Tiles(p, seed));
  if (type == "carpet") return Fill(size, Carpet(p, seed));
  if (type == "wallpaper") return Fill(size, Wallpaper(p, seed));
  if (type == "plaster") return Fill(size, Plaster(p, seed));
  if (type == "brick") return Fill(size, Brick(p, seed));
  if (type == "solid") {
    const Color c = p.Col("color", Color::White());
    return Fill(size, [c](float, float) { return c; });
  }
  Log::Error("texture '" + assetName + "': unknown type '" + type + "'");
  // An unknown type keeps the requested size and gets an 8 by 8 checker, magenta where the cell
  // indices add up to an odd number.
  return Fill(size, [](float u, float v) {
    return ((static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2) ? Color{1, 0, 1, 1} : Color::Black();
  });
}

}  // namespace engine
