/*
 * Computes easing curves as closed formulas on a clamped time fraction and translates between
 * eases and their data file names. The name table is indexed by the enum's numeric value, so the
 * two must keep the same order.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float kPiF = 3.14159265358979323846f;

// Four parabolas of equal steepness, shifted so that neighbours meet at 1. At t = 2/2.75 the
// second piece gives 7.5625 * (0.5/2.75)^2 + 0.75 = 0.25 + 0.75 = 1, and the last piece ends at
// 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Entry i names the enumerator with value i. A new ease needs its name at the same position here,
// or data files would load a different curve.
constexpr std::array<std::string_view, 22> kNames{
    "Linear",       "InQuad",   "OutQuad",   "InOutQuad",   "InCubic",   "OutCubic",
    "InOutCubic",   "InSine",   "OutSine",   "InOutSine",   "InBack",    "OutBack",
    "InOutBack",    "InBounce", "OutBounce", "InOutBounce", "InElastic", "OutElastic",
    "InOutElastic", "InExpo",   "OutExpo",   "InOutExpo"};

}  // namespace

float Evaluate(Ease ease, float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  constexpr float s = kBackOvershoot;
  constexpr float elastic = 2 * kPiF / 3;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InSine:
      return 1 - std::cos(t * kPiF / 2);
    case Ease::OutSine:
      return std::sin(t * kPiF / 2);
    case Ease::InOutSine:
      return -(std::cos(kPiF * t) - 1) / 2;
    case Ease::InBack:
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      // The overshoot is enlarged because each half of the curve covers only half the distance.
      constexpr float s2 = s * 1.525f;
      if (t < 0.5f) return (2 * t) * (2 * t) * ((s2 + 1) * 2 * t - s2) / 2;
      const float u = 2 * t - 2;
      return (u * u * ((s2 + 1) * u + s2) + 2) / 2;
    }
    case Ease::InBounce:
      // The In form is the Out form turned around in both time and value.
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InElastic:
      // The ends are returned exactly: at t = 0 the formula would give about -0.0005 instead of 0.
      if (t == 0 || t == 1) return t;
      return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * elastic);
    case Ease::OutElastic:
      if (t == 0 || t == 1) return t;
      return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * elastic) + 1;
    case Ease::InOutElastic: {
      if (t == 0 || t == 1) return t;
      constexpr float k = 2 * kPiF / 4.5f;
      return t < 0.5f ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * k)) / 2
                      : std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * k) / 2 + 1;
    }
    case Ease::InExpo:
      // Without the special case the curve would start at 2^-10, about 0.001, instead of 0.
      return t == 0 ? 0 : std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return t == 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
  }
  // Reached only for a value that is no enumerator, which then behaves like Linear.
  return t;
}

std::string_view EaseName(Ease ease) {
  return kNames[static_cast<size_t>(ease)];
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<Ease>(i);
  }
  return std::nullopt;
}

}  // namespace engine
