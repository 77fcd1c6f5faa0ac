#include "engine/core/Chars.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {

#if defined(__cpp_lib_to_chars)

std::string FloatText(float value) {
  char text[32];
  const auto r = std::to_chars(text, text + sizeof text, value);
  return std::string(text, r.ptr);
}

bool ParseFloat(std::string_view text, float& out) {
  float v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  out = v;
  return true;
}

#else

std::string FloatText(float value) {
  // The fewest significant digits that read back as the same float (at most 9 are ever needed).
  char text[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return text;
}

bool ParseFloat(std::string_view text, float& out) {
  // What from_chars refuses and strtof takes: leading spaces or '+', hexadecimal.
  if (text.empty() || text.size() > 64 || text[0] == '+' || text[0] == ' ' || text[0] == '\t' ||
      text.find_first_of("xX\n\r\f\v") != std::string_view::npos) {
    return false;
  }
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const float v = std::strtof(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return false;
  out = v;
  return true;
}

#endif

}  // namespace engine
