#pragma once
// 32-bit counts, balances and prices that stop at their bounds instead of wrapping round.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

/// `v` held to [lo, hi] (lo <= hi). Pure, O(1).
constexpr int32_t ClampToInt32(int64_t v, int32_t lo = kInt32Min, int32_t hi = kInt32Max) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, lo, hi));
}

/// `a + b` held to [lo, hi] instead of overflowing: a balance at the top stays there, a payment larger
/// than the balance leaves `lo`. `b` is any sum or product of 32-bit values. Pure, O(1).
constexpr int32_t SaturatingAdd(int32_t a, int64_t b, int32_t lo = kInt32Min, int32_t hi = kInt32Max) {
  return ClampToInt32(static_cast<int64_t>(a) + b, lo, hi);
}

/// `a + b` for 64-bit counts and times, stopping at the int64 bounds instead of overflowing. Pure, O(1).
constexpr int64_t SaturatingAdd64(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

/// `a - b` the same way (the age of a date read from a file, say). Pure, O(1).
constexpr int64_t SaturatingSub64(int64_t a, int64_t b) {
  int64_t diff = 0;
  if (!__builtin_sub_overflow(a, b, &diff)) return diff;
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace engine
