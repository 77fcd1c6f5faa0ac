#pragma once
// The run trace: one JSON object per line, each with "t" (seconds since start), "frame" and "kind".
// Game code writes lines through a small builder so no JSON library is needed in its headers:
//   engine::Trace::Line("break").Str("prop", name).Bool("counted", counted).Emit();
// When no trace file is open, Line() returns a builder that does nothing (cheap).
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Trace {
 public:
  class Builder {
   public:
    Builder& Str(std::string_view key, std::string_view value);
    Builder& Int(std::string_view key, int64_t value);
    Builder& Num(std::string_view key, double value);
    Builder& Bool(std::string_view key, bool value);
    Builder& Null(std::string_view key);
    /// A value that is already JSON text (an array or object built by the caller).
    Builder& Raw(std::string_view key, std::string_view json);
    /// Writes the line (once). Also called by the destructor when not yet emitted.
    void Emit();
    ~Builder();
    Builder(Builder&&) noexcept;
    Builder(const Builder&) = delete;

   private:
    friend class Trace;
    explicit Builder(bool live);
    void Key(std::string_view key);
    bool live_;
    bool emitted_ = false;
    std::string text_;
  };

  /// Opens `path` for writing (truncates). Returns false when it cannot be opened.
  static bool Open(const std::string& path);
  static void Close();
  /// Why a line could not be written to the open trace ("No space left on device"), or "" while every
  /// line reached it. Kept until the next Open.
  static const std::string& failure();
  static bool enabled();
  /// Starts a line of `kind`; "t" and "frame" come from the engine clock.
  static Builder Line(std::string_view kind);
  /// JSON string literal of `s` (with quotes), for callers building Raw values. A byte that is not part
  /// of well-formed UTF-8 becomes U+FFFD, so the line stays valid JSON whatever the text.
  static std::string Quote(std::string_view s);
  /// The same literal appended to `out` (nothing allocated once `out` has room).
  static void AppendQuoted(std::string& out, std::string_view s);
  /// A JSON number for `v` (finite; NaN and infinities become null).
  static std::string Number(double v);
  /// Lines written so far (tests).
  static uint64_t lineCount();
};

}  // namespace engine
