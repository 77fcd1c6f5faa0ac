#include "engine/core/Json.h"

#include <cmath>
#include <utility>
#include <vector>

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

using json = nlohmann::json;

// Builds the document from the parser's events into the library's own types, each list made at its
// final size: the library's builder grows every list one element at a time, and most of our lists
// are a handful of numbers. Values wait on one stack until their list or object closes; the stacks
// keep their room for the next document. Keys and texts are copied, as the library's builder does,
// so the parser's own buffer keeps its room too. Duplicate keys: the last one wins, as there.
class DocumentBuilder {
 public:
  bool null() { return Put(nullptr); }
  bool boolean(bool b) { return Put(b); }
  bool number_integer(json::number_integer_t x) { return Put(x); }
  bool number_unsigned(json::number_unsigned_t x) { return Put(x); }
  bool number_float(json::number_float_t x, const json::string_t&) { return Put(x); }
  bool string(json::string_t& s) { return Put(s); }
  bool binary(json::binary_t& b) { return Put(json::binary(b)); }
  bool start_object(std::size_t) {
    open_.push_back({values_.size(), keys_.size()});
    return true;
  }
  bool key(json::string_t& k) {
    keys_.push_back(k);
    return true;
  }
  bool end_object() {
    const Open o = open_.back();
    open_.pop_back();
    json object(json::value_t::object);
    for (size_t i = 0; i < values_.size() - o.values; ++i)
      object[std::move(keys_[o.keys + i])] = std::move(values_[o.values + i]);
    keys_.resize(o.keys);
    values_.resize(o.values);
    return Put(std::move(object));
  }
  bool start_array(std::size_t) {
    open_.push_back({values_.size(), keys_.size()});
    return true;
  }
  bool end_array() {
    const Open o = open_.back();
    open_.pop_back();
    json list(json::value_t::array);
    auto& items = list.get_ref<json::array_t&>();
    items.reserve(values_.size() - o.values);
    for (size_t i = o.values; i < values_.size(); ++i) items.push_back(std::move(values_[i]));
    values_.resize(o.values);
    return Put(std::move(list));
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    error_ = JsonErrorText(e);
    return false;
  }

  /// Parses `text` into `out`; false and `error` ("what, where") when it is not JSON.
  bool Parse(std::string_view text, json& out, std::string& error) {
    values_.clear();
    keys_.clear();
    open_.clear();
    error_.clear();
    const bool ok = json::sax_parse(text, this) && values_.size() == 1;
    if (ok) out = std::move(values_.back());
    error = ok ? std::string() : error_;
    values_.clear();
    keys_.clear();
    open_.clear();
    return ok;
  }

 private:
  struct Open {
    size_t values, keys;  // where the open list's or object's entries start on the stacks
  };
  template <typename V>
  bool Put(V&& v) {
    values_.emplace_back(std::forward<V>(v));
    return true;
  }
  std::vector<json> values_;
  std::vector<json::string_t> keys_;
  std::vector<Open> open_;
  std::string error_;
};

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
    thread_local DocumentBuilder builder;
    std::string what;
    if (builder.Parse(text, out, what)) return true;
    out = nullptr;
    if (error) *error = "malformed JSON: " + what;
    return false;
  } catch (const nlohmann::json::exception& e) {
    // Faults of the text come back through the builder; this is whatever the library still throws.
    out = nullptr;
    if (error) *error = "malformed JSON: " + JsonErrorText(e);
    return false;
  }
}

}  // namespace engine
