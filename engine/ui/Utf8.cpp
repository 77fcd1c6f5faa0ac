/*
 * Steps through UTF-8 one sequence at a time: Next does the decoding, and the public functions
 * collect, count or measure what it consumes, so they agree on where each code point ends.
 */
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
/// Length of the sequence at `i` and its code point; a malformed byte counts as one U+FFFD.
size_t Next(std::string_view s, size_t i, char32_t& cp) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    cp = 0xFFFD;
    return 1;
  }
  cp = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    // Skips just the lead byte, so decoding resumes at the next one: E2 82 41 gives U+FFFD,
    // U+FFFD, A.
    if ((c >> 6) != 2) {
      cp = 0xFFFD;
      return 1;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  return n;
}
}  // namespace

std::vector<char32_t> Utf8Decode(std::string_view text) {
  std::vector<char32_t> out;
  Utf8Decode(text, out);
  return out;
}

void Utf8Decode(std::string_view text, std::vector<char32_t>& out) {
  out.clear();
  // A code point takes at least one byte, so the byte count is enough room.
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    i += Next(text, i, cp);
    out.push_back(cp);
  }
}

size_t Utf8Length(std::string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++n) {
    char32_t cp;
    i += Next(text, i, cp);
  }
  return n;
}

std::string Utf8Prefix(std::string_view text, size_t count) {
  size_t i = 0;
  for (size_t n = 0; n < count && i < text.size(); ++n) {
    char32_t cp;
    i += Next(text, i, cp);
  }
  // i stands on a sequence boundary, so no valid sequence is cut in two.
  return std::string(text.substr(0, i));
}

}  // namespace engine
