/*
 * Checks the string tables from parsing to display: which JSON and language codes are accepted,
 * how placeholders are filled, what a missing key or table falls back to, and how a Text component
 * takes its text from a key. Tests that need tables of their own write them to a temporary folder
 * and make it the asset root for their duration. The last test reads the game's real tables
 * instead and holds the two languages against each other.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "../storage/TempDir.h"
#include "UiFixture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/SceneContext.h"
#include "engine/ui/Register.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiContext.h"

using namespace engine;

namespace {

/// An asset folder holding only string tables, made the current one while it lives.
struct TableFolder {
  TempDir dir;
  // Initialised before the constructor body runs, so it holds the root from before the switch.
  std::string previous = Assets::Root();
  explicit TableFolder(std::initializer_list<std::pair<const char*, const char*>> tables) {
    std::filesystem::create_directories(dir.path() / "strings");
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // before anything reads it.
    for (const auto& [code, text] : tables)
      std::ofstream(dir.path() / "strings" / (std::string(code) + ".json")) << text;
    Assets::SetRoot(dir.path().string());
  }
  // Runs before the members are destroyed, so the root no longer points at dir when dir goes. It
  // also runs when a failed ASSERT leaves the test early.
  ~TableFolder() { Assets::SetRoot(previous); }
};

int Lines(const LogCapture& log, LogLevel level) {
  int n = 0;
  for (const auto& line : log.lines()) n += line.level == level ? 1 : 0;
  return n;
}

/// The placeholders ("{0}", "{1}") of a text.
std::set<std::string> Placeholders(const std::string& text) {
  std::set<std::string> out;
  // Matches a single digit only: "{10}" is not found. As the results go into a set, order and
  // repeats don't count, and "{0}{0}" gives the same as "{0}".
  static const std::regex kPlaceholder("\\{[0-9]\\}");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kPlaceholder); it != std::sregex_iterator();
       ++it) {
    out.insert(it->str());
  }
  return out;
}

}  // namespace

TEST(StringTable, ParsesNamesWithTextsAndRefusesTheRest) {
  struct Case {
    const char* text;
    bool ok;
    const char* error;
  } cases[] = {
      {R"({"title.tapToPlay": "TAP", "a_b-1": "", "zh": "残留物体"})", true, ""},
      {R"({})", true, ""},
      {R"([])", false, "expected a JSON object"},
      {R"("text")", false, "expected a JSON object"},
      {R"({"a": 1})", false, "a: expected a text"},
      {R"({"a": {"b": "c"}})", false, "a: expected a text"},
      {R"({"a": null})", false, "a: expected a text"},
      {R"({"two words": "x"})", false, "'two words': a key is"},
      {R"({"": "x"})", false, "'': a key is"},
      {R"({"../../etc": "x"})", false, "a key is"},
      {R"({"a": "x",)", false, "malformed JSON"},
      {R"({"a": 1e400})", false, "malformed JSON"},
  };
  for (const Case& c : cases) {
    // Starts with an entry in it, so the check below proves that a failed parse empties the table
    // rather than leaving old texts behind.
    StringTable table{{"stale", "entry"}};
    std::string error;
    EXPECT_EQ(ParseStringTable(c.text, table, error), c.ok) << c.text;
    if (c.ok) continue;
    EXPECT_TRUE(table.empty()) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " gave: " << error;
  }
  StringTable table;
  std::string error;
  // The longest key allowed has 64 characters; 65 are refused.
  ASSERT_TRUE(ParseStringTable(std::string(R"({")") + std::string(64, 'k') + R"(": "x"})", table, error));
  EXPECT_FALSE(ParseStringTable(std::string(R"({")") + std::string(65, 'k') + R"(": "x"})", table, error));
}

TEST(StringTable, FormatReplacesNumberedPlaceholdersOnly) {
  struct Case {
    const char* format;
    std::initializer_list<std::string_view> args;
    const char* expected;
  } cases[] = {
      {"{0} 残留物体   ", {"12"}, "12 残留物体   "},
      {"BONUS x{0}", {"3"}, "BONUS x3"},
      {"{1} before {0}", {"a", "b"}, "b before a"},
      {"{0}{0}", {"7"}, "77"},
      {"{1} has no argument", {"a"}, "{1} has no argument"},
      {"{{0}}", {"5"}, "{5}"},
      {"{x} { {0", {"5"}, "{x} { {0"},
      {"", {"5"}, ""},
  };
  // Doubled braces are no escape: in "{{0}}" the inner "{0}" becomes 5 and the outer pair stays,
  // giving "{5}". A number without an argument is left as written.
  for (const Case& c : cases) EXPECT_EQ(FormatText(c.format, c.args), c.expected) << c.format;
}

TEST(StringTable, LanguageCodesAreLettersOnly) {
  struct Case {
    const char* locale;
    const char* code;
  } cases[] = {
      {"zh_CN.UTF-8", "zh"}, {"en-US", "en"}, {"ZH", "zh"},  {"fr", "fr"}, {"C.UTF-8", ""},   {"C", ""},
      {"POSIX", ""},         {"", ""},        {"../en", ""}, {"e", ""},    {"abcdefghi", ""},
  };
  // The part before the region or encoding is taken and lowercased. "C" and "POSIX" name no
  // language and give an empty code, as does anything outside two to eight letters.
  for (const Case& c : cases) EXPECT_EQ(Strings::LanguageOfLocale(c.locale), c.code) << c.locale;
  for (const char* good : {"en", "zh", "Hans", "abcdefgh"})
    EXPECT_TRUE(Strings::IsLanguageCode(good)) << good;
  for (const char* bad : {"", "e", "zh-CN", "zh_CN", "../en", "en/", "abcdefghi", "e1"}) {
    EXPECT_FALSE(Strings::IsLanguageCode(bad)) << bad;
  }
}

TEST(StringTable, AMissingKeyShowsEnglishWithOneLogLine) {
  TableFolder folder({{"en", R"({"a": "A", "b": "B"})"}, {"xx", R"({"a": "Ä"})"}, {"yy", R"({"a": )"}});
  EXPECT_TRUE(Strings::HasTable("xx"));
  EXPECT_FALSE(Strings::HasTable("zz"));
  // From the strings folder this path leads back to the xx table, which exists, so the refusal
  // comes from the form of the code.
  EXPECT_FALSE(Strings::HasTable("../strings/xx"));
  LogCapture log;
  Strings xx("xx");
  EXPECT_EQ(xx.language(), "xx");
  EXPECT_EQ(xx.Get("a"), "Ä");
  EXPECT_TRUE(xx.Has("a"));
  EXPECT_FALSE(xx.Has("b"));
  // Has() on a missing key is only a question and logs nothing; the warning comes with the first
  // Get().
  EXPECT_EQ(Lines(log, LogLevel::Warning), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(xx.Get("b"), "B");
  EXPECT_EQ(Lines(log, LogLevel::Warning), 1) << "one line per missing key, the first time";
  // A key no table has shows itself, with one error.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(xx.Get("nowhere"), "nowhere");
  // Counted before the loop below, so lines logged while loading "zz" and "yy" can't affect it.
  EXPECT_EQ(Lines(log, LogLevel::Error), 1);

  // A language without a table, or with a table that does not read, shows English.
  for (const char* code : {"zz", "yy"}) {
    Strings other(code);
    EXPECT_EQ(other.language(), "en") << code;
    EXPECT_EQ(other.Get("a"), "A") << code;
  }
}

TEST(StringTable, ATextKeySetsTheTextWhenItLoads) {
  TableFolder folder(
      {{"en", R"({"title.tapToPlay": "TAP TO PLAY"})"}, {"zh", R"({"title.tapToPlay": "点击开始"})"}});
  const std::string scene = R"({"objects": [{"name": "Label", "components": [
      {"type": "RectNode"}, {"type": "Text", "key": "title.tapToPlay", "fontSize": 40}]}]})";
  for (const auto& [code, expected] : {std::pair{"en", "TAP TO PLAY"}, std::pair{"zh", "点击开始"}}) {
    // Each language gets fresh contexts. This one is declared before the scene, so it outlives the
    // world's objects.
    UiContext ui;
    RegisterUi();
    SceneContext context;
    World& world = context.world();
    Strings strings(code);
    // Has to come before the scene is loaded, because the key is turned into text during loading.
    Strings::Install(strings);
    std::string error;
    ASSERT_NE(world.LoadSceneFromText("S", scene, false, &error), nullptr) << error;
    const Text* text = world.FindObject("Label")->GetComponent<Text>();
    EXPECT_EQ(text->text, expected) << code;
    EXPECT_EQ(text->key, "title.tapToPlay");
    // A copy keeps the text of the language it was made in.
    SceneObject* copy = world.Instantiate(*world.FindObject("Label"), nullptr);
    EXPECT_EQ(copy->GetComponent<Text>()->text, expected);
    // The Text objects go while their strings are still installed.
    world.Clear();
    Strings::Uninstall(strings);
  }
}

TEST(StringTable, TheGamesTablesHaveTheSameKeysAndPlaceholders) {
  // The game's own tables (the asset folder of the tests).
  StringTable en, zh;
  std::string text, error;
  ASSERT_TRUE(Assets::ReadText(Assets::PathOf("strings", "en"), text, &error)) << error;
  ASSERT_TRUE(ParseStringTable(text, en, error)) << error;
  ASSERT_TRUE(Assets::ReadText(Assets::PathOf("strings", "zh"), text, &error)) << error;
  ASSERT_TRUE(ParseStringTable(text, zh, error)) << error;
  for (const auto& [key, value] : en) {
    // Must stop the test here: zh[key] below would insert an empty text for a missing key and so
    // change the size compared after the loop.
    ASSERT_TRUE(zh.count(key)) << key;
    EXPECT_EQ(Placeholders(value), Placeholders(zh[key])) << key;
  }
  // Every English key is in the Chinese table by now, so equal sizes mean that Chinese has no
  // extra keys either.
  EXPECT_EQ(en.size(), zh.size());
  // The texts the game showed in Chinese to everyone stay word for word in the Chinese table.
  EXPECT_EQ(zh["hud.remaining"], "{0} 残留物体   ");
  EXPECT_EQ(en["levelComplete.bonusMultiplier"], "BONUS x{0}");
  EXPECT_EQ(en["levelComplete.won"], "+{0}");
}
