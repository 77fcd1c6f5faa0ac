// Trace lines are JSON whatever text they carry: quotes, control characters and bytes that are not
// UTF-8 (a damaged save's string) are escaped or replaced, and well-formed UTF-8 passes unchanged.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Trace.h"

using engine::Trace;

TEST(Trace, QuotedTextIsAlwaysValidJsonAndKeepsWellFormedUtf8) {
  struct Case {
    std::string text;
    std::string reads;  // what a JSON reader gets back
  } cases[] = {
      {"plain", "plain"},
      {"a \"quote\" \\ and\ttab\n", "a \"quote\" \\ and\ttab\n"},
      {std::string("nul\0x", 5), std::string("nul\0x", 5)},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB3",
       "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB3"},                             // 2, 3, 4 bytes
      {"\xFF", "\xEF\xBF\xBD"},                                                  // never in UTF-8
      {"a\x80z", "a\xEF\xBF\xBDz"},                                              // a stray continuation byte
      {"\xC3", "\xEF\xBF\xBD"},                                                  // cut short at the end
      {"\xC3(", "\xEF\xBF\xBD("},                                                // cut short before ASCII
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                                  // overlong '/'
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a surrogate
      {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // past U+10FFFF
  };
  for (const Case& c : cases) {
    const std::string quoted = Trace::Quote(c.text);
    const auto doc = nlohmann::json::parse(quoted, nullptr, false);
    ASSERT_TRUE(doc.is_string()) << quoted;
    EXPECT_EQ(doc.get<std::string>(), c.reads) << quoted;
  }
}
