#pragma once
// Numbers shown as text (invariant culture): thousands separators and short forms with a suffix
// ("12.34K"). Values are 0 or more (a minus sign counts as a digit).
#include <cstdint>
#include <string>
#include <string_view>

namespace BrellowTools::StringX {

/// The digits of `value` in groups of three from the right, joined by `separator`; a leading space
/// or comma left by a digit count that is a multiple of three is dropped.
std::string SeparateThousands(int64_t value, std::string_view separator);
/// The suffix for a count of thousands groups (1 or more): K, M, B, T, Q; above 5, the suffix of
/// (count - 5) followed by Q.
std::string GetSuffix(int numberOfThousands);
/// Shortens a formatted number ("." as its point) with a thousands suffix; small numbers keep their
/// decimals after a comma.
std::string Format(std::string_view number);
/// Formats with at most two decimals and no leading zero ("#.##"), then Format.
std::string ToStringFormated(int32_t value);
std::string ToStringFormated(float value);
std::string ToStringFormated(double value);

}  // namespace BrellowTools::StringX
