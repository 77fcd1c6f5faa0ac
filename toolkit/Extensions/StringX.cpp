/*
 * Turns numbers into short display text. ToStringFormated runs a number through Pattern, which
 * yields plain text such as 12345.67, and Format then cuts that text by digit count instead of
 * doing arithmetic, so shortened values are truncated, not rounded. SeparateThousands stands apart
 * and keeps every digit.
 */
#include "toolkit/Extensions/StringX.h"

#include <cmath>
#include <cstdio>

namespace BrellowTools::StringX {

std::string SeparateThousands(int64_t value, std::string_view separator) {
  const std::string s = std::to_string(value);
  const size_t r = s.size() % 3;
  std::string out = s.substr(0, r);
  for (size_t i = r; i + 3 <= s.size(); i += 3) {
    out += separator;
    out += s.substr(i, 3);
  }
  if (!out.empty() && (out[0] == ' ' || out[0] == ',')) out.erase(0, 1);
  return out;
}

std::string GetSuffix(int n) {
  static constexpr const char* kSuffixes[] = {"", "K", "M", "B", "T", "Q"};
  if (n <= 5) return n >= 1 ? kSuffixes[n] : "";
  // Each recursion takes off five groups: 6 gives KQ, 7 gives MQ.
  return GetSuffix(n - 5) + "Q";
}

std::string Format(std::string_view number) {
  const size_t point = number.find('.');
  const std::string_view i = number.substr(0, point);
  const int a = static_cast<int>(i.size()) - 1;
  if (a > 2) {
    // One to three digits lead: 12345 has a = 4, so lead is 2 and the result is 12.34K.
    const size_t lead = static_cast<size_t>(a % 3 + 1);
    std::string out(number.substr(0, lead));
    const std::string decimals(number.substr(lead, 2));
    if (decimals != "00" && !decimals.empty()) out += "." + decimals;
    return out + GetSuffix(a / 3);
  }
  std::string out = i.empty() ? "0" : std::string(i);
  if (point != std::string_view::npos) out += "," + std::string(number.substr(point + 1));
  return out;
}

namespace {
/// "#.##": rounded to two decimals, trailing zeros and a zero integer part dropped (0 is "").
std::string Pattern(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  // The point ends the zero stripping, so 100.00 becomes 100 and not 1.
  if (!s.empty() && s.back() == '.') s.pop_back();
  // Format puts the 0 back: 0.5 goes in as .5 and comes out as 0,5.
  if (s.rfind("0.", 0) == 0)
    s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0)
    s.erase(1, 1);
  if (s == "0" || s == "-0") s.clear();
  return s;
}
}  // namespace

std::string ToStringFormated(int32_t value) {
  return Format(Pattern(value));
}
std::string ToStringFormated(float value) {
  return Format(Pattern(value));
}
std::string ToStringFormated(double value) {
  return Format(Pattern(value));
}

}  // namespace BrellowTools::StringX
