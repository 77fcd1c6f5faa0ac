/*
 * Checks that ParseJson reports bad input through its result and an error text, and that it limits
 * nesting to kMaxJsonDepth. The texts are built in code, so the limit can be met exactly, passed
 * by one level or passed by thousands.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

using namespace engine;

namespace {
// Nested(2) gives "[[1]]", so the depth of the text equals the argument.
std::string Nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<size_t>(depth), '[') + inner + std::string(static_cast<size_t>(depth), ']');
}
}  // namespace

TEST(Json, FaultsAreReportedWithWhereTheyAreAndNeverThrown) {
  struct Case {
    std::string text;
    const char* expected;
  } cases[] = {
      {R"({"speed": 1e400})", "number overflow parsing '1e400'"},
      {R"([-1e400])", "number overflow"},
      {"{\"a\": 1,\n \"b\": }", "line 2, column 7"},
      {"", "unexpected end of input"},
      {"[1] 2", "expected end of input"},
      {"{\n" + Nested(kMaxJsonDepth), "nested deeper than 256 levels (line 2)"},
      {Nested(20000), "nested deeper than 256"},
  };
  for (const Case& c : cases) {
    // Starts as a number so that the null check below proves a failed parse resets the document.
    nlohmann::json doc = 5;
    std::string error;
    EXPECT_FALSE(ParseJson(c.text, doc, &error)) << c.text.substr(0, 40);
    EXPECT_TRUE(doc.is_null());
    EXPECT_TRUE(error.starts_with("malformed JSON: ")) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << error;
  }
}

TEST(Json, DepthCountsListsAndObjectsOutsideStrings) {
  nlohmann::json doc;
  std::string error;
  ASSERT_TRUE(ParseJson(Nested(kMaxJsonDepth), doc, &error)) << error;
  // Brackets inside strings, escaped quotes among them, are text.
  const std::string inString = "[\"" + std::string(300, '[') + "\\\"" + std::string(300, '{') + "\"]";
  ASSERT_TRUE(ParseJson(inString, doc, &error)) << error;
  // 300 brackets, one escaped quote that decodes to a single character, and 300 braces make 601.
  EXPECT_EQ(doc[0].get<std::string>().size(), 601u);
  // Depth is the nesting, not the number of brackets.
  std::string wide = "[";
  // Opens 2001 brackets and braces in all, yet is never more than three levels deep.
  for (int i = 0; i < 1000; ++i) wide += std::string(i ? "," : "") + "[{}]";
  ASSERT_TRUE(ParseJson(wide + "]", doc, &error)) << error;
  EXPECT_EQ(doc.size(), 1000u);
  EXPECT_FALSE(ParseJson(Nested(kMaxJsonDepth + 1), doc, &error));
}
