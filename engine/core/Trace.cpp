#include "engine/core/Trace.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Time.h"

namespace engine {

namespace {
struct TraceState {
  std::FILE* file = nullptr;
  uint64_t lines = 0;
  std::string failure;  ///< why a write failed ("" while every write held)
  /// The time of the last line written while a run's clock was there: the lines written after its engine
  /// is gone (the final summary) carry the time the run ended at.
  double lastTime = 0;
  uint64_t lastFrame = 0;
};
TraceState& S() {
  static TraceState s;
  return s;
}
}  // namespace

bool Trace::Open(const std::string& path) {
  Close();
  S().file = std::fopen(path.c_str(), "w");
  S().lines = 0;
  S().failure.clear();
  // Each line reaches the file as it is written, so a run that crashes or is killed keeps its
  // trace up to the last fact before the end.
  if (S().file) std::setvbuf(S().file, nullptr, _IOLBF, 1 << 16);
  return S().file != nullptr;
}

void Trace::Close() {
  if (S().file && std::fclose(S().file) != 0 && S().failure.empty()) S().failure = std::strerror(errno);
  S().file = nullptr;
}

const std::string& Trace::failure() {
  return S().failure;
}

bool Trace::enabled() {
  return S().file != nullptr;
}
uint64_t Trace::lineCount() {
  return S().lines;
}

namespace {
/// The length of the well-formed UTF-8 sequence at the start of `s` (1 to 4), or 0 when it is not one
/// (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
size_t Utf8Sequence(std::string_view s) {
  const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  if (s.size() < n || b(1) < lo || b(1) > hi) return 0;
  for (size_t i = 2; i < n; ++i) {
    if (b(i) < 0x80 || b(i) > 0xBF) return 0;
  }
  return n;
}
}  // namespace

std::string Trace::Quote(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 2);
  AppendQuoted(out, s);
  return out;
}

void Trace::AppendQuoted(std::string& out, std::string_view s) {
  out += '"';
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) {
      // Text that is not UTF-8 (a damaged save) still makes a valid line: each bad byte is U+FFFD.
      if (const size_t n = Utf8Sequence(s.substr(i)); n > 0) {
        out.append(s.substr(i, n));
        i += n - 1;
      } else {
        out += "\\ufffd";
      }
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

std::string Trace::Number(double v) {
  if (!std::isfinite(v)) return "null";
  if (v == std::floor(v) && std::fabs(v) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

Trace::Builder Trace::Line(std::string_view kind) {
  Builder b(enabled());
  if (b.live_) {
    TraceState& s = S();
    if (const Time* time = Time::CurrentOrNull()) {
      s.lastTime = time->unscaledTime;
      s.lastFrame = time->frameCount;
    }
    b.text_ = "{\"t\":" + Number(std::round(s.lastTime * 1e6) / 1e6) +
              ",\"frame\":" + std::to_string(s.lastFrame) + ",\"kind\":" + Quote(kind);
  }
  return b;
}

Trace::Builder::Builder(bool live) : live_(live) {}
Trace::Builder::Builder(Builder&& o) noexcept
    : live_(o.live_), emitted_(o.emitted_), text_(std::move(o.text_)) {
  o.live_ = false;
}
Trace::Builder::~Builder() {
  Emit();
}

void Trace::Builder::Key(std::string_view key) {
  text_ += ',';
  text_ += Quote(key);
  text_ += ':';
}

Trace::Builder& Trace::Builder::Str(std::string_view key, std::string_view value) {
  if (live_) {
    Key(key);
    text_ += Quote(value);
  }
  return *this;
}
Trace::Builder& Trace::Builder::Int(std::string_view key, int64_t value) {
  if (live_) {
    Key(key);
    text_ += std::to_string(value);
  }
  return *this;
}
Trace::Builder& Trace::Builder::Num(std::string_view key, double value) {
  if (live_) {
    Key(key);
    text_ += Number(value);
  }
  return *this;
}
Trace::Builder& Trace::Builder::Bool(std::string_view key, bool value) {
  if (live_) {
    Key(key);
    text_ += value ? "true" : "false";
  }
  return *this;
}
Trace::Builder& Trace::Builder::Null(std::string_view key) {
  if (live_) {
    Key(key);
    text_ += "null";
  }
  return *this;
}
Trace::Builder& Trace::Builder::Raw(std::string_view key, std::string_view json) {
  if (live_) {
    Key(key);
    text_ += json;
  }
  return *this;
}

void Trace::Builder::Emit() {
  if (!live_ || emitted_) return;
  emitted_ = true;
  text_ += "}\n";
  if (std::FILE* f = S().file) {
    // Line-buffered: the line reaches the file here, and a full disk shows at once.
    errno = 0;
    if (std::fwrite(text_.data(), 1, text_.size(), f) != text_.size() || std::ferror(f)) {
      if (S().failure.empty()) S().failure = errno ? std::strerror(errno) : "write error";
      std::clearerr(f);
    }
    ++S().lines;
  }
}

}  // namespace engine
