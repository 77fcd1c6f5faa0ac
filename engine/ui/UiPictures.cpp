/*
 * Describes the built-in pictures as functions from a point in picture pixels, y upwards, to a
 * colour. Small distance functions give the shapes, Union and Subtract combine them, and Field
 * turns the final distance into alpha. MakePictures builds the list once, on the first lookup, and
 * the list never changes afterwards, so the pointers and names handed out stay good until the
 * program's statics are destroyed.
 */
#include "engine/ui/UiPictures.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Signed distances in pixels: negative inside.
float Circle(Vec2 p, Vec2 c, float r) {
  return glm::length(p - c) - r;
}
float Ring(Vec2 p, Vec2 c, float r, float halfWidth) {
  return std::fabs(glm::length(p - c) - r) - halfWidth;
}
// half is the full outer half-size, rounding included. For centre 32, half 31 and radius 22, the
// point (63, 32) gives q = (22, -9), so 22 + 0 - 22 = 0, right on the edge.
float Box(Vec2 p, Vec2 c, Vec2 half, float radius) {
  const Vec2 q = glm::abs(p - c) - half + Vec2(radius);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
// Projects p onto the line and clamps to its ends, which makes the ends round. a and b must
// differ, or the division by dot(ba, ba) is by zero.
float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  const Vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - halfWidth;
}
// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips for
// each edge that a horizontal ray from p crosses, so an odd count means inside and the points may
// run either way round. The list must not be empty, and neighbouring points must differ.
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
float Union(float a, float b) {
  return std::min(a, b);
}
float Subtract(float a, float b) {
  return std::max(a, -b);
}
float Cover(float d) {
  return Clamp01(0.5f - d);
}
// The outline as a distance field: what the UI shader turns into an anti-aliased edge.
float Field(float d) {
  // With a spread of 8, 4 pixels inside gives 1, the edge 0.5 and 4 pixels outside 0; anything
  // beyond is clamped.
  return Clamp01(0.5f - d / kPictureFieldSpread);
}
Color White(float d) {
  return {1, 1, 1, Field(d)};
}

std::vector<Vec2> StarPoints(Vec2 c, float outer, float inner) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    const float a = (90.0f + 36.0f * static_cast<float>(i)) * kDeg2Rad;
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back(c + Vec2(std::cos(a), std::sin(a)) * r);
  }
  return pts;
}
const std::vector<Vec2>& Star() {
  static const std::vector<Vec2> s = StarPoints({64, 62}, 60, 24);
  return s;
}

float Speaker(Vec2 p) {
  return Union(Box(p, {30, 64}, {12, 15}, 2), Polygon(p, {{38, 49}, {66, 24}, {66, 104}, {38, 79}}));
}
// Two quavers joined by a beam.
float Note(Vec2 p) {
  float d = Union(Circle(p, {40, 34}, 15), Circle(p, {92, 42}, 15));
  d = Union(d, Union(Box(p, {52, 70}, {4.5f, 36}, 1), Box(p, {104, 78}, {4.5f, 36}, 1)));
  return Union(d, Polygon(p, {{48, 100}, {108, 110}, {108, 124}, {48, 114}}));
}
float Phone(Vec2 p) {
  return std::fabs(Box(p, {64, 64}, {22, 40}, 8)) - 3.5f;
}

