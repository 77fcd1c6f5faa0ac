#pragma once
// The one checked way a number that comes from data (a file, a script, a panel) becomes an integer.
// A float-to-integer cast of a value out of range is undefined behaviour; these never are.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

namespace engine {

/// `v` as an `Int` when it is finite, whole and within [lo, hi]; else nullopt. Pure, O(1).
template <class Int>
constexpr std::optional<Int> CheckedInt(double v, Int lo = std::numeric_limits<Int>::min(),
                                        Int hi = std::numeric_limits<Int>::max()) {
  static_assert(std::is_integral_v<Int> && sizeof(Int) <= 8);
  if (!std::isfinite(v) || v != std::floor(v)) return std::nullopt;
  // `hi + 1.0` is exact or rounds up to a power of two, so every double below it converts.
  if (v < static_cast<double>(lo) || v >= static_cast<double>(hi) + 1.0) return std::nullopt;
  const Int out = static_cast<Int>(v);
  if (out < lo || out > hi) return std::nullopt;
  return out;
}

/// `v` rounded to the nearest integer (halves to even) and held to [lo, hi]; NaN gives `lo`. For
/// values computed from data (coins from hit points). Pure, O(1).
template <class Int>
constexpr Int SaturatingRound(double v, Int lo = std::numeric_limits<Int>::min(),
                              Int hi = std::numeric_limits<Int>::max()) {
  if (std::isnan(v)) return lo;
  const double r = std::nearbyint(v);
  if (r <= static_cast<double>(lo)) return lo;
  if (r >= static_cast<double>(hi)) return hi;
  return static_cast<Int>(r);
}

}  // namespace engine
