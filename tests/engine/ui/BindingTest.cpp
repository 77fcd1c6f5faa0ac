/*
 * Tests the route from a button's onClick list in layout JSON to registered operations: loading
 * parses and checks the entries, and a click looks each one up and runs it. The fixture's
 * operations append to one shared call log, from which the tests read order, arguments and
 * targets. Layout() wraps a given onClick value in a fixed Canvas/Panel tree, so the same object
 * paths recur in lookups and error texts. Further tests cover the loader's other errors, calls
 * made from text and the check of a tree built by code.
 */
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/ui/Bindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layouts.h"

using namespace engine;
using namespace uitest;

namespace {

struct BindingFixture : UiFixture {
  std::vector<std::string> calls;
  Bindings& bindings = uiContext.bindings();
  // The console is silenced because several tests provoke errors on purpose. LogCapture still sees
  // the messages, so tests can check them while the console is off.
  void SetUp() override {
    UiFixture::SetUp();
    Log::SetConsoleEnabled(false);
    bindings.Register("Menu.OnBtnPlay", [this](const BindingCall&) { calls.push_back("play"); });
    bindings.Register("Menu.Add", [this](const BindingCall& c) { calls.push_back("add " + c.args.dump()); });
    // Writing "-" for a null target keeps the operation from dereferencing it and makes the
    // missing target visible in the log.
    bindings.Register("Menu.Hide", [this](const BindingCall& c) {
      calls.push_back("hide " + (c.target ? c.target->name() : std::string("-")));
    });
  }
  // The console switch is static, not part of the fixture, so it has to be turned on again or
  // later tests in the process would stay silent.
  void TearDown() override {
    Log::SetConsoleEnabled(true);
    UiFixture::TearDown();
  }
  // onClick is pasted in unquoted and unescaped, so the caller passes a complete JSON value,
  // brackets and quotes included. That is what lets a test put a number or a bare string where a
  // list belongs.
  static std::string Layout(const std::string& onClick) {
    return R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Panel", "components": [{"type": "RectNode"}], "children": [
        {"name": "Play", "components": [{"type": "RectNode"}, {"type": "Button", "onClick": )" +
           onClick + R"(}]},
        {"name": "Logo", "components": [{"type": "RectNode"}]}]}]}]})";
  }
};

TEST_F(BindingFixture, LayoutEntriesRunInOrderWithArgumentsTargetsAndCodeListeners) {
  std::string err;
  // The x delimiter is needed because an entry such as "Menu.Add(2, true)" contains a parenthesis
  // followed by a quote, which would end a plain raw string early.
  Scene* s = Layouts::LoadFromText(
      world, "Menu",
      Layout(R"x(["Menu.OnBtnPlay", "Menu.Add(2, true)", "Menu.Hide", "Menu.Hide @ Canvas/Panel/Logo"])x"),
      true, &err);
  ASSERT_NE(s, nullptr) << err;
  auto* button = world.FindPath("Canvas/Panel/Play")->GetComponent<Button>();
  ASSERT_NE(button, nullptr);
  button->onClick.AddListener([this] { calls.push_back("code"); });
  button->Click();
  // Arguments arrive as a JSON array, so "(2, true)" is dumped as "[2,true]". An entry without "@"
  // targets the button's own object, hence "hide Play"; with "@" it targets the object at that
  // path. The code listener comes after the layout entries.
  EXPECT_EQ(calls, (std::vector<std::string>{"play", "add [2,true]", "hide Play", "hide Logo", "code"}));
  calls.clear();
  // Switching off interaction stops the whole click, the layout entries as well as the listener
  // added by code.
  button->SetInteractable(false);
  button->Click();
  EXPECT_TRUE(calls.empty());
}

TEST_F(BindingFixture, AnEntryWhoseOperationThisRunLacksIsAnErrorWhenItRuns) {
  std::string err;
  ASSERT_NE(Layouts::LoadFromText(world, "Menu", Layout(R"x(["Menu.OnBtnPlay"])x"), true, &err), nullptr)
      << err;
  auto* button = world.FindPath("Canvas/Panel/Play")->GetComponent<Button>();
  button->Click();
  EXPECT_EQ(calls, std::vector<std::string>{"play"});
  // The same entry under operations of a run that registered none (it was parsed and kept above).
  Bindings none;
  // While this scope lives, clicks look operations up in the empty set, which shows that names are
  // resolved at click time, not bound at load. Declared after the set it refers to, it is
  // destroyed first.
  Bindings::Scope noneScope(none);
  LogCapture logs;
  button->Click();
  EXPECT_EQ(calls, std::vector<std::string>{"play"});
  EXPECT_TRUE(logs.Contains("layout event of 'Canvas/Panel/Play': unknown operation 'Menu.OnBtnPlay'"));
}

