#pragma once
// UTF-8 helpers for text editing and layout. Malformed bytes decode as U+FFFD, one byte each.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Decodes `text` into code points. O(n).
std::vector<char32_t> Utf8Decode(std::string_view text);
/// The same into `out` (its former contents replaced): a kept list allocates only when it grows.
void Utf8Decode(std::string_view text, std::vector<char32_t>& out);
/// Number of code points.
size_t Utf8Length(std::string_view text);
/// The first `count` code points (the whole text when shorter).
std::string Utf8Prefix(std::string_view text, size_t count);

}  // namespace engine