float Arrow(Vec2 p) {
  // Pointing right: a shaft and a head.
  return Union(Box(p, {50, 64}, {32, 9}, 3), Polygon(p, {{72, 26}, {114, 64}, {72, 102}}));
}
std::vector<PictureDesc> MakePictures() {
  std::vector<PictureDesc> v;
  // The corners must fit in the 24-pixel border so that stretching leaves them alone: the box
  // starts at pixel 1 and its curve ends at 1 + 22 = 23.
  v.push_back({"panel", 64, 64, {24, 24, 24, 24}, [](Vec2 p) {
                 return White(Box(p, {32, 32}, {31, 31}, 22));
               }});
  v.push_back({"panel_outline", 64, 64, {24, 24, 24, 24}, [](Vec2 p) {
                 return White(std::fabs(Box(p, {32, 32}, {29, 29}, 20)) - 2.5f);
               }});
  v.push_back({"circle", 128, 128, {}, [](Vec2 p) { return White(Circle(p, {64, 64}, 62)); }});
  v.push_back({"ring", 128, 128, {}, [](Vec2 p) { return White(Ring(p, {64, 64}, 56, 6)); }});
  v.push_back({"star_full", 128, 128, {}, [](Vec2 p) { return White(Polygon(p, Star())); }});
  // Zero both at the star's edge and 8 pixels inside it, so the line lies within the outline of
  // star_full and the two can be swapped without a change in size.
  v.push_back(
      {"star_empty", 128, 128, {}, [](Vec2 p) { return White(std::fabs(Polygon(p, Star()) + 4) - 4); }});
  v.push_back({"padlock", 128, 128, {}, [](Vec2 p) {
                 const float body = Box(p, {64, 44}, {40, 32}, 8);
                 float shackle = Ring(p, {64, 80}, 24, 7);
                 // Cuts away the ring below y = 80, leaving an arch; the two boxes then carry its
                 // ends down to y = 68, past the body's top at 76, so no gap shows.
                 shackle = Subtract(shackle, Box(p, {64, 60}, {40, 20}, 0));
                 shackle = Union(shackle, Union(Box(p, {40, 76}, {7, 8}, 0), Box(p, {88, 76}, {7, 8}, 0)));
                 const float hole = Union(Circle(p, {64, 50}, 9), Box(p, {64, 36}, {4, 10}, 2));
                 return White(Union(Subtract(body, hole), shackle));
               }});
  v.push_back({"coin", 128, 128, {}, [](Vec2 p) {
                 const Color gold{1.0f, 0.80f, 0.18f, 1}, dark{0.80f, 0.52f, 0.08f, 1};
                 const float disc = Circle(p, {64, 64}, 61);
                 const float rim = Ring(p, {64, 64}, 48, 4);
                 const float mark = Box(p, {64, 64}, {9, 24}, 4);
                 // Rim and mark use Cover, a ramp one pixel wide, because they are painted into
                 // the colour; only the disc's outline goes into alpha.
                 Color c = Color::Lerp(gold, dark, std::max(Cover(rim), Cover(mark)));
                 c.a = Field(disc);
                 return c;
               }});
  v.push_back({"sound_on", 128, 128, {}, [](Vec2 p) {
                 const Vec2 c{66, 64};
                 const Vec2 d = p - c;
                 const bool ahead = d.x > 0 && std::fabs(d.y) < d.x * 1.1f;
                 // Outside the wedge to the right of c the waves are put 1000 pixels away, so the
                 // union leaves just the speaker there.
                 float waves = ahead ? Union(Ring(p, c, 22, 4.5f), Ring(p, c, 40, 4.5f)) : 1e3f;
                 return White(Union(Speaker(p), waves));
               }});
  v.push_back(
      {"sound_off", 128, 128, {}, [](Vec2 p) {
         const float x = Union(Segment(p, {80, 46}, {112, 82}, 5), Segment(p, {80, 82}, {112, 46}, 5));
         return White(Union(Speaker(p), x));
       }});
  v.push_back({"music_on", 128, 128, {}, [](Vec2 p) { return White(Note(p)); }});
  v.push_back({"music_off", 128, 128, {}, [](Vec2 p) {
                 const float slash = Segment(p, {20, 14}, {108, 114}, 5);
                 // The notes are cut back 11 pixels from the slash's centre line and the slash
                 // fills 5, leaving a 6-pixel gap on each side.
                 return White(Union(Subtract(Note(p), Segment(p, {20, 14}, {108, 114}, 11)), slash));
               }});
  v.push_back(
      {"haptics_on", 128, 128, {}, [](Vec2 p) {
         float marks = Union(Segment(p, {26, 46}, {26, 82}, 3.5f), Segment(p, {102, 46}, {102, 82}, 3.5f));
         marks = Union(marks,
                       Union(Segment(p, {12, 54}, {12, 74}, 3.5f), Segment(p, {116, 54}, {116, 74}, 3.5f)));
         return White(Union(Phone(p), marks));
       }});
  v.push_back({"haptics_off", 128, 128, {}, [](Vec2 p) {
                 const float slash = Segment(p, {20, 14}, {108, 114}, 5);
                 return White(Union(Subtract(Phone(p), Segment(p, {20, 14}, {108, 114}, 11)), slash));
               }});
  v.push_back(
      {"video", 128, 128, {}, [](Vec2 p) {
         return White(Union(Box(p, {50, 64}, {38, 28}, 10), Polygon(p, {{90, 64}, {122, 40}, {122, 88}})));
       }});
  const char* arrows[] = {"arrow_right", "arrow_up", "arrow_left", "arrow_down"};
  for (int i = 0; i < 4; ++i) {
    v.push_back({arrows[i], 128, 128, {}, [i](Vec2 p) {
                   // Turn the sample point back so one right-pointing arrow serves all four.
                   Vec2 q = p - Vec2(64);
                   // Each pass is a quarter turn: for arrow_up (i = 1) the sample (64, 114) has
                   // offset (0, 50), which becomes (50, 0), the right arrow's tip at (114, 64).
                   for (int k = 0; k < i; ++k) q = Vec2(q.y, -q.x);
                   return White(Arrow(q + Vec2(64)));
                 }});
  }
  // The title's logo: a jagged burst the game's name sits on, with a crack running through it.
  v.push_back({"logo_burst", 256, 128, {}, [](Vec2 p) {
                 static const std::vector<Vec2> burst = [] {
                   std::vector<Vec2> pts;
                   for (int i = 0; i < 26; ++i) {
                     const float a = static_cast<float>(i) * 2.0f * kPi / 26.0f;
                     const float r = i % 2 == 0 ? 1.0f : (i % 4 == 1 ? 0.8f : 0.86f);
                     pts.push_back(Vec2(128, 64) + Vec2(std::cos(a) * 124, std::sin(a) * 60) * r);
                   }
                   return pts;
                 }();
                 const float crack =
                     Union(Segment(p, {40, 120}, {70, 84}, 2.2f),
                           Union(Segment(p, {70, 84}, {58, 60}, 2.0f), Segment(p, {58, 60}, {84, 30}, 1.6f)));
                 return White(Subtract(Polygon(p, burst), crack));
               }});
  v.push_back({"chevron_right", 128, 128, {}, [](Vec2 p) {
                 return White(Union(Segment(p, {46, 22}, {88, 64}, 9), Segment(p, {88, 64}, {46, 106}, 9)));
               }});
  return v;
}

const std::vector<PictureDesc>& Pictures() {
  static const std::vector<PictureDesc> all = MakePictures();
  return all;
}

}  // namespace

const std::vector<std::string_view>& BuiltInPictureNames() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    for (const auto& p : Pictures()) n.push_back(p.name);
    return n;
  }();
  return names;
}

// Names must match exactly, case included; an unknown or empty one gives nullptr.
const PictureDesc* FindBuiltInPicture(std::string_view name) {
  for (const auto& p : Pictures()) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

}  // namespace engine
