// A string table: it either reads as keys that are names with texts, or gives nothing; the texts
// then format with arguments, and the raw input read as a locale name gives a code or nothing.
#include "FuzzInput.h"
#include "engine/ui/Strings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const std::string code = engine::Strings::LanguageOfLocale(text);
  FUZZ_CHECK(code.empty() || engine::Strings::IsLanguageCode(code));
  engine::StringTable table;
  std::string error;
  if (!engine::ParseStringTable(text, table, error)) {
    FUZZ_CHECK(!error.empty() && table.empty());
    return 0;
  }
  for (const auto& [key, value] : table) {
    FUZZ_CHECK(!key.empty() && key.size() <= 64);
    // Every placeholder with an argument is replaced; nothing else of the text changes length.
    const std::string formatted = engine::FormatText(value, {"", "", "", "", "", "", "", "", "", ""});
    FUZZ_CHECK(formatted.size() <= value.size());
  }
  return 0;
}
