#pragma once
// Floats to and from text without the locale: the shortest text that reads back as the same float
// ("0.1", "1e+06"), and a float read from a whole text by std::from_chars' rules (no spaces, no
// leading '+'). std::to_chars / from_chars where the standard library has their floating-point
// forms; printf and strtof in the C locale where it does not (the browser toolchain's libc++).
#include <string>
#include <string_view>

namespace engine {

std::string FloatText(float value);
/// False (and `out` unchanged) unless the whole text is one number that fits a float.
bool ParseFloat(std::string_view text, float& out);

}  // namespace engine
