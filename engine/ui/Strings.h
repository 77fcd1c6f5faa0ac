#pragma once
// The visible texts of the game, one table per language (`strings/<code>.json` of the asset folder:
// a flat JSON object of key -> text). English is the default and stands under every other language:
// a key a language lacks shows its English text (one log line per key). Texts are looked up when a
// screen is loaded or a value changes, never per frame.
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Installed.h"

namespace engine {

/// key -> text of one language.
using StringTable = std::map<std::string, std::string, std::less<>>;

/// Parses one table. The text must be a JSON object whose keys are names (letters, digits, '.', '_',
/// '-'; 1 to 64 characters) and whose values are strings. On a fault returns false, sets `error` to
/// one line (the key, or the JSON position) and leaves `out` empty. Never throws. O(size of the text).
bool ParseStringTable(std::string_view text, StringTable& out, std::string& error);

/// Replaces "{0}" .. "{9}" in `format` with the argument of that index (an index with no argument is
/// kept as written). Allocates the result: call it when a value changes.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);
/// FormatText into `out`, in its storage: a text that changes in play (a counter) allocates nothing
/// once its string has grown.
void FormatTextInto(std::string& out, std::string_view format, std::initializer_list<std::string_view> args);

class Strings : public Installed<Strings> {
 public:
  static constexpr std::string_view kDefaultLanguage = "en";

  /// True for a language code that may name a table: 2 to 8 ASCII letters (the code is part of a
  /// file name, so nothing else gets through).
  static bool IsLanguageCode(std::string_view code);
  /// True when the asset folder `root` (default: the current one) has a table for `code` (a valid
  /// code only).
  static bool HasTable(std::string_view code, std::string_view root = {});
  /// The language of a locale name ("zh_CN.UTF-8", "zh-Hans", "EN"): its leading letters in lower
  /// case; empty when it starts with none, or names the "C" / "POSIX" locale.
  static std::string LanguageOfLocale(std::string_view locale);

  /// Loads the English table and, for another valid language with a table, that one, from the
  /// current asset folder. A table that cannot be read is logged (naming the file) and left empty;
  /// an unknown language logs one line and shows English.
  explicit Strings(std::string_view language = kDefaultLanguage);
  ~Strings();
  Strings(const Strings&) = delete;
  Strings& operator=(const Strings&) = delete;

  /// The language shown ("en" when the asked one has no table).
  const std::string& language() const { return language_; }
  /// The text of `key`: the language's, else the English one (one warning per key, the first time),
  /// else the key itself (one error per key). The reference stays valid while this table lives.
  const std::string& Get(std::string_view key);
  /// Whether the language's own table (not the English one under it) has `key`.
  bool Has(std::string_view key) const;

 private:
  static bool LoadTable(std::string_view code, StringTable& out);
  std::string language_;
  StringTable english_;
  StringTable own_;
  /// Keys looked up and missing; they hold what Get returned, so each is logged once.
  StringTable missing_;
};

}  // namespace engine