// Each message must hold the layout file, the object path with component and field, and the
// reason. A number such as [1] is the zero-based place of the faulty entry in the list.
TEST_F(BindingFixture, BadBindingIsALoadErrorNamingFileAndControl) {
  struct Case {
    const char* onClick;
    const char* message;
  } cases[] = {
      {R"x(["Menu.OnBtnPlya"])x", "unknown operation 'Menu.OnBtnPlya'"},
      {R"x(["Menu.OnBtnPlay", "OnBtnPlay"])x", "[1]: 'OnBtnPlay': expected \"Type.Operation\""},
      {R"x(["Menu.Add(1,"])x", "arguments must end with ')'"},
      {R"x(["Menu.Add(1,)"])x", "arguments are not valid JSON"},
      {R"x(["Menu.Hide@"])x", "empty target after '@'"},
      {R"x([3])x", "[0]: expected a \"Type.Operation\" string"},
      {R"x("Menu.OnBtnPlay")x", "expected a list of \"Type.Operation\" entries"},
  };
  // The cases share one world, so a failed load must remove what it created; a leftover Canvas
  // would fail the FindPath check. The error string is new for each case, so no older message can
  // satisfy the searches.
  for (const Case& c : cases) {
    std::string err;
    EXPECT_EQ(Layouts::LoadFromText(world, "Menu", Layout(c.onClick), true, &err), nullptr) << c.onClick;
    EXPECT_NE(err.find("layouts/Menu.json: Canvas/Panel/Play:Button.onClick"), std::string::npos) << err;
    EXPECT_NE(err.find(c.message), std::string::npos) << err;
    EXPECT_EQ(world.FindPath("Canvas"), nullptr) << "nothing of a bad layout stays";
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(BindingFixture, OtherLoadErrorsNameTheLayoutFile) {
  std::string err;
  const std::string text =
      R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas", "sortOrdr": 1}]}]})";
  EXPECT_EQ(Layouts::LoadFromText(world, "Menu", text, true, &err), nullptr);
  EXPECT_NE(err.find("layouts/Menu.json"), std::string::npos) << err;
  EXPECT_NE(err.find("sortOrdr"), std::string::npos) << err;
  EXPECT_EQ(Layouts::Load(world, "NoSuchLayout", true, &err), nullptr);
  EXPECT_NE(err.find("layouts/NoSuchLayout.json: no such layout"), std::string::npos) << err;
  // Nested far too deep: refused before anything walks it.
  std::string deep;
  // Each round opens an object and a list, 10000 levels in all. The closing loop matches it, so
  // the text is well formed and depth is the only reason to refuse it.
  for (int i = 0; i < 5000; ++i) deep += R"({"name": "N", "children": [)";
  deep += "{}";
  for (int i = 0; i < 5000; ++i) deep += "]}";
  EXPECT_EQ(Layouts::LoadFromText(world, "Menu", R"({"objects": [)" + deep + "]}", true, &err), nullptr);
  EXPECT_NE(err.find("layouts/Menu.json: malformed JSON: lists and objects nested deeper than 256"),
            std::string::npos)
      << err.substr(0, 300);
  // 1e400 is beyond the largest double, about 1.8e308, so the parser itself rejects the number.
  EXPECT_EQ(Layouts::LoadFromText(world, "Menu", R"({"objects": [{"name": "N", "position": [1e400, 0, 0]}]})",
                                  true, &err),
            nullptr);
  EXPECT_NE(err.find("layouts/Menu.json: malformed JSON: number overflow"), std::string::npos) << err;
}

TEST_F(BindingFixture, ScriptCallsGoThroughTheSameRegistry) {
  std::string err;
  EXPECT_TRUE(bindings.CallText("Menu.Add", "[3]", nullptr, &err)) << err;
  EXPECT_TRUE(bindings.CallText("Menu.OnBtnPlay", "", nullptr, &err)) << err;
  EXPECT_EQ(calls, (std::vector<std::string>{"add [3]", "play"}));
  EXPECT_FALSE(bindings.CallText("Menu.Nope", "", nullptr, &err));
  EXPECT_NE(err.find("unknown operation 'Menu.Nope'"), std::string::npos);
  // The unclosed list fails while the arguments are parsed, although the operation exists; the
  // call returns false and the reason goes into err.
  EXPECT_FALSE(bindings.CallText("Menu.Add", "[3", nullptr, &err));
  EXPECT_NE(err.find("not valid JSON"), std::string::npos);
}

TEST_F(BindingFixture, LiveTreeCheckFindsEntriesAddedByCode) {
  Canvas* canvas = MakeCanvas();
  auto* b = MakeRect("Btn", &canvas->object())->object().AddComponent<Button>();
  std::string err;
  EXPECT_TRUE(Layouts::CheckBindings(canvas->object(), &err)) << err;
  // Pushing into the list directly bypasses the loader's check, so the unknown name is noticed
  // only when CheckBindings walks the tree.
  b->onClick.calls.push_back("Menu.Missing");
  EXPECT_FALSE(Layouts::CheckBindings(canvas->object(), &err));
  EXPECT_NE(err.find("Canvas/Btn:Button.onClick[0]: unknown operation 'Menu.Missing'"), std::string::npos)
      << err;
}

}  // namespace
