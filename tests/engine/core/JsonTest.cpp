#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Checked.h"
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

// The document is the one the library's own parser makes: values of every kind, lists of any length,
// empty and nested containers, long keys and texts, escapes, the last of two equal keys.
TEST(Json, TheDocumentIsTheLibrarysOwn) {
  const char* texts[] = {
      "null",
      "[]",
      "{}",
      "[[], {}, [[]], {\"a\": {}}]",
      "[1, -2, 3.5, 1e-3, 18446744073709551615, -9223372036854775808, true, false, null]",
      R"({"a key longer than fifteen": "a text longer than fifteen", "b": [0.1, 0.2, 0.3]})",
      R"({"twice": 1, "other": [1], "twice": [2, 3]})",
      R"(["\u00e9\n\"quoted\"", "\ud83d\ude00", ""])",
      R"({"parts": [{"shape": "Box", "size": [1, 2, 3], "color": "#202024"}, {"shape": "Sphere"}]})",
  };
  for (const char* text : texts) {
    nlohmann::json doc;
    std::string error;
    ASSERT_TRUE(ParseJson(text, doc, &error)) << text << ": " << error;
    const nlohmann::json expected = nlohmann::json::parse(text);
    EXPECT_EQ(doc, expected) << text;
    EXPECT_EQ(doc.dump(), expected.dump()) << text;
  }
  // A document after a fault is whole again: nothing of the broken one is left over.
  nlohmann::json doc;
  std::string error;
  EXPECT_FALSE(ParseJson(R"({"a": [1, 2, {"b": )", doc, &error));
  ASSERT_TRUE(ParseJson(R"({"c": [3]})", doc, &error)) << error;
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"c": [3]})"));
}

// The one conversion of a number from data into an integer: only whole, finite values in range.
TEST(Json, IntegersFromDataAreWholeFiniteAndInRange) {
  struct Case {
    const char* text;
    int64_t lo, hi;
    std::optional<int64_t> expected;
  } cases[] = {
      {"5", 0, 10, 5},
      {"5.0", 0, 10, 5},
      {"-3", -5, 5, -3},
      {"4294967295", INT32_MIN, INT32_MAX, std::nullopt},  // not -1
      {"18446744073709551615", INT64_MIN, INT64_MAX, std::nullopt},
      {"9223372036854775807", INT64_MIN, INT64_MAX, INT64_MAX},
      {"-9223372036854775808", INT64_MIN, INT64_MAX, INT64_MIN},
      {"9.3e18", INT64_MIN, INT64_MAX, std::nullopt},  // a double past int64
      {"1e30", INT32_MIN, INT32_MAX, std::nullopt},
      {"2.5", 0, 10, std::nullopt},
      {"11", 0, 10, std::nullopt},
      {"-1", 0, 10, std::nullopt},
      {"3", -10, -1, std::nullopt},
      {"\"5\"", 0, 10, std::nullopt},
      {"true", 0, 10, std::nullopt},
      {"null", 0, 10, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JsonInteger(nlohmann::json::parse(c.text), c.lo, c.hi), c.expected) << c.text;
  }
  EXPECT_EQ(CheckedInt<int32_t>(2147483647.0), INT32_MAX);
  EXPECT_EQ(CheckedInt<int32_t>(2147483648.0), std::nullopt);
  EXPECT_EQ(CheckedInt<int32_t>(std::nan("")), std::nullopt);
  EXPECT_EQ(CheckedInt<int64_t>(9223372036854775807.0), std::nullopt);  // rounds to 2^63
  EXPECT_EQ(SaturatingRound<int32_t>(1e30), INT32_MAX);
  EXPECT_EQ(SaturatingRound<int32_t>(-1e30), INT32_MIN);
  EXPECT_EQ(SaturatingRound<int32_t>(2.5), 2);
  EXPECT_EQ(JsonNumber(nlohmann::json::parse("1e300"), 0, 100), std::nullopt);
  EXPECT_EQ(JsonNumber(nlohmann::json::parse("50"), 0, 100), 50.0);
}
