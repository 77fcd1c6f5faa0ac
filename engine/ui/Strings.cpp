/*
 * Loads per-language text tables, looks texts up with English as the fallback, and fills numbered
 * placeholders. The constructor picks the tables through HasTable and LoadTable, and
 * ParseStringTable checks their content. After that Get reads them and records each miss in
 * missing_, which is what keeps the log to one line per key.
 */
#include "engine/ui/Strings.h"

#include <cassert>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/FileText.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

namespace engine {

namespace {

bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsKey(std::string_view key) {
  if (key.empty() || key.size() > 64) return false;
  for (char c : key) {
    if (!IsAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '.' && c != '_' && c != '-') return false;
  }
  return true;
}

}  // namespace

bool ParseStringTable(std::string_view text, StringTable& out, std::string& error) {
  out.clear();
  nlohmann::json doc;
  if (!ParseJsonObject(text, doc, &error, "expected a JSON object of key: text")) return false;
  // Filled aside and moved to `out` only at the end, so a fault halfway leaves `out` empty.
  StringTable table;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!IsKey(it.key())) {
      // A rejected key can be of any length, so the message is cut to 80 characters.
      error = "'" + it.key().substr(0, 80) + "': a key is 1 to 64 letters, digits, '.', '_' or '-'";
      return false;
    }
    if (!it.value().is_string()) {
      error = it.key() + ": expected a text (a JSON string)";
      return false;
    }
    table.emplace(it.key(), it.value().get<std::string>());
  }
  out = std::move(table);
  return true;
}

// "{0}/{1}" with "3" and "10" gives "3/10", while "{2}" stays as written. Inserted arguments are
// not scanned again, so braces inside them are plain text. Neither `format` nor an argument may
// point into `out`, which is cleared first.
void FormatTextInto(std::string& out, std::string_view format, std::initializer_list<std::string_view> args) {
  out.clear();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{' && i + 2 < format.size() && format[i + 1] >= '0' && format[i + 1] <= '9' &&
        format[i + 2] == '}') {
      const size_t index = static_cast<size_t>(format[i + 1] - '0');
      if (index < args.size()) {
        out += *(args.begin() + index);
        i += 2;
        continue;
      }
    }
    out += format[i];
  }
}

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(format.size() + 16);
  FormatTextInto(out, format, args);
  return out;
}

bool Strings::IsLanguageCode(std::string_view code) {
  if (code.size() < 2 || code.size() > 8) return false;
  for (char c : code) {
    if (!IsAsciiLetter(c)) return false;
  }
  return true;
}

bool Strings::HasTable(std::string_view code, std::string_view root) {
  // Checked before the code becomes part of a path.
  if (!IsLanguageCode(code)) return false;
  if (root.empty()) return Assets::Exists("strings", code);
  // With an error code the check does not throw on a file system error; it returns false.
  std::error_code ec;
  return std::filesystem::is_regular_file(
      std::filesystem::path(root) / "strings" / (std::string(code) + ".json"), ec);
}

std::string Strings::LanguageOfLocale(std::string_view locale) {
  std::string code;
  for (char c : locale) {
    if (!IsAsciiLetter(c)) break;
    code += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  // "C" fails the two-letter minimum, but "posix" has a valid length and needs its own test.
  if (!IsLanguageCode(code) || code == "posix") return {};
  return code;
}

bool Strings::LoadTable(std::string_view code, StringTable& out) {
  const std::string path = Assets::PathOf("strings", code);
  std::string text, error;
  if (!Assets::ReadText(path, text, &error)) {
    Log::Error("strings/" + std::string(code) + ".json: cannot be read: " + error);
    return false;
  }
  if (!ParseStringTable(text, out, error)) {
    Log::Error("strings/" + std::string(code) + ".json: " + error);
    return false;
  }
  return true;
}

Strings::Strings(std::string_view language) : language_(kDefaultLanguage) {
  // Loaded whatever the language, because Get falls back on it.
  LoadTable(kDefaultLanguage, english_);
  if (language.empty() || language == kDefaultLanguage) return;
  if (!HasTable(language)) {
    Log::Warning("no texts for the language '" + std::string(language.substr(0, 16)) + "': English is shown");
    return;
  }
  // The language changes only once its table has loaded; on failure language_ stays "en" and
  // lookups use english_.
  if (LoadTable(language, own_)) language_ = std::string(language);
}

Strings::~Strings() {
  Uninstall(*this);
}

bool Strings::Has(std::string_view key) const {
  return (language_ == kDefaultLanguage ? english_ : own_).count(key) > 0;
}

const std::string& Strings::Get(std::string_view key) {
  const StringTable& table = language_ == kDefaultLanguage ? english_ : own_;
  if (auto it = table.find(key); it != table.end()) return it->second;
  // Tested after the table and before any logging, so a repeated miss returns the stored text
  // silently.
  if (auto it = missing_.find(key); it != missing_.end()) return it->second;
  const std::string name(key);
  if (auto it = english_.find(key); it != english_.end()) {
    Log::Warning("strings/" + language_ + ".json has no text '" + name + "': the English one is shown");
    // A std::map does not move its entries on insertion, so references returned earlier stay
    // valid.
    return missing_.emplace(name, it->second).first->second;
  }
  Log::Error("no text '" + name + "' in strings/" + std::string(kDefaultLanguage) +
             ".json: the key is shown");
  return missing_.emplace(name, name).first->second;
}

}  // namespace engine
