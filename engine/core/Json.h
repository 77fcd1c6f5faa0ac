#pragma once
// Reading JSON data text: the one way every loader turns text into a document.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

/// The deepest nesting of lists and objects a data file may have. Our deepest assets stay below 20;
/// the limit keeps the code that walks a document (recursively) far from the end of the stack.
inline constexpr int kMaxJsonDepth = 256;

/// Parses JSON text. Text whose lists and objects nest deeper than `kMaxJsonDepth` is refused before
/// it is parsed; a number too large for a double ("1e400") is refused as malformed. On failure returns
/// false, leaves `out` null and sets `error` to "malformed JSON: ..." with where the fault is. Never
/// throws. O(size of the text).
bool ParseJson(std::string_view text, nlohmann::json& out, std::string* error = nullptr);

/// Parses text that must hold one JSON object (through ParseJson). On failure `out` is null and
/// `error` is the parse error or "expected a JSON object" (or `expected` when given). Never throws.
bool ParseJsonObject(std::string_view text, nlohmann::json& out, std::string* error = nullptr,
                     std::string_view expected = {});

/// A JSON number as an integer of [lo, hi] through the one checked conversion (CheckedInt): an
/// integer, or a float that is whole and finite; anything else (text, 1e30, 4294967295 for an int32
/// range, 2.5) is nullopt. Never undefined behaviour. O(1).
std::optional<int64_t> JsonInteger(const nlohmann::json& v, int64_t lo, int64_t hi);

/// A JSON number as a finite double of [lo, hi]; nullopt otherwise. O(1).
std::optional<double> JsonNumber(const nlohmann::json& v, double lo, double hi);

/// The message of a JSON exception without the library's "[json.exception.kind.N] " prefix.
std::string JsonErrorText(const std::exception& e);

}  // namespace engine
