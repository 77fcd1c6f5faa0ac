#include "engine/core/Json.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Checked.h"

namespace engine {

namespace {

// Whether lists and objects nest deeper than `limit`, read without building anything, and the line
// of the first bracket past it. Brackets inside strings do not count.
struct DepthScan {
  bool tooDeep = false;
  int line = 1;
};
DepthScan ScanDepth(std::string_view text, int limit) {
  DepthScan scan;
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (c == '\n') ++scan.line;
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) {
        scan.tooDeep = true;
        return scan;
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return scan;
}

}  // namespace

std::string JsonErrorText(const std::exception& e) {
  std::string what = e.what();
  if (what.starts_with("[json.exception.")) {
    if (const size_t close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
  }
  return what;
}

bool ParseJsonObject(std::string_view text, nlohmann::json& out, std::string* error,
                     std::string_view expected) {
  if (!ParseJson(text, out, error)) return false;
  if (!out.is_object()) {
    out = nullptr;
    if (error) *error = expected.empty() ? std::string("expected a JSON object") : std::string(expected);
    return false;
  }
  return true;
}

std::optional<int64_t> JsonInteger(const nlohmann::json& v, int64_t lo, int64_t hi) {
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (hi < 0 || u > static_cast<uint64_t>(hi)) return std::nullopt;
    const auto x = static_cast<int64_t>(u);
    return x >= lo ? std::optional<int64_t>(x) : std::nullopt;
  }
  if (v.is_number_integer()) {
    const int64_t x = v.get<int64_t>();
    return x >= lo && x <= hi ? std::optional<int64_t>(x) : std::nullopt;
  }
  if (v.is_number_float()) return CheckedInt<int64_t>(v.get<double>(), lo, hi);
  return std::nullopt;
}

std::optional<double> JsonNumber(const nlohmann::json& v, double lo, double hi) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) return std::nullopt;
  return d;
}

bool ParseJson(std::string_view text, nlohmann::json& out, std::string* error) {
  out = nullptr;
  if (const DepthScan scan = ScanDepth(text, kMaxJsonDepth); scan.tooDeep) {
    if (error) {
      *error = "malformed JSON: lists and objects nested deeper than " + std::to_string(kMaxJsonDepth) +
               " levels (line " + std::to_string(scan.line) + ")";
    }
    return false;
  }
  try {
    out = nlohmann::json::parse(text);
    return true;
  } catch (const nlohmann::json::exception& e) {
    // parse_error for bad syntax, out_of_range for a number beyond a double's range.
    out = nullptr;
    if (error) *error = "malformed JSON: " + JsonErrorText(e);
    return false;
  }
}

}  // namespace engine
